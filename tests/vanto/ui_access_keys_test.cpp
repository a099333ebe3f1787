#include <gtest/gtest.h>
#include <testing/access_keys.h>
#include <testing/print_to.h>

#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QSpinBox>

#include "child_form.h"
#include "documents.h"
#include "notices.h"
#include "support/vanto_fixture.h"

TEST(AccessKeys, TheWalkFindsWhatCollides) {
    // The walk itself: a collision like the one Tools once had must show, a doubled "&&" must
    // not count, and the shown key after a tab is no part of the caption.
    for (const auto& [caption, key] : {std::pair{"Save &As", "a"}, std::pair{"A&&B &C", "c"},
                                       std::pair{"&&", ""}, std::pair{"&Undo\tCtrl+Z", "u"}})
        EXPECT_EQ(accessKey(caption), key) << caption;
    QMainWindow w;
    QMenu* tools = w.menuBar()->addMenu("&Tools");
    tools->addAction("Edit E-mail &Hotlist");
    tools->addAction("Colour &HTML");
    tools->addAction("R&&D");
    QMenu* sub = tools->addMenu("&More");
    sub->addAction("&One");
    sub->addAction("&Other");
    EXPECT_EQ(accessKeyCollisions(&w),
              QStringList({"&Tools > &More: o: &One, &Other",
                           "&Tools: h: Edit E-mail &Hotlist, Colour &HTML"}));
    tools->actions()[1]->setVisible(false);  // a hidden entry takes no key
    EXPECT_EQ(accessKeyCollisions(&w).size(), 1);
}

TEST(AccessKeys, EveryMenuOfVantoInBothKeySchemes) {
    VantoFixture f;
    const QString page = f.dir.path("page.htm");
    EXPECT_TRUE(textfiles::writeWhole(page, "x", false));
    OpenLocalDocument(f.w->documents(), page);
    f.w->documents().newDocument();
    QCoreApplication::processEvents();
    for (int scheme = 0; scheme < 2; ++scheme) {
        EXPECT_EQ(accessKeyCollisions(f.w.get()), QStringList()) << scheme;
        f.w->actions().standardKeys->trigger();
    }
    // The Document menu is filled as it opens.
    for (QMenu* m : f.w->findChildren<QMenu*>()) emit m->aboutToShow();
    EXPECT_EQ(accessKeyCollisions(f.w.get()), QStringList());
}

TEST(AccessKeys, GoToLineDialog) {
    VantoFixture f;
    f.w->documents().newDocument();
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        EXPECT_EQ(dialogAccessKeyCollisions(&d), QStringList());
        return int(QDialog::Rejected);
    });
    f.w->actions().goToLine->trigger();
}
