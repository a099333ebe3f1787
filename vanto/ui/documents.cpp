/*
 * Creates the document windows, fills them from local or transferred files, and keeps two records:
 * the list of windows and the table of document numbers and locations. createWindow wires a window
 * up, but it has no number until addEntry is called. Loading gathers its messages in a LoadResult
 * and leaves showing them to the caller. A close request comes back as an event that
 * onCloseRequested either ignores or lets through after clearing both records. Collapsing an
 * embedded overlay leaves its result in the transfer file, which is then read back into the box.
 */
#include "documents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "child_form.h"
#include "edit_box.h"
#include "embedded_markup.h"
#include "load_problem.h"
#include "text_files.h"
#include "window_util.h"

// The result has no colon and is upper case: "d:\a.txt" gives "D", while "/home/a.txt" gives "C".
QString localDriveLetter(const QString& path) {
    // Where there are no drive letters every absolute path lies on drive C.
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        return path.left(1).toUpper();
    return QStringLiteral("C");
}

namespace {
// Keeps a new document window inside the visible document area when it first shows: the area's
// own placement can put it partly or wholly out of sight.
class FitIntoArea : public QObject {
  public:
    // Owned by the subwindow, so the filter goes with it even if the window is never shown.
    FitIntoArea(QMdiSubWindow* sub, QMdiArea* area, bool fill)
        : QObject(sub), m_sub(sub), m_area(area), m_fill(fill) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The area places the window after its own look at the Show, so fit it afterwards.
        if (o == m_sub && e->type() == QEvent::Show) {
            // Only the first Show counts; later ones must keep the place the user gave the window.
            m_sub->removeEventFilter(this);
            // With this as the timer's context, the call is dropped if the window is deleted
            // before it runs.
            QTimer::singleShot(0, this, [this] {
                fit();
                deleteLater();
            });
        }
        return false;
    }

  private:
    void fit() {
        const QRect room = m_area->viewport()->rect();
        // An area without size gives nothing to fit into, and setting a geometry would disturb a
        // maximized window.
        if (room.isEmpty() || m_sub->isMaximized()) return;
        if (m_fill) {
            m_sub->setGeometry(room);
            return;
        }
        if (room.contains(m_sub->geometry())) return;
        // The minimum size wins over the room, so a window may still stick out to the right or
        // below, but its top left corner stays visible.
        const QSize size = m_sub->size().boundedTo(room.size()).expandedTo(m_sub->minimumSize());
        // In a room 800 wide, a window 500 wide at x 600 moves to 300. When the window is wider
        // than the room, the inner max keeps the upper bound at 0, as std::clamp needs bounds in
        // order.
        const int x = std::clamp(m_sub->x(), 0, std::max(0, room.width() - size.width()));
        const int y = std::clamp(m_sub->y(), 0, std::max(0, room.height() - size.height()));
        m_sub->setGeometry(x, y, size.width(), size.height());
    }

    QMdiSubWindow* m_sub;
    QMdiArea* m_area;
    bool m_fill;
};
}  // namespace

Documents::Documents(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area) {}

ChildForm* Documents::createWindow() {
    auto* form = new ChildForm;
    QMdiSubWindow* sub = m_area->addSubWindow(form);
    // Closing destroys the subwindow and the form inside it, so a pointer to the form must not be
    // kept past a close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // File's Close has Ctrl+W; Ctrl+F4 stays the window's own.
    dropSystemMenuKey(sub, QKeySequence(Qt::CTRL | Qt::Key_W));
    sub->resize(form->twipsToPixelsX(7000), form->twipsToPixelsY(5000));
    sub->installEventFilter(new FitIntoArea(sub, m_area, m_fillArea));
    m_windows.append(form);
    // This also covers a form deleted without a close request. The ChildForm part is already gone
    // when destroyed arrives, so the pointer may only be compared, not used.
    connect(form, &QObject::destroyed, this, [this, form] { m_windows.removeAll(form); });
    connect(form, &ChildForm::closeRequested, this,
            [this, form](QCloseEvent* e) { onCloseRequested(form, e); });
    connect(form, &ChildForm::popupRequested, this,
            [this, form](const QPoint& p) { emit popupRequested(form, p); });
    // saveActive takes no window, so the one that asked has to be made active first.
    connect(form, &ChildForm::saveRequested, this, [this, form] {
        activate(form);
        if (saveActive) saveActive();
    });
    connect(form, &ChildForm::hrefRequested, this,
            [this, form](const QString& n) { emit hrefRequested(form, n); });
    // Emitted before the caller has numbered, named or filled the window, so a directly connected
    // slot finds no table entry for it yet.
    emit windowCreated(form);
    return form;
}

