/*
 * Gathers four kinds of accessibility finding about a window, as lines of text for tests. Missing
 * names are looked up in the QAccessible tree, which a recursive walk follows from the window
 * down; the other three checks go over the QWidget children and read captions or the focus chain.
 * The tree walk and the caption checks leave out controls of another window, such as a child
 * dialog, which needs a call of its own. An empty list means no finding.
 */
#include "accessibility_walk.h"

#include <keyboard_access.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMetaEnum>
#include <QWidget>

namespace a11ywalk {

namespace {

bool operated(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ScrollBar:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTabList:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Dial:
            return true;
        default:
            return false;
    }
}

QString describe(QAccessibleInterface* iface) {
    QString name = iface->object() ? iface->object()->objectName() : QString();
    if (name.isEmpty() && iface->object()) name = iface->object()->metaObject()->className();
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role());
    return QStringLiteral("%1 %2").arg(QLatin1String(role ? role : "control"), name);
}

// A scroll area's own scroll bars belong to the area, which carries the name.
bool partOfScrollArea(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    return w && w->parentWidget() &&
           w->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea"));
}

// The name is tested before the early return for containers, so a nameless list or combo box is
// still reported though its inside is not entered. An invisible node ends its whole branch, so a
// window that is not shown yields nothing from here. The depth limit bounds the recursion.
void walk(QAccessibleInterface* iface, QStringList& out, int depth) {
    if (!iface || depth > 64) return;
    if (iface->state().invisible) return;
    const QAccessible::Role role = iface->role();
    if (operated(role) && !partOfScrollArea(iface->object()) &&
        iface->text(QAccessible::Name).trimmed().isEmpty())
        out += describe(iface);
    // The cells of a list or table are the user's data, named by what they hold.
    // An editable combo box's own line edit is part of the named box.
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
        role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // Another window is walked on its own.
        if (child && child->object() && child->object()->isWidgetType() &&
            static_cast<QWidget*>(child->object())->isWindow())
            continue;
        walk(child, out, depth + 1);
    }
}

// The caption whose "&" gives w an access key, when w is a control that can have one.
QString keyedCaption(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->buddy() ? label->text() : "";
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    return {};
}

// findChildren also descends into child dialogs, whose widgets have another window().
QList<QWidget*> ownControls(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window) out += w;
    return out;
}

}  // namespace

QStringList namelessControls(QWidget* window) {
    QStringList out;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root && window->isWindow() && root->text(QAccessible::Name).trimmed().isEmpty())
        out += QStringLiteral("window %1").arg(window->objectName());
    walk(root, out, 0);
    return out;
}

QStringList clashingAccessKeys(QWidget* window) {
    QMap<QChar, QStringList> users;
    // Visibility is not asked, so two controls on different pages of a stack clash as well.
    for (QWidget* w : ownControls(window)) {
        const QString caption = keyedCaption(w);
        if (const QChar key = accessKeyOf(caption); !key.isNull()) users[key] += caption;
    }
    QStringList out;
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        if (it.value().size() > 1)
            out += QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(", "));
    return out;
}

QStringList labelsWithoutAccessKey(QWidget* window) {
    QStringList out;
    for (QWidget* w : ownControls(window))
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->buddy() && accessKeyOf(label->text()).isNull())
            out += label->text();
    return out;
}

// For each control but the last, the next expected one along the focus chain must be its neighbour
// in the layout. With the layout A, B, C and the chain A, C, B the result has two lines: after A
// comes C instead of B, and after B the chain wraps round to A instead of C.
QStringList tabOrderAgainstLayout(QWidget* window) {
    QWidgetList expected;
    for (QWidget* w : tabStopsInLayoutOrder(window))
        if (w->isVisibleTo(window) && w->isEnabled()) expected += w;
    QStringList out;
    if (expected.size() < 2) return out;
    for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
        // The next shown control that Tab reaches from this one.
        QWidget* next = expected[i]->nextInFocusChain();
        // The chain is a ring, so the search ends at the latest where it began. It passes over
        // widgets that are not in expected, hidden and disabled ones among them, and stops at a
        // widget of another window, which then counts as a mismatch.
        while (next != expected[i] && (!expected.contains(next) && next->window() == window))
            next = next->nextInFocusChain();
        if (next != expected[i + 1])
            out += QStringLiteral("after %1 comes %2, the layout has %3")
                       .arg(expected[i]->objectName(), next->objectName(),
                            expected[i + 1]->objectName());
    }
    return out;
}

}  // namespace a11ywalk
