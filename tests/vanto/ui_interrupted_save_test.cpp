// A save written in place and killed part-way: the next start offers the old text back.
#include <gtest/gtest.h>
#include <testing/killed_child.h>
#include <testing/scripted_prompts.h>

#include <QFile>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "saving.h"
#include "text_files.h"
#include "working_dir.h"

namespace {
const QByteArray kOld = killedchild::numberedLines("old", 100000);
const QByteArray kNew = killedchild::numberedLines("new text", 120000);

// The child: File Save of the page after a change, from the program's start.
TEST(VantoInterruptedSave, SaveInChild) {
    // Set only in the child process, so an ordinary run of the whole suite skips here and saves
    // nothing.
    const QString page = qEnvironmentVariable("KILL_PAGE");
    if (page.isEmpty()) GTEST_SKIP() << "the child of the test below";
    const WorkingDir dir(qEnvironmentVariable("KILL_WORKDIR"));
    MainWindow w(dir);
    w.startUp();
    w.show();
    ChildForm* doc = w.documents().createWindow();
    w.documents().LoadLocalDocument(page, doc);
    doc->textbox->setBytes(kNew);
    doc->document().markChanged();
    w.saving().SaveActiveDocument();
    // Reached only if the save returns. Failing here keeps a save that ran to its end from passing
    // as an interrupted one.
    ADD_FAILURE() << "the save was not stopped";
}

TEST(VantoInterruptedSave, KilledSaveIsOfferedBackAtTheNextStart) {
    // The string is the suite and test name of the child above, so renaming either means changing
    // it here too.
    killedchild::killEachSave(
        "VantoInterruptedSave.SaveInChild", kOld,
        [](const killedchild::InPlaceTarget& target, const QString& root) {
            const WorkingDir dir(root + "/work");
            target.giveToChild(root + "/work");
            // With both files in place the start asks no setup questions, which would otherwise
            // come before the save.
            EXPECT_TRUE(textfiles::writeLines(dir.path("email.zvn"),
                                              {"me@example.com", "relay.example.com"}));
            EXPECT_TRUE(textfiles::writeLines(dir.path("sites.zvn"), {}));
            return killedchild::Environment{{"KILL_WORKDIR", QFile::encodeName(root + "/work")}};
        },
        [](const QString& root, ScriptedPrompts&) {
            // This must be the directory the child got as KILL_WORKDIR, since the next start takes
            // over what the killed run left there.
            MainWindow next(WorkingDir(root + "/work"));
            next.startUp();
        });
}
}  // namespace