QString Documents::addEntry(ChildForm* form, const QString& location) {
    form->id = m_table.add(location);
    return form->id;
}

QString Documents::location(const ChildForm* form) const {
    return form ? m_table.location(form->id) : QString();
}

void Documents::setLocation(const ChildForm* form, const QString& location) {
    if (form) m_table.setLocation(form->id, location);
}

ChildForm* Documents::newDocument() {
    ChildForm* form = createWindow();
    const QString n = addEntry(form, QString());
    form->setCaption(QStringLiteral("Untitled ") + n);
    form->setPanel(1, QStringLiteral("No Location"));
    // Lets an untouched new document close without a question.
    form->saved = true;
    subWindowOf(form)->show();
    form->setFocus();
    return form;
}

// The window must be fresh from createWindow, as this gives it a number. Once ok is false it has
// been told to close and must not be used further.
LoadResult Documents::LoadLocalDocument(const QString& path, ChildForm* window) {
    LoadResult result;
    // Asked before addEntry, which would itself make the path count as open.
    const bool alreadyOpen = m_table.isOpen(path);
    addEntry(window, path);
    window->setPanel(
        1, QStringLiteral("Local Drive (") + localDriveLetter(path) + QStringLiteral(")"));
    if (alreadyOpen) {
        window->makeNonEditable();
        window->setCaption(path + QStringLiteral(" (non-editable)"));
        result.notices.append({QStringLiteral("This file is already open. Another copy will be "
                                              "opened but it will be non-editable."),
                               Notice::Kind::Information});
    } else {
        window->setCaption(path);
    }
    // Lets pending events through before the read holds up the event loop.
    QApplication::processEvents();

    if (openStatus) openStatus(QStringLiteral("Opening File ") + path);
    bool failed = false;
    // Taken before the read: a change in between is seen as one at the next save.
    window->fileStamp = FileStamp::of(path);
    if (const Result<void> loaded = window->textbox->loadFile(path); !loaded) {
        result.notices.append({loadProblemMessage(loaded.failure()), Notice::Kind::Exclamation});
        failed = true;
    } else {
        if (embedded::hasMark(window->textbox->bytesView()) && collapseEmbedded) {
            if (openStatus)
                openStatus(QStringLiteral("Converting embedded overlay in file ") + path);
            QString problem;
            // The collapse works from the file, not from the box. If it returns false, the text
            // stays as loaded, markup included, and the opening still counts as a success.
            const bool collapsed = collapseEmbedded(path, &problem);
            if (!problem.isEmpty()) result.notices.append({problem, Notice::Kind::Plain});
            if (collapsed) {
                auto source = textfiles::readWhole(transferFile);
                if (source) {
                    window->textbox->setBytes(*source);
                } else {
                    result.notices.append(
                        {loadProblemMessage(source.failure()), Notice::Kind::Exclamation});
                    failed = true;
                }
            }
        }
    }

    if (hideOpenDialog) hideOpenDialog();
    // Needed on failure too: a window marked saved passes onCloseRequested without a question, so
    // the close below goes through.
    window->saved = true;
    if (QMdiSubWindow* sub = subWindowOf(window)) sub->show();
    window->setFocus();
    if (failed) {
        // Going through the normal close also takes the entry made above out of the table and the
        // window out of the list.
        if (QMdiSubWindow* sub = subWindowOf(window)) sub->close();
    }
    result.ok = !failed;
    return result;
}

