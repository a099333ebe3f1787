// The page written in place and the program killed part-way: its next start offers the old text
// back before the interview.
#include <gtest/gtest.h>
#include <homepage_app.h>
#include <interview.h>
#include <resource.h>
#include <testing/killed_child.h>

#include <QApplication>

#include "support/tolmund_testing.h"

namespace {
const QByteArray kOld = killedchild::numberedLines("old", 20000);

// The child: the interview with every page passed by Next, written to the page.
TEST(InterruptedWrite, InterviewInChild) {
    const QString page = qEnvironmentVariable("KILL_PAGE");
    if (page.isEmpty()) GTEST_SKIP() << "the child of the test below";
    ScriptedPrompts script;
    for (int i = 0; i < 8; ++i) script.dialog(Pressing(IDC_NEXT));
    script.dialog(Pressing(IDC_DONE, [&](QDialog& d) { Retype(d, IDC_COMPLETE_FILENAME, page); }));
    script.dialog(Pressing(IDOK));
    CInterview interview;
    interview.Run();
    ADD_FAILURE() << "the write was not stopped";
}

TEST(InterruptedWrite, KilledWriteIsOfferedBackAtTheNextStart) {
    killedchild::killEachSave(
        "InterruptedWrite.InterviewInChild", kOld,
        [](const killedchild::InPlaceTarget&, const QString&) {
            return killedchild::Environment{};
        },
        [](const QString&, ScriptedPrompts& script) {
            script.dialog(Pressing(IDCANCEL));  // the interview's first page
            ASSERT_TRUE(theApp.InitInstance());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
}
}  // namespace
