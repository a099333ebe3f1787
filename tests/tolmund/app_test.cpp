// The program from its start: the hidden main window runs the interview before the message
// loop, and the loop ends once the window has closed itself.
#include <gtest/gtest.h>
#include <homepage_app.h>
#include <main_frame.h>
#include <resource.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "support/tolmund_testing.h"

namespace {

TEST(HomepageApp, InterviewRunsAtStartAndTheLoopEndsAfterIt) {
    QTemporaryDir dir;
    ScriptedPrompts script;
    for (int i = 0; i < 8; ++i) script.dialog(Pressing(IDC_NEXT));
    script.dialog(Pressing(IDC_DONE, [&](QDialog& d) {
        EXPECT_TRUE(QApplication::topLevelWidgets().size() >= 1);
        Retype(d, IDC_COMPLETE_FILENAME, dir.filePath("home.htm"));
    }));
    script.dialog(Pressing(IDOK));

    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_TRUE(script.done()) << "the interview ran inside the start";
    EXPECT_FALSE(ReadBytes(dir.filePath("home.htm")).isEmpty());
    CMainFrame* frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<CMainFrame*>(w)) frame = f;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Tolmund");
    EXPECT_FALSE(frame->isVisible());

    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0) << "the loop ends by itself";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<CMainFrame*>(w), nullptr) << "the main window is gone";
}

}  // namespace
