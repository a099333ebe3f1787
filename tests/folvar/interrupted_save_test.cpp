// A save written in place and killed part-way: the next start offers the old text back.
#include <testing/killed_child.h>

#include "folvar_fixture.h"

namespace {
const QByteArray kOld = killedchild::numberedLines("old", 100000);
const QByteArray kNew = killedchild::numberedLines("new text", 120000);

// The child: File Save of the page after a change.
TEST_F(FolvarTest, SaveInChild) {
    const QString page = qEnvironmentVariable("KILL_PAGE");
    if (page.isEmpty()) GTEST_SKIP() << "the child of the test below";
    frmFolvarin* w = start();
    w->openFile(page);
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    doc->setDocumentBytes(kNew);
    w->markChanged();
    trigger(w, "mnuSave");
    ADD_FAILURE() << "the save was not stopped";
}

TEST_F(FolvarTest, KilledSaveIsOfferedBackAtTheNextStart) {
    killedchild::killEachSave(
        "FolvarTest.SaveInChild", kOld,
        [](const killedchild::InPlaceTarget&, const QString&) {
            return killedchild::Environment{};
        },
        [this](const QString&, ScriptedPrompts&) {
            start();
            windows.clear();
        });
}
}  // namespace
