#pragma once

#include "tag_insert.h"

class QMenu;
class QWidget;

// Fills the Tags menu, adds the element and builder entries of the Document menu and connects
// the tag and dialog buttons under window, all putting their markup through insert. Called
// once the window has built its menus and tool strips.
void installTagCommands(QWidget* window, QMenu* tagsMenu, QMenu* documentMenu,
                        const TagInserter& insert);
