/*
 * Tests use this to find captions that compete for one access key. Captions are grouped by the
 * letter after their ampersand, and a group of two or more becomes one line of text. Menus are
 * collected one at a time, submenus through recursion, because keys clash only inside one menu.
 * The walk from the menu bar and the later sweep over owned menus share one set of visited menus,
 * so a menu is reported once, under the name it was first reached by.
 */
#include "access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

// The pair "&&" is stepped over as a whole: "A && &B" gives "b". An ampersand at the very end has
// no letter after it and gives no key.
QString accessKey(const QString& caption) {
    const QString text = caption.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

namespace {
QString bare(const QString& caption) { return caption.section(QLatin1Char('\t'), 0, 0); }

// Collisions among captions under the name where; allowed pairs are skipped.
void collide(const QString& where, const QStringList& captions, const QStringList& allowed,
             QStringList& out) {
    QMap<QString, QStringList> byKey;
    for (const QString& c : captions)
        if (const QString k = accessKey(c); !k.isEmpty()) byKey[k] << bare(c);
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it->size() < 2) continue;
        // Only a group of exactly two can be excused, in either order; a third caption on the same
        // key brings the whole group into the report. Allowed pairs are spelled with their
        // ampersands, as bare() cuts just the tab part.
        if (it->size() == 2 && (allowed.contains((*it)[0] + QLatin1Char('|') + (*it)[1]) ||
                                allowed.contains((*it)[1] + QLatin1Char('|') + (*it)[0])))
            continue;
        out << where + QStringLiteral(": ") + it.key() + QStringLiteral(": ") +
                   it->join(QStringLiteral(", "));
    }
}

void walk(QMenu* menu, const QString& where, const QStringList& allowed, QSet<QMenu*>& seen,
          QStringList& out) {
    if (!menu || seen.contains(menu)) return;
    seen.insert(menu);
    QStringList captions;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        captions << a->text();
        if (a->menu())
            walk(a->menu(), where + QStringLiteral(" > ") + bare(a->text()), allowed, seen, out);
    }
    collide(where, captions, allowed, out);
}
}  // namespace

QStringList accessKeyCollisions(QWidget* window, const QStringList& allowed) {
    QStringList out;
    QSet<QMenu*> seen;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QStringList bar;
        for (QAction* a : main->menuBar()->actions()) {
            if (!a->isVisible()) continue;
            bar << a->text();
            walk(a->menu(), bare(a->text()), allowed, seen, out);
        }
        collide(QStringLiteral("menu bar"), bar, allowed, out);
    }
    for (QMenu* m : window->findChildren<QMenu*>())
        walk(m, m->objectName().isEmpty() ? QStringLiteral("(popup)") : m->objectName(), allowed,
             seen, out);
    return out;
}

QStringList dialogAccessKeyCollisions(QWidget* dialog) {
    QStringList captions;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // Asked relative to the dialog, so the check also works on a dialog that has not been
        // shown.
        if (!w->isVisibleTo(dialog)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            captions << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            captions << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            captions << g->title();
    }
    QStringList out;
    collide(dialog->objectName(), captions, {}, out);
    return out;
}
