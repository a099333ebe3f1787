#pragma once

#include <QString>

class frmFolvarin;

// Fills the Tags menu, adds the element and builder entries of the Document menu and connects
// the tag and dialog buttons of the tool strips. Called once the window has built them.
void installTagCommands(frmFolvarin& main);

// Wraps the active document's selection in open and close (see the EditBox form); nothing
// happens when no document is open.
void InsertTags(frmFolvarin& main, const QString& open, const QString& close);
