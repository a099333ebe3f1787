#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>

#include "tag_insert.h"

class QCheckBox;
class QDialog;
class QPushButton;
class QLineEdit;
class QWidget;

// A label the user can click, as the colour-target labels of the Body dialog are. Its access
// key counts as a click too, so the keyboard alone can choose the target.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

// File filters of the Find File buttons, as description|pattern pairs joined by bars.
extern const char* const kGraphicFilter;
extern const char* const kPageFilter;
extern const char* const kAnyFileFilter;

// The file of the document a dialog works on, asked for when a file is chosen (the active
// document then); empty for an untitled document or none.
using PagePlace = std::function<QString()>;

// Replaces every from in the field's text by to.
void SwapSlashes(QLineEdit* field, QChar from, QChar to);

// "#RRGGBB" in upper-case hex for a colour (the value is held blue-green-red, so the pairs of
// its hex digits are reversed).
QString HtmlColorText(const QColor& color);

// The Find File action: asks for a file with the filter's second entry chosen; the path
// replaces the field's text, with backslashes turned into slashes when forwardSlashes is ticked.
// A cancelled dialog leaves the field as it was. When place names the page's file, a file in
// the page's folder tree is written relative to the page, and one elsewhere is offered a copy
// beside the page, which is then written by its bare name.
void findFileInto(QWidget* parent, QLineEdit* field, const char* barFilter,
                  const QCheckBox* forwardSlashes, const PagePlace& place = {});

// The "Forward Slashes" box's click: ticked turns "\" into "/", cleared the reverse.
void applyForwardSlashes(QLineEdit* field, bool ticked);

// Wires a Find File button and the "Forward Slashes" box to the one field they fill.
void connectFindFile(QDialog* dialog, QPushButton* findFile, QLineEdit* field,
                     const char* barFilter, QCheckBox* forwardSlashes, const PagePlace& place = {});

// Gives a control its object name on the way.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A Find File picture button; label, when given, is shown beside the picture.
QPushButton* makeFindFileButton(QWidget* parent, const char* name, const QString& label = {});

// Makes dialog a fixed-size, always-on-top tool window that is deleted when closed.
void makeElementDialog(QDialog* dialog, const QString& caption);

// Fixes the dialog at the size its controls need now (call it with every control shown).
void fixDialogSize(QDialog* dialog);

// Shows it centred on the screen and brings it forward.
void showCentred(QDialog* dialog);

// Opens the one dialog of its kind: brings the open one forward, or creates it afresh.
template <class Dialog, class... More>
Dialog* openElementDialog(QPointer<Dialog>& slot, QWidget* parent, const TagInserter& insert,
                          const More&... more) {
    if (!slot) slot = new Dialog(parent, insert, more...);
    showCentred(slot);
    return slot;
}
