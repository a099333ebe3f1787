#include <gtest/gtest.h>
#include <testing/access_keys.h>
#include <testing/print_to.h>
#include <translations.h>

#include <QAction>
#include <QLocale>
#include <QMenuBar>

#include "child_form.h"
#include "documents.h"
#include "support/vanto_fixture.h"

namespace {

QStringList menuCaptions(mainform& w) {
    QStringList out;
    for (QAction* a : w.menuBar()->actions()) out << a->text();
    return out;
}

TEST(VantoTranslation, MainWindowFollowsTheLocale) {
    struct Case {
        QLocale locale;
        QStringList menus;
        QString saveAs, standardKeys;
    };
    const QStringList english{"&File", "&Edit", "&Tools", "&Overlays", "&Document", "&Help"};
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         {"&Datei", "&Bearbeiten", "E&xtras", "&Overlays", "Dok&ument", "&Hilfe"},
         "Speichern &unter",
         "Übliche Des&ktop-Tasten"},
        {QLocale::c(), english, "Save &As", "Desktop Standard &Keys"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), english, "Save &As",
         "Desktop Standard &Keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        translations::install(QStringLiteral("vanto"), c.locale);
        {
            VantoFixture f;
            EXPECT_EQ(menuCaptions(*f.w), c.menus);
            EXPECT_EQ(f.w->actions().saveAs->text(), c.saveAs);
            EXPECT_EQ(f.w->actions().standardKeys->text(), c.standardKeys);
            EXPECT_EQ(accessKeyCollisions(f.w.get()), QStringList());
        }
        translations::remove();
    }
}

}  // namespace
