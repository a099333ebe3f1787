#pragma once

#include <QString>
#include <QWidgetList>

class QLabel;
class QWidget;

// text as it is read out: every "&" that marks an access key dropped, "&&" kept as one "&".
QString withoutAccessKey(const QString& text);

// The letter after the single "&" of text, upper-cased; a null QChar when it has none.
QChar accessKeyOf(const QString& text);

// label names field: its access key moves the focus there, and assistive technology reads the
// label's words as the field's name (lists and tables do not look for a buddy themselves).
void nameByLabel(QLabel* label, QWidget* field);

// A label of text in field's parent, naming field as nameByLabel does.
QLabel* labelFor(const QString& text, QWidget* field);

// The controls of window that Tab can reach, in the order its layouts place them: rows before
// columns in a grid, nested layouts and boxes where they sit.
QWidgetList tabStopsInLayoutOrder(QWidget* window);

// Makes Tab follow tabStopsInLayoutOrder; controls made later need another call.
void orderTabsByLayout(QWidget* window);
