#pragma once

#include "tag_insert.h"

class QMenu;
class QWidget;

// Fills the (empty) Tags menu with its submenus and entries; every entry inserts through insert.
void fillTagsMenu(QMenu* tags, const TagInserter& insert);

// Connects the tag buttons found under root by object name (cmdBold ... cmdAnchor, cmdAlign).
// A button that is not there is skipped.
void connectTagButtons(QWidget* root, const TagInserter& insert);
