#pragma once

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "file_stamp.h"
#include "text_files.h"
#include "working_dir.h"

class ChildForm;
class Documents;
class EditBox;
class QLabel;
class QPushButton;
class Transfers;

// Where a document's recorded location says it is saved to.
enum class LocationKind { None, Local, Remote };
LocationKind locationKind(const QString& location, const QString& remoteFilename,
                          const QStringList& localdrives);

// Before a text whose $R$ or $W$ directives carry a password is saved or mailed: asks whether
// to take the passwords out (one edit of box). Yes takes them out, No keeps them; false for
// Cancel, when nothing may be written.
bool mayPublishPasswords(EditBox& box, QWidget* parent);

// The "Changes Not Saved" dialog.
class saveform : public QDialog {
    Q_OBJECT
  public:
    enum Choice { Save = 1, DoNotSave = 2, Return = 0 };
    explicit saveform(const QString& caption, QWidget* parent = nullptr);
    QPushButton* saveButton;
    QPushButton* discardButton;
    QPushButton* returnButton;
};

// Saving documents back to where they came from, and closing with unsaved changes.
class Saving : public QObject {
    Q_OBJECT
  public:
    Saving(const WorkingDir& dir, Documents& docs, const QStringList& localdrives,
           QWidget* mainWindow);

    void SaveActiveDocument();
    void SaveAs();
    void SaveAll();
    void MarkAllAsSaved();
    // The close handling of a window whose text is not saved: true when it may close.
    bool confirmClose(ChildForm* form);

    // Writes the active document to a local path as the save dialog's local pane does:
    // expansion when it carries the mark, then caption, status, location and revision.
    bool saveLocalAs(ChildForm* form, const QString& path);

    // The pieces other parts of the program provide.
    // The Save Document dialog for the active document; title as it should read, or null to
    // keep the title the dialog has.
    std::function<void(const QString& title)> saveDocumentDialog;
    // Expands the active document's embedded overlay into target; false when not written.
    std::function<Result<void>(const QString& target)> expandEmbedded;
    // The network components for remote documents.
    void setTransfers(Transfers* t) { m_transfers = t; }

    // Uploads the document to its recorded host, directory and name with SaveRemoteDocument;
    // true when it got there, else the failure was shown.
    bool saveRemote(ChildForm* form);

    static QString failureMessage(const QString& description, int number);
    // An embedded overlay that reaches outside the page runs only once the user agreed, once
    // per window.
    static bool mayRunEmbedded(ChildForm* form, QByteArrayView text);

  private:
    // Before a save writes over form's file: when it is no longer as it was read or written
    // here, asks (name in place). True to write; Save As shows the save dialog instead.
    bool mayWriteOver(ChildForm* form, const std::optional<FileStamp>& now, const QString& name,
                      const QString& place);
    // Writes text (or its expansion) to path; reports and returns false on failure. With
    // withRevision, a saved text that was not expanded also leaves its revision.
    bool writeLocal(ChildForm* form, QByteArrayView text, const QString& path, bool* expanded,
                    bool withRevision = false);

    const WorkingDir& m_dir;
    Documents& m_docs;
    const QStringList& m_localdrives;
    QWidget* m_main;
    Transfers* m_transfers = nullptr;
    QList<ChildForm*> m_savingRemote;  // documents whose remote save runs
};