// Unlike the local load, this neither numbers, shows nor closes the window; those steps are left
// to the caller.
LoadResult Documents::LoadTransferredText(ChildForm* window) {
    LoadResult result;
    const auto text = textfiles::readWhole(transferFile);
    if (!text) {
        const Failure& err = text.failure();
        result.notices.append(
            {loadProblemMessage(err) +
                 QStringLiteral("\r\n\r\nThis file is saved on the hard disk as: ") + transferFile,
             Notice::Kind::Exclamation});
        if (err.number == 62)
            result.notices.append(
                {QStringLiteral("This error can occur if files have very long lines "
                                "which are not broken by CR/LF"),
                 Notice::Kind::Exclamation});
        return result;
    }
    window->textbox->setBytes(*text);
    // Set before the collapse, because the downloaded text is already in the box. A failed
    // collapse or reread only adds a notice and leaves that text in place.
    result.ok = true;
    QString problem;
    // The transfer file is both input and output here: the collapse replaces the download, which
    // is then read a second time.
    const bool collapsed =
        embedded::hasMark(*text) && collapseEmbedded && collapseEmbedded(transferFile, &problem);
    if (!problem.isEmpty()) result.notices.append({problem, Notice::Kind::Plain});
    if (collapsed) {
        if (const auto source = textfiles::readWhole(transferFile))
            window->textbox->setBytes(*source);
        else
            result.notices.append(
                {loadProblemMessage(source.failure()), Notice::Kind::Exclamation});
    }
    return result;
}

ChildForm* Documents::active() const {
    QMdiSubWindow* sub = m_area->activeSubWindow();
    // There is no active subwindow while the main window itself is inactive; the current one still
    // names the document last worked in.
    if (!sub) sub = m_area->currentSubWindow();
    return sub ? qobject_cast<ChildForm*>(sub->widget()) : nullptr;
}

QList<ChildForm*> Documents::windows() const { return m_windows; }

QMdiSubWindow* Documents::subWindowOf(ChildForm* form) const {
    // addSubWindow made the subwindow the form's parent. The cast gives null for a form that is
    // not in an area.
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

void Documents::activate(ChildForm* form) {
    if (QMdiSubWindow* sub = subWindowOf(form)) m_area->setActiveSubWindow(sub);
}

int Documents::indexOf(const QString& id) const { return m_table.indexOf(id); }

// The window is brought forward first, so that a question about saving appears over the document
// it concerns.
void Documents::onCloseRequested(ChildForm* form, QCloseEvent* event) {
    activate(form);
    if (!form->preventedit && !form->saved) {
        const bool mayClose = confirmClose ? confirmClose(form) : false;
        // A yes is not enough: the form must also be marked saved by then, so a handler that lets
        // the text be dropped has to set saved itself. With no confirmClose set, an unsaved window
        // stays open.
        if (!mayClose || !form->saved) {
            event->ignore();
            return;
        }
    }
    // The event is left accepted, so the close goes on. The number is freed from the table now,
    // before the form is destroyed.
    m_table.remove(form->id);
    m_windows.removeAll(form);
}

void Documents::ReplaceInActiveDocument(const QByteArray& search, const QByteArray& replacement) {
    if (ChildForm* form = active()) ReplaceInDocument(form, search, replacement);
}

bool Documents::ReplaceInDocument(ChildForm* form, const QByteArray& search,
                                  const QByteArray& replacement) {
    EditBox* box = form->textbox;
    // The box's text is read in place and the result streamed into a new document; the old
    // one stays whole as the undo record, which costs less than an undo copy of both texts.
    std::optional<EditBox::LoadedText> result =
        EditBox::replacedText(box->bytesView(), search, replacement, box->hasStyleMemory());
    // An empty result leaves the box and its undo history untouched.
    if (!result) return false;
    box->replaceAllAsEdit(std::move(*result));
    return true;
}
