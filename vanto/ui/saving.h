#pragma once

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <optional>

#include "document.h"
#include "documents.h"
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
class ChangesNotSavedDialog : public QDialog {
    Q_OBJECT
  public:
    enum Choice { Save = 1, DoNotSave = 2, Return = 0 };
    explicit ChangesNotSavedDialog(const QString& caption, QWidget* parent = nullptr);
    QPushButton* saveButton;
    QPushButton* discardButton;
    QPushButton* returnButton;
};

// The Save Document dialog as the saving shows it: for the active document, under title (null:
// the title the dialog has).
class SaveAsDialog {
  public:
    virtual ~SaveAsDialog() = default;
    virtual void show(const QString& title) = 0;
};

// Asks, once per document, before an embedded overlay that reaches outside the page runs.
class AskingConsent : public EmbeddedConsent {
  public:
    explicit AskingConsent(bool normalPointer = false) : m_normalPointer(normalPointer) {}
    bool mayRunEmbedded() override;

  private:
    bool m_normalPointer;  // under a busy pointer: the normal one while it asks
};

// Saving documents back to where they came from, and closing with unsaved changes.
class Saving : public QObject, public DocumentSaver {
    Q_OBJECT
  public:
    Saving(Documents& docs, Transfers& transfers, const QStringList& localdrives,
           QWidget* mainWindow);

    void SaveActiveDocument();
    void SaveAs();
    void SaveAll();
    void MarkAllAsSaved();
    // The close handling of a window whose text is not saved: true when it may close.
    bool confirmClose(ChildForm* form);

    // Writes the document to a local path as the save dialog's local pane does: expansion when
    // it carries the mark, then caption, status, location and revision. A failure was shown.
    bool saveLocalAs(ChildForm* form, const QString& path);
    // Writes it to a remote drive as the dialog's remote pane does; caption and status panels
    // as given. What it did, for the dialog to show.
    DocumentResult saveRemoteAs(ChildForm* form, const DocumentLocation& where,
                                const QString& caption, const QStringList& panels);

    void setSaveAsDialog(SaveAsDialog* dialog) { m_dialog = dialog; }

    // Uploads the document to its recorded host, directory and name; true when it got there,
    // else the failure was shown.
    bool saveRemote(ChildForm* form);

    static QString failureMessage(const QString& description, int number);

    // DocumentSaver
    void saveActiveDocument() override { SaveActiveDocument(); }
    bool mayClose(ChildForm* form) override { return confirmClose(form); }

  private:
    // Before a save writes over form's file: when it is no longer as it was read or written
    // here, asks (name in place). True to write; Save As shows the save dialog instead.
    bool mayWriteOver(ChildForm* form, const std::optional<FileStamp>& now, const QString& name,
                      const QString& place);
    // Shows what a failed save says; nothing for a cancel that left nothing behind.
    void showFailure(const DocumentResult& result,
                     QString (*message)(const QString&, int) = &failureMessage);
    void showDialog(const QString& title);

    Documents& m_docs;
    Transfers& m_transfers;
    const QStringList& m_localdrives;
    QWidget* m_main;
    SaveAsDialog* m_dialog = nullptr;
    QList<ChildForm*> m_savingRemote;  // documents whose remote save runs
};
