/*
 * Checks the program's texts under different locales, in the main window and in its dialogs. A
 * test installs the translation first and then builds the window or dialog, whose captions are
 * compared with the expected ones. Access keys are checked along with the texts, because a
 * translated caption can bring two entries onto the same key. The last two tests belong together:
 * one runs this test program again with a changed environment, and the other, in that child,
 * prints the menu captions for it to compare.
 */
#include <testing/access_keys.h>
#include <testing/accessibility_walk.h>
#include <testing/print_to.h>
#include <translations.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "dlg_body.h"
#include "dlg_embed.h"
#include "dlg_font.h"
#include "dlg_form.h"
#include "dlg_frame.h"
#include "dlg_graphiclink.h"
#include "dlg_hrinput.h"
#include "dlg_links.h"
#include "dlg_table.h"
#include "folvar_fixture.h"

namespace {

// Returns the top-level captions in menu bar order with their & marks, so a moved access key shows
// up as a difference too. The window must have a menu bar.
QStringList menuCaptions(QWidget* window) {
    QStringList out;
    for (QAction* a : window->findChild<QMenuBar*>()->actions()) out << a->text();
    return out;
}

// A missing action gives "(none)", so the comparison fails with a readable text instead of a
// crash.
QString actionText(QWidget* window, const char* name) {
    auto* a = window->findChild<QAction*>(QLatin1String(name));
    return a ? a->text() : QStringLiteral("(none)");
}

// The translation is installed for the whole application, so it has to be taken out again, or
// later tests in the same process would see German texts. The fixture's own teardown runs first.
class FolvarTranslation : public FolvarTest {
  protected:
    void TearDown() override {
        FolvarTest::TearDown();
        translations::remove();
    }
};

const QStringList kEnglishMenus{"&File", "&Edit", "&Tags", "&Document", "&Window", "&Help"};

// All cases run in one process, one after the other. German comes first, so the English cases that
// follow also show that a new install replaces the earlier translation.
TEST_F(FolvarTranslation, MenusFollowTheLocale) {
    struct Case {
        QLocale locale;
        QStringList menus;
        QString open, colour, toolkitCancel;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         {"&Datei", "&Bearbeiten", "&Tags", "D&okument", "&Fenster", "&Hilfe"},
         "Ö&ffnen",
         "&HTML färben",
         "Abbrechen"},
        {QLocale::c(), kEnglishMenus, "&Open", "Colour &HTML", "Cancel"},
        {QLocale(QLocale::English, QLocale::UnitedStates), kEnglishMenus, "&Open", "Colour &HTML",
         "Cancel"},
        // No translation of the program for this one: the English texts stay, the toolkit's too.
        {QLocale(QLocale::Japanese, QLocale::Japan), kEnglishMenus, "&Open", "Colour &HTML",
         "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Installed before start(), so that the window is built with this locale's texts.
        translations::install(QStringLiteral("folvar"), c.locale);
        frmFolvarin* w = start();
        EXPECT_EQ(menuCaptions(w), c.menus);
        EXPECT_EQ(actionText(w, "mnuOpen"), c.open);
        EXPECT_EQ(actionText(w, "menuColourHtml"), c.colour);
        // The toolkit's own texts (the standard buttons) come with the program's.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), c.toolkitCancel);
        // A translation must not make two entries of one menu share a key (the English Window
        // menu's "&Tile" and "Fon&t" share theirs from the start).
        EXPECT_EQ(accessKeyCollisions(w, {"&Tile|Fon&t"}), QStringList());
    }
}

// Both dialogs are looked up as children of the main window after their menu entries have been
// triggered, and the second is opened while the first is still there.
TEST_F(FolvarTranslation, FindAndReplaceDialogsInGerman) {
    translations::install(QStringLiteral("folvar"), QLocale(QLocale::German, QLocale::Germany));
    frmFolvarin* w = start();
    w->findChild<QAction*>("mnuFind")->trigger();
    w->findChild<QAction*>("mnuReplace")->trigger();
    for (auto [name, title] : {std::pair{"frmFind", "Suchen"}, {"frmReplace", "Ersetzen"}}) {
        auto* dialog = w->findChild<QDialog*>(QLatin1String(name));
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialogAccessKeyCollisions(dialog), QStringList()) << name;
    }
}

