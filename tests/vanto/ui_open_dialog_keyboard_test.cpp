// The Open Document dialog by the keyboard alone: every field is reached by its label's key.
#include <testing/accessibility_walk.h>
#include <translations.h>

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "support/opendlg_fixture.h"

namespace {

struct Case {
    int entry;  // the drive entry whose pane shows the field
    Qt::Key key;
    const char* field;  // its object name
};

// Local drive C, the test site E, the URL entry.
constexpr int kLocal = 1, kRemote = 3, kUrl = 4;

const Case kCases[] = {
    {kLocal, Qt::Key_V, "drive"},       {kLocal, Qt::Key_N, "nocache"},
    {kLocal, Qt::Key_F, "dirlist"},     {kLocal, Qt::Key_I, "filelist"},
    {kLocal, Qt::Key_Y, "patternlist"}, {kLocal, Qt::Key_T, "ascii"},
    {kLocal, Qt::Key_O, "openall"},     {kLocal, Qt::Key_B, "binary"},
    {kRemote, Qt::Key_P, "remotepath"}, {kRemote, Qt::Key_D, "ftpdirlist"},
    {kRemote, Qt::Key_L, "ftplist"},    {kUrl, Qt::Key_U, "url"},
};

}  // namespace

TEST(OpenDialogKeys, EachLabelsKeyReachesItsField) {
    OpenDlgFixture f;
    ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
    OpenDocumentDialog& o = f.open();
    for (int entry : {kLocal, kRemote, kUrl}) {
        SCOPED_TRACE(entry);
        f.choose(entry);
        ASSERT_TRUE(o.browser()->statusText().startsWith("Idle"));
        o.activateWindow();
        QApplication::setActiveWindow(&o);
        EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(&o)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&o)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(&o)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::tabOrderAgainstLayout(&o)), "");
        for (const Case& c : kCases) {
            if (c.entry != entry) continue;
            SCOPED_TRACE(c.field);
            // Start from elsewhere, so the key is seen to move the focus.
            o.okButton()->setFocus();
            QTest::keyClick(&o, c.key, Qt::AltModifier);
            QWidget* field = o.findChild<QWidget*>(c.field);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), field)
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : "none");
        }
        // The keys of buttons act as well as focus (a moment later, as a click shows): the
        // radio button is chosen.
        if (entry == kLocal) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return o.binary()->isChecked(); }));
            QTest::keyClick(&o, Qt::Key_T, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return o.ascii()->isChecked(); }));
        }
    }
}

TEST(OpenDialogKeys, EnterTakesOkAndEscapeCancels) {
    OpenDlgFixture f;
    OpenDocumentDialog& o = f.open();
    f.choose(kLocal);
    o.activateWindow();
    QApplication::setActiveWindow(&o);
    o.browser()->drive->setFocus();
    QSignalSpy pressed(o.okButton(), &QPushButton::clicked);
    {
        ScriptedPrompts s;
        s.message();  // no file chosen yet
        QTest::keyClick(o.browser()->drive, Qt::Key_Return);
        EXPECT_EQ(s.messages(), QStringList{"Please choose a file from the list."});
    }
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(o.isVisible());
    QTest::keyClick(o.browser()->drive, Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
}

// In German the keys stay unique, and OK, which waits for the status to say the dialog is
// idle, still opens the file.
TEST(OpenDialogKeys, InGermanTheKeysStayUniqueAndOkStillOpens) {
    translations::install(QStringLiteral("vanto"), QLocale(QLocale::German, QLocale::Germany));
    struct Remove {
        ~Remove() { translations::remove(); }
    } remove;
    OpenDlgFixture f;
    OpenDocumentDialog& o = f.open();
    EXPECT_EQ(o.windowTitle(), "Dokument öffnen");
    const QString page = f.app.dir.path("seite.htm");
    ASSERT_TRUE(textfiles::writeWhole(page, "<p>", false));
    for (int entry : {kLocal, kRemote, kUrl}) {
        SCOPED_TRACE(entry);
        f.choose(entry);
        EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&o)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(&o)), "");
    }
    f.choose(kLocal);
    o.setLocalDirectory(QFileInfo(page).absolutePath());
    QListWidget* files = o.local()->fileList();
    files->setCurrentItem(files->findItems("seite.htm", Qt::MatchExactly).value(0));
    o.OKClick();
    ASSERT_EQ(f.windows().size(), 1);
    EXPECT_EQ(f.windows()[0]->textbox->bytes(), "<p>");
}
