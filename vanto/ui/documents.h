#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>

#include "document_table.h"

class ChildForm;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;

// The drive letter of a local path ("C" for an absolute path without one).
QString localDriveLetter(const QString& path);

// A message an operation below the windows leaves for the window that started it to show.
struct Notice {
    enum class Kind { Plain, Information, Exclamation };
    QString text;
    Kind kind = Kind::Plain;
};

// What opening a document did: whether its text is in the window, and what to tell the user,
// in the order it arose.
struct LoadResult {
    bool ok = false;
    QList<Notice> notices;
};

// The open-document table and the life of document windows.
class Documents : public QObject {
    Q_OBJECT
  public:
    explicit Documents(QMdiArea* area, QObject* parent = nullptr);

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
    void setLocation(const ChildForm* form, const QString& location);

    // File New: a shown, empty, saved window "Untitled N".
    ChildForm* newDocument();
    // A window in the area, not yet shown and not yet in the table.
    ChildForm* createWindow();
    // Opens the local file at path into window (made by createWindow); on failure the window
    // is closed again. Shows nothing: what the user must be told comes back in the result.
    LoadResult LoadLocalDocument(const QString& path, ChildForm* window);
    // Puts the text just downloaded to the transfer file into window, collapsed when it carries
    // an embedded overlay. The window stays whatever happens; ok tells whether the text came.
    LoadResult LoadTransferredText(ChildForm* window);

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

    // Hooks other parts of the program set: the open dialog's status line and its hiding, the
    // conversion of a text that carries an embedded overlay (writes the source to the transfer
    // file and returns true when it did, else may name the problem).
    std::function<void(const QString&)> openStatus;
    std::function<void()> hideOpenDialog;
    std::function<bool(const QString& path, QString* problem)> collapseEmbedded;
    QString transferFile;
    // Saves the active document (the preview asks for it).
    std::function<void()> saveActive;
    // Decides whether a window whose text is not saved may close (asks the user).
    std::function<bool(ChildForm*)> confirmClose;

  signals:
    void windowCreated(ChildForm* form);
    void popupRequested(ChildForm* form, const QPoint& globalPos);
    void hrefRequested(ChildForm* form, const QString& name);

  private:
    void onCloseRequested(ChildForm* form, QCloseEvent* event);

    QMdiArea* m_area;
    bool m_fillArea = true;
    QList<ChildForm*> m_windows;
    DocumentTable m_table;
};