// The Body dialog's colour target is shown translated but still chosen.
TEST_F(FolvarTranslation, BodyColourTargetInGerman) {
    translations::install(QStringLiteral("folvar"), QLocale(QLocale::German, QLocale::Germany));
    EditBox box;
    // The dialog is opened without a main window. Its tags would go to a plain edit box, which
    // must outlive the dialog because the callback holds it by reference.
    frmBody* d = frmBody::open(
        nullptr, [&](const QString& o, const QString& c) { InsertTags(&box, false, o, c); });
    // Each row gives the label to click, the German caption that must then be shown, and the field
    // that must receive the colour. This catches a choice that compares the shown caption with an
    // English word.
    for (auto [label, shown, field] : {std::tuple{d->lblBG, "Hintergrund", d->txtBG},
                                       std::tuple{d->lblLink, "Link", d->txtLink}}) {
        ScriptedPrompts script;
        // Answers the colour dialog that cmdShow opens. Pure red is 255, 0, 0 and has to arrive as
        // "#FF0000".
        script.color(QColor(Qt::red));
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(d->lblUpdate->text(), shown);
        d->cmdShow->click();
        EXPECT_EQ(field->text(), "#FF0000") << shown;
    }
    d->cmdCancel->click();
}

TEST_F(FolvarTranslation, ElementDialogsInGerman) {
    translations::install(QStringLiteral("folvar"), QLocale(QLocale::German, QLocale::Germany));
    // Only the captions and controls matter here, so the inserter drops what it is given.
    const TagInserter insert = [](const QString&, const QString&) {};
    // Functions instead of finished dialogs: each dialog is built when its turn comes and is gone
    // before the next one is opened.
    const std::pair<std::function<QDialog*()>, const char*> dialogs[] = {
        {[&] { return frmBody::open(nullptr, insert); }, "Body"},
        {[&] { return frmEmbed::open(nullptr, insert); }, "Einbetten"},
        {[&] { return frmFont::open(nullptr, insert); }, "Schrift"},
        {[&] { return frmForm::open(nullptr, insert); }, "Formulare"},
        {[&] { return frmFrame::open(nullptr, insert); }, "Frame"},
        {[&] { return frmGraphicLink::open(nullptr, insert); }, "Bild"},
        {[&] { return frmHRInput::open(nullptr, insert); }, "Trennlinie"},
        {[&] { return frmLinks::open(nullptr, insert); }, "Link"},
        {[&] { return frmTable::open(nullptr, insert); }, "Tabelle"},
    };
    for (const auto& [open, title] : dialogs) {
        SCOPED_TRACE(title);
        QDialog* d = open();
        EXPECT_EQ(d->windowTitle(), title);
        EXPECT_EQ(dialogAccessKeyCollisions(d), QStringList());
        EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(d)), "");
        d->close();
        // Runs a deletion that closing has put off, since no event loop is running here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The child of the test below: a start with the environment's locale, as the program makes.
TEST_F(FolvarTranslation, ChildPrintsMenus) {
    // In an ordinary run the variable is not set and the test skips itself; only the parent test
    // sets it for its child.
    if (qEnvironmentVariableIsEmpty("FOLVAR_TRANSLATION_CHILD")) GTEST_SKIP();
    translations::install(QStringLiteral("folvar"));
    // The prefix and the line end mark the captions within the other output of the test run. The
    // parent looks for exactly this form, so both places must change together.
    std::printf("menus=%s\n", qPrintable(menuCaptions(start()).join('|')));
}

// A fresh process is used for each case because the locale has to come from the environment the
// program starts with.
TEST_F(FolvarTranslation, LanguageComesFromTheEnvironment) {
    struct Case {
        const char* lang;
        const char* language;
        QString menus;
    };
    // An empty second column means that LANGUAGE stays unset. In the last row LANG alone would
    // give English, but LANGUAGE is "de" and must win.
    const Case cases[] = {
        {"de_DE.UTF-8", "", "&Datei|&Bearbeiten|&Tags|D&okument|&Fenster|&Hilfe"},
        {"C", "", kEnglishMenus.join('|')},
        {"en_GB.UTF-8", "", kEnglishMenus.join('|')},
        {"C.UTF-8", "de", "&Datei|&Bearbeiten|&Tags|D&okument|&Fenster|&Hilfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These three can take precedence over LANG, so values inherited from the machine running
        // the test would otherwise decide the result.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(v);
        env.insert("LANG", c.lang);
        if (*c.language) env.insert("LANGUAGE", c.language);
        env.insert("FOLVAR_TRANSLATION_CHILD", "1");
        QProcess child;
        child.setProcessEnvironment(env);
        // Starts this same test program again, with a filter that leaves only the printing test.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=FolvarTranslation.ChildPrintsMenus"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Searched for, not compared as a whole, because the test framework prints lines of its
        // own. The newline at the end makes sure that no further menu follows the expected ones.
        EXPECT_TRUE(out.contains("menus=" + c.menus + "\n")) << out.toStdString();
    }
}

}  // namespace
