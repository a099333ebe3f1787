#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include "document.h"
#include "document_table.h"

class ChildForm;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;

// The drive letter of a local path ("C" for an absolute path without one).
QString localDriveLetter(const QString& path);

// What opening a document did: whether its text is in the window, and what to tell the user,
// in the order it arose.
using LoadResult = DocumentResult;

// What the document windows ask of the saving: a save of the active one (the preview wants
// it), and whether a window whose text is not saved may close (asks the user).
class DocumentSaver {
  public:
    virtual ~DocumentSaver() = default;
    virtual void saveActiveDocument() = 0;
    virtual bool mayClose(ChildForm* form) = 0;
};

// The open-document table and the life of document windows.
class Documents : public QObject {
    Q_OBJECT
  public:
    // The windows' documents use services for their operations.
    Documents(QMdiArea* area, const Document::Services& services, QObject* parent = nullptr);
    void setSaver(DocumentSaver* saver) { m_saver = saver; }

    // Parallel lists: document number and location of each open document. They change only
    // through the calls below.
    const QStringList& windowlist() const { return m_table.windowlist(); }
    const QStringList& filenamelist() const { return m_table.filenamelist(); }
    // The last document number given out.
    int totalcounter() const { return m_table.totalcounter(); }

    // Gives form the next document number and enters it with its location; the number.
    QString addEntry(ChildForm* form, const QString& location);
    // The recorded location of form ("" when it has none or is not in the table).
    QString location(const ChildForm* form) const;
    void setLocation(ChildForm* form, const QString& location);

    // File New: a shown, empty, saved window "Untitled N".
    ChildForm* newDocument();
    // A window in the area, not yet shown and not yet in the table.
    ChildForm* createWindow();
    // Opens the local file at path into window (made by createWindow); on failure the window
    // is closed again. Shows nothing: what the user must be told comes back in the result.
    LoadResult LoadLocalDocument(const QString& path, ChildForm* window);
    // Puts the text just downloaded to the transfer file into window as the document at where
    // (stamp as the server said it), collapsed when it carries an embedded overlay. The window
    // stays whatever happens; ok tells whether the text came.
    LoadResult LoadTransferredText(ChildForm* window, const DocumentLocation& where,
                                   const std::optional<FileStamp>& stamp);

    // Without tabs a new window fills the document area (else it is placed inside it).
    void setFillArea(bool on) { m_fillArea = on; }

    ChildForm* active() const;
    // Document windows in the order they were created.
    QList<ChildForm*> windows() const;
    QMdiSubWindow* subWindowOf(ChildForm* form) const;
    void activate(ChildForm* form);
    // Index in the table of the document with this number, or -1.
    int indexOf(const QString& id) const;
    // Replaces every occurrence of search in form's text (bytes compared exactly, left to right,
    // none overlapping) as one edit Undo takes back; false when nothing was found (or the
    // editor had no memory for the new text). The caret goes to caret, or to the end when -1.
    bool ReplaceInDocument(ChildForm* form, const QByteArray& search, const QByteArray& replacement,
                           qint64 caret = -1);
    // The same in the active document.
    void ReplaceInActiveDocument(const QByteArray& search, const QByteArray& replacement,
                                 qint64 caret = -1);

  signals:
    void windowCreated(ChildForm* form);
    // A local open tells where it is (the open dialog shows it), and that its window is about
    // to show (the dialog gets out of its way).
    void openingStatus(const QString& text);
    void openingWindowShows();
    void popupRequested(ChildForm* form, const QPoint& globalPos);
    void hrefRequested(ChildForm* form, const QString& name);

  private:
    void onCloseRequested(ChildForm* form, QCloseEvent* event);

    QMdiArea* m_area;
    Document::Services m_services;
    DocumentSaver* m_saver = nullptr;
    bool m_fillArea = true;
    QList<ChildForm*> m_windows;
    DocumentTable m_table;
};
