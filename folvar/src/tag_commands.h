#pragma once

#include "dlg_common.h"
#include "tag_insert.h"

class QMenu;
class QWidget;

// Fills the Tags menu, adds the element and builder entries of the Document menu and connects
// the tag and dialog buttons under window, all putting their markup through insert (a link with
// its own text through insertText); the file pickers place what they pick for the page place
// names. Called once the window has built its menus and tool strips.
void installTagCommands(QWidget* window, QMenu* tagsMenu, QMenu* documentMenu,
                        const TagInserter& insert, const PagePlace& place,
                        const TextInserter& insertText);
