// Where the windows and dialogs of the main window appear and how they fit.
#include "child_form.h"
#include "documents.h"
#include "support/vanto_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "documents.h"
#include "open_dialog.h"
#include "remote_browser.h"

namespace {

QPoint screenMiddle() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

// The dialog's middle is the screen's, to the pixel either way that halving can round.
void expectCentred(const QWidget& w, const char* why) {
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
    f.w->localdrives = QStringList{"C"};
    ScriptedPrompts script;
    bool seen = false;
    script.dialog([&](QDialog& dlg) {
        seen = true;
        expectCentred(dlg, "without a pane");
        auto& open = static_cast<openform&>(dlg);
        const QSize before = dlg.size();
        open.browser->drive->setCurrentIndex(0);  // the local drive: its pane shows
        emit open.browser->drive->activated(0);
        QCoreApplication::processEvents();
        EXPECT_NE(dlg.size(), before);
        expectCentred(dlg, "with the local pane");
        return int(QDialog::Rejected);
    });
    f.w->findChild<QAction*>(QStringLiteral("menuOpen"))->trigger();
    EXPECT_TRUE(seen);
}

}  // namespace
