#pragma once

#include <QList>

class EditBox;
class QAction;
struct MainActions;

// The keys of the main window's commands: the program's own, or those of most desktop editors
// ("Desktop Standard Keys").
namespace keyschemes {

// Gives every command the key of the scheme; the edit entries show the keys the edit box
// answers itself (their own keys work only while their menu is open).
void apply(const MainActions& actions, bool standard);

// Fits box's own key bindings to the scheme: a key a command owns is taken from the box, so
// the command gets it; with the standard keys the box answers Ctrl+X, Ctrl+A and Ctrl+Y again.
void fitBox(EditBox* box, const QList<QAction*>& commands, bool standard);

}  // namespace keyschemes
