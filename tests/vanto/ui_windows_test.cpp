// Where the windows and dialogs of the main window appear and how they fit.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>

#include "child_form.h"
#include "documents.h"
#include "open_dialog.h"
#include "remote_browser.h"
#include "support/vanto_fixture.h"

namespace {

// Checks where the main window's dialogs and document windows appear, how a document window's
// controls and panel text fit, and that closing the main window during start-up ends it. Dialogs
// are measured inside the scripted prompt callback, while they are open at the size the user sees.
// Resizing, new windows and changed panes take effect through queued events, so those tests
// process events before reading any geometry.
QPoint screenMiddle() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

// The dialog's middle is the screen's, to the pixel either way that halving can round.
void expectCentred(const QWidget& w, const char* why) {
    // The frame includes the title bar and borders, and the available area leaves out taskbars, so
    // the comparison is between what the user sees.
    const QPoint d = w.frameGeometry().center() - screenMiddle();
    EXPECT_LE(std::abs(d.x()), 1) << why << ": " << w.geometry().x() << "," << w.geometry().y();
    EXPECT_LE(std::abs(d.y()), 1) << why << ": " << w.geometry().x() << "," << w.geometry().y();
}

TEST(VantoWindows, DialogsAreCentredAtTheSizeTheyAreShownWith) {
    VantoFixture f;
    f.w->documents().newDocument();
    const struct {
        const char* action;
    } commands[] = {{"menuRevisions"}, {"menuReplace"}, {"menuSaveAs"}};
    for (const auto& c : commands) {
        ScriptedPrompts script;
        // Triggering a disabled action does nothing, and the checks in the callback would then be
        // skipped without notice; this flag turns that into a failure.
        bool seen = false;
        script.dialog([&](QDialog& dlg) {
            seen = true;
            expectCentred(dlg, c.action);
            return int(QDialog::Rejected);
        });
        QAction* a = f.w->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_TRUE(a) << c.action;
        a->trigger();
        EXPECT_TRUE(seen) << c.action;
    }
}

TEST(VantoWindows, TheOpenDialogStaysCentredWhenAPaneAppears) {
    VantoFixture f;
    f.w->session().setLocalDrives(QStringList{"C"});
    ScriptedPrompts script;
    bool seen = false;
    script.dialog([&](QDialog& dlg) {
        seen = true;
        expectCentred(dlg, "without a pane");
        auto& open = static_cast<OpenDocumentDialog&>(dlg);
        const QSize before = dlg.size();
        open.browser()->drive->setCurrentIndex(0);  // the local drive: its pane shows
        emit open.browser()->drive->activated(0);
        // Lets the layout settle on the new size before the dialog is measured again.
        QCoreApplication::processEvents();
        // If the size had not changed, the second centring check would prove nothing about the new
        // pane.
        EXPECT_NE(dlg.size(), before);
        expectCentred(dlg, "with the local pane");
        return int(QDialog::Rejected);
    });
    f.w->findChild<QAction*>(QStringLiteral("menuOpen"))->trigger();
    EXPECT_TRUE(seen);
}

TEST(VantoWindows, AtItsSmallestTheToolStripKeepsTheSliderAndBothBoxes) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    QMdiSubWindow* sub = f.w->documents().subWindowOf(w);
    QCoreApplication::processEvents();  // a new window first fills the area
    sub->resize(1, 1);                  // set back to the minimum
    QCoreApplication::processEvents();
    // The request for 1 by 1 is held at the minimum size, so this is the narrowest the window can
    // get.
    EXPECT_EQ(w->width(), ChildForm::twipsToPixelsX(2865));
    EXPECT_GE(w->fontSlider()->width(), 40);
    // Each box must have room for its whole text, end inside the window and not overlap the
    // slider.
    for (QCheckBox* box : {w->monospaceBox(), w->previewBox()}) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_LE(box->geometry().right(), w->width()) << box->text().toStdString();
        EXPECT_FALSE(box->geometry().intersects(w->fontSlider()->geometry()))
            << box->text().toStdString();
    }
}

TEST(VantoWindows, ALongPathInTheFirstPanelIsCutInTheMiddle) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    const QString path =
        "Remote File (ftp.example.com/" + QString("very/").repeated(40) + "deep/page.htm)";
    // The 40 repeats add 200 characters in the middle, so the text cannot fit while both ends stay
    // recognisable.
    w->setPanel(1, path);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->panel(1), path);
    const auto labels = w->findChildren<QLabel*>();
    // Only the full text is known, and it is the label's tooltip while the shown text is cut, so
    // the label is found by that. The assertion has to stop the test before the iterator is used.
    auto it =
        std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->toolTip() == path; });
    ASSERT_NE(it, labels.end());
    EXPECT_TRUE((*it)->text().startsWith("Remote File (")) << (*it)->text().toStdString();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE((*it)->text().contains(QChar(0x2026))) << (*it)->text().toStdString();
    EXPECT_TRUE((*it)->text().endsWith("page.htm)")) << (*it)->text().toStdString();
    EXPECT_LT((*it)->text().size(), path.size());
    w->setPanel(1, "short");
    EXPECT_EQ((*it)->text(), "short");
    // A text that fits needs no tooltip, so the earlier one must be cleared and not left showing
    // the old path.
    EXPECT_EQ((*it)->toolTip(), "");
}

TEST(VantoWindows, NewDocumentWindowsOpenInsideTheVisibleArea) {
    VantoFixture f;
    // Kept small so that twelve windows, each placed after the last, would run past the edge if
    // their position were not limited.
    f.w->resize(640, 480);
    QCoreApplication::processEvents();
    // Document windows are placed in the viewport's coordinates, so their geometry compares
    // directly with this rectangle. It is read after the resize has been processed.
    const QRect room = f.w->area()->viewport()->rect();
    for (int i = 0; i < 12; ++i) {
        ChildForm* w = f.w->documents().newDocument();
        QCoreApplication::processEvents();
        const QRect g = f.w->documents().subWindowOf(w)->geometry();
        EXPECT_TRUE(room.contains(g))
            << i << ": " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    }
}

// Answers like the script, and asks the main window to close while the first message is up.
class ClosingPrompts : public ScriptedPrompts {
  public:
    using ScriptedPrompts::message;
    std::function<void()> onMessage;
    prompts::Answer message(QWidget* parent, const QString& text, const QString& title,
                            prompts::Icon icon, prompts::Buttons buttons) override {
        // The callback is taken out before it runs, so it runs once, even if closing the window
        // raises another message in the meantime. The scripted answer is returned only afterwards.
        if (auto f = std::exchange(onMessage, nullptr)) f();
        return ScriptedPrompts::message(parent, text, title, icon, buttons);
    }
};

TEST(VantoWindows, AnExitDuringStartUpEndsTheProgram) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    EXPECT_TRUE(
        textfiles::writeLines(dir.path("email.zvn"), {"me@example.com", "relay.example.com"}));
    MainWindow w(dir);
    ClosingPrompts script;
    // One answer is queued because start-up must stop after the first message.
    script.message();
    script.onMessage = [&] { w.close(); };
    // False tells the caller not to go on running the program.
    EXPECT_FALSE(w.startUp());
    EXPECT_EQ(script.shown().size(), 1u);  // the second welcome message is not shown
    EXPECT_FALSE(w.isVisible());
    // The sites file is there even though start-up was cut short.
    EXPECT_TRUE(QFile::exists(dir.path("sites.zvn")));
}

}  // namespace
