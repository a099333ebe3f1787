#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>

class ChildForm;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;

// The drive letter of a local path ("C" for an absolute path without one).
QString localDriveLetter(const QString& path);

// The open-document table and the life of document windows.
class Documents : public QObject {
    Q_OBJECT
public:
    explicit Documents(QMdiArea* area, QObject* parent = nullptr);

    // Parallel lists: document number and location of each open document.
    QStringList windowlist;
    QStringList filenamelist;
    int totalcounter = 1;  // last document number given out

    // File New: a shown, empty, saved window "Untitled N".
    ChildForm* newDocument();
    // A window in the area, not yet shown and not yet in the table.
    ChildForm* createWindow();
    // Opens the local file at path into window (made by createWindow); on failure the window
    // is closed again and the result is false.
    bool LoadLocalDocument(const QString& path, ChildForm* window);

    ChildForm* active() const;
    // Document windows in the order they were created.
    QList<ChildForm*> windows() const;
    QMdiSubWindow* subWindowOf(ChildForm* form) const;
    void activate(ChildForm* form);
    // Index in the table of the document with this number, or -1.
    int indexOf(const QString& id) const;
    // Replaces the active document's text with ReplaceText of it.
    void ReplaceInActiveDocument(const QByteArray& search, const QByteArray& replacement);

    // Hooks other parts of the program set: the open dialog's status line and its hiding, the
    // conversion of a text that carries an embedded overlay (writes the source to the transfer
    // file and returns true when it did).
    std::function<void(const QString&)> openStatus;
    std::function<void()> hideOpenDialog;
    std::function<bool(const QString& path)> collapseEmbedded;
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
    void removeEntry(const QString& id);

    QMdiArea* m_area;
    QList<ChildForm*> m_windows;
};
