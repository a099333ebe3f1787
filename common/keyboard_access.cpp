/*
 * Handles "&" access keys in label texts and derives a window's tab order from its layouts. The
 * order comes from a recursive walk: a layout's items are sorted by cell and passed to
 * collectItem, which hands widgets and nested layouts back to the collect overloads, all appending
 * to one list. orderTabsByLayout then links neighbours in that list.
 */
#include "keyboard_access.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

QString withoutAccessKey(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The increment steps over the marker and the next character is copied whatever it is:
        // "&File" gives "File", "A && B" gives "A & B", and an "&" at the very end is dropped.
        if (text[i] == '&' && ++i == text.size()) break;
        out += text[i];
    }
    return out;
}

QChar accessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

void nameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    field->setAccessibleName(withoutAccessKey(label->text()));
}

QLabel* labelFor(const QString& text, QWidget* field) {
    auto* label = new QLabel(text, field->parentWidget());
    nameByLabel(label, field);
    return label;
}

namespace {

bool takesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->isWindow();
}

void collect(QLayout* layout, QWidgetList& out);

// A widget's own tab stop, or those of the children its layout holds.
void collect(QWidget* w, QWidgetList& out) {
    if (w->isWindow()) return;
    if (takesTab(w) && !out.contains(w)) out += w;
    // A widget with a focus proxy passes its focus on, so its inner controls are not listed as
    // stops of their own.
    if (w->focusProxy()) return;
    if (QLayout* inner = w->layout()) collect(inner, out);
}

void collectItem(QLayoutItem* item, QWidgetList& out) {
    if (!item) return;
    if (QWidget* w = item->widget())
        collect(w, out);
    else if (QLayout* inner = item->layout())
        collect(inner, out);
}

void collect(QLayout* layout, QWidgetList& out) {
    struct Placed {
        int row, column, index;
        QLayoutItem* item;
    };
    std::vector<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    auto* form = qobject_cast<QFormLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        // Layouts other than grids and forms keep row 0 and the index as column, which leaves
        // their items in the order they were added.
        int row = 0, column = i;
        if (grid) {
            int rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (form) {
            QFormLayout::ItemRole role{};
            form->getItemPosition(i, &row, &role);
            column = role == QFormLayout::LabelRole ? 0 : 1;
        }
        items.push_back({row, column, i, layout->itemAt(i)});
    }
    // Items that share a cell compare equal, and the stable sort keeps them in layout order.
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Placed& p : items) collectItem(p.item, out);
}

}  // namespace

QWidgetList tabStopsInLayoutOrder(QWidget* window) {
    QWidgetList out;
    if (QLayout* layout = window->layout()) collect(layout, out);
    return out;
}

void orderTabsByLayout(QWidget* window) {
    const QWidgetList stops = tabStopsInLayoutOrder(window);
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}
