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
    FitIntoArea(QMdiSubWindow* sub, QMdiArea* area, bool fill)
        : QObject(sub), m_sub(sub), m_area(area), m_fill(fill) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The area places the window after its own look at the Show, so fit it afterwards.
        if (o == m_sub && e->type() == QEvent::Show) {
            m_sub->removeEventFilter(this);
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
        if (room.isEmpty() || m_sub->isMaximized()) return;
        if (m_fill) {
            m_sub->setGeometry(room);
            return;
        }
        if (room.contains(m_sub->geometry())) return;
        const QSize size = m_sub->size().boundedTo(room.size()).expandedTo(m_sub->minimumSize());
        const int x = std::clamp(m_sub->x(), 0, std::max(0, room.width() - size.width()));
        const int y = std::clamp(m_sub->y(), 0, std::max(0, room.height() - size.height()));
        m_sub->setGeometry(x, y, size.width(), size.height());
    }

    QMdiSubWindow* m_sub;
    QMdiArea* m_area;
    bool m_fill;
};
}  // namespace

Documents::Documents(QMdiArea* area, const Document::Services& services, QObject* parent)
    : QObject(parent), m_area(area), m_services(services) {}

ChildForm* Documents::createWindow() {
    auto* form = new ChildForm(m_services);
    QMdiSubWindow* sub = m_area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // File's Close has Ctrl+W; Ctrl+F4 stays the window's own.
    dropSystemMenuKey(sub, QKeySequence(Qt::CTRL | Qt::Key_W));
    sub->resize(form->twipsToPixelsX(7000), form->twipsToPixelsY(5000));
    sub->installEventFilter(new FitIntoArea(sub, m_area, m_fillArea));
    m_windows.append(form);
    connect(form, &QObject::destroyed, this, [this, form] { m_windows.removeAll(form); });
    connect(form, &ChildForm::closeRequested, this,
            [this, form](QCloseEvent* e) { onCloseRequested(form, e); });
    connect(form, &ChildForm::popupRequested, this,
            [this, form](const QPoint& p) { emit popupRequested(form, p); });
    connect(form, &ChildForm::saveRequested, this, [this, form] {
        activate(form);
        if (m_saver) m_saver->saveActiveDocument();
    });
    connect(form, &ChildForm::hrefRequested, this,
            [this, form](const QString& n) { emit hrefRequested(form, n); });
    emit windowCreated(form);
    return form;
}

QString Documents::addEntry(ChildForm* form, const QString& location) {
    form->document().setId(m_table.add(location));
    return form->document().id();
}

QString Documents::location(const ChildForm* form) const {
    return form ? m_table.location(form->document().id()) : QString();
}

void Documents::setLocation(ChildForm* form, const QString& location) {
    if (!form) return;
    m_table.setLocation(form->document().id(), location);
    // A document the table no longer places (a restored revision) has no place to save to.
    if (location.isEmpty()) form->document().setLocation({});
}

ChildForm* Documents::newDocument() {
    ChildForm* form = createWindow();
    const QString n = addEntry(form, QString());
    form->setCaption(QStringLiteral("Untitled ") + n);
    form->setPanel(1, QStringLiteral("No Location"));
    subWindowOf(form)->show();
    form->setFocus();
    return form;
}

LoadResult Documents::LoadLocalDocument(const QString& path, ChildForm* window) {
    LoadResult result;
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
    QApplication::processEvents();

    emit openingStatus(QStringLiteral("Opening File ") + path);
    const QList<Notice> before = result.notices;
    const QMetaObject::Connection collapsing =
        connect(&window->document(), &Document::collapsingEmbedded, this, [this, path] {
            emit openingStatus(QStringLiteral("Converting embedded overlay in file ") + path);
        });
    result = window->document().open(DocumentLocation::local(path));
    disconnect(collapsing);
    result.notices = before + result.notices;
    const bool failed = !result.ok;

    emit openingWindowShows();
    if (QMdiSubWindow* sub = subWindowOf(window)) sub->show();
    window->setFocus();
    if (failed) {
        if (QMdiSubWindow* sub = subWindowOf(window)) sub->close();
    }
    return result;
}

LoadResult Documents::LoadTransferredText(ChildForm* window, const DocumentLocation& where,
                                          const std::optional<FileStamp>& stamp) {
    return window->document().takeTransferred(where, stamp);
}

ChildForm* Documents::active() const {
    QMdiSubWindow* sub = m_area->activeSubWindow();
    if (!sub) sub = m_area->currentSubWindow();
    return sub ? qobject_cast<ChildForm*>(sub->widget()) : nullptr;
}

QList<ChildForm*> Documents::windows() const { return m_windows; }

QMdiSubWindow* Documents::subWindowOf(ChildForm* form) const {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

void Documents::activate(ChildForm* form) {
    if (QMdiSubWindow* sub = subWindowOf(form)) m_area->setActiveSubWindow(sub);
}

int Documents::indexOf(const QString& id) const { return m_table.indexOf(id); }

void Documents::onCloseRequested(ChildForm* form, QCloseEvent* event) {
    activate(form);
    const Document& doc = form->document();
    if (!doc.isNonEditable() && !doc.isSaved()) {
        const bool mayClose = m_saver && m_saver->mayClose(form);
        if (!mayClose || !doc.isSaved()) {
            event->ignore();
            return;
        }
    }
    m_table.remove(form->document().id());
    m_windows.removeAll(form);
}

void Documents::ReplaceInActiveDocument(const QByteArray& search, const QByteArray& replacement,
                                        qint64 caret) {
    if (ChildForm* form = active()) ReplaceInDocument(form, search, replacement, caret);
}

bool Documents::ReplaceInDocument(ChildForm* form, const QByteArray& search,
                                  const QByteArray& replacement, qint64 caret) {
    EditBox* box = form->textbox;
    // The box's text is read in place and the result streamed into a new document; the old
    // one stays whole as the undo record, which costs less than an undo copy of both texts.
    std::optional<EditBox::LoadedText> result =
        EditBox::replacedText(box->bytesView(), search, replacement, box->hasStyleMemory());
    if (!result) return false;
    box->replaceAllAsEdit(std::move(*result), caret);
    return true;
}
