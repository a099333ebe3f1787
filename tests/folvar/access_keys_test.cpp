#include <testing/access_keys.h>
#include <testing/print_to.h>

#include "folvar_fixture.h"

TEST_F(FolvarTest, EveryMenuHasItsOwnAccessKeys) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    trigger(w, "mnuNew");
    emit w->windowMenu()->aboutToShow();  // the list of windows
    // The Window menu's own "&Tile" and "Fon&t" share their letter from the start; every
    // other pair would be a collision.
    EXPECT_EQ(accessKeyCollisions(w, {"&Tile|Fon&t"}), QStringList());
}
