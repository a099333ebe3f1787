#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ChildForm;
class Session;
class OpenDocumentDialog;
struct MainActions;

// The main window's open and upload dialogs: File Open, File Upload Binary File and the HREF
// double-click of a document window. The open dialog is built when first needed, hidden
// between uses and discarded when the drive table changes.
class DocumentDialogs : public QObject {
    Q_OBJECT
  public:
    DocumentDialogs(Session& session, const MainActions& actions);
    ~DocumentDialogs() override;

    // The open dialog, built now when there is none.
    OpenDocumentDialog& openDialog();
    // The open dialog when it has been built (and not discarded since).
    OpenDocumentDialog* builtOpenDialog() const;
    // File Open: shows the open dialog modally.
    void showOpenDialog();
    // File Upload Binary File: a new upload dialog, shown modally and discarded.
    void showUploadDialog();
    // Downloads name from the drive and directory chosen in the open dialog.
    void openHref(ChildForm* form, const QString& name);
    // Opens file in directory of the remote drive of host and user (recent documents).
    void openRemote(const QString& host, const QString& user, const QString& directory,
                    const QString& file);

  private:
    void discardOpenDialog();

    Session& m_session;
    QPointer<OpenDocumentDialog> m_open;
    bool m_stale = false;  // the drive table changed while the dialog was in use
};
