// Every dialog as assistive technology and the keyboard alone meet it.
#include <testing/accessibility_walk.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "folvar_fixture.h"

namespace {

// One way to a dialog: what to activate, and the object name by which the opened dialog is then
// found.
struct Opener {
    const char* name;    // the menu entry or tool button that opens it
    const char* dialog;  // the dialog's object name
};

// The tests that loop over this table cover a new dialog as soon as it has a row here. The entries
// mix menu actions and tool buttons; open() tells them apart.
const Opener kDialogs[] = {
    {"mnuBody", "frmBody"},    {"cmdFontOption", "frmFont"},     {"cmdHR", "frmHRInput"},
    {"SScmdLink", "frmLinks"}, {"SScmdImage", "frmGraphicLink"}, {"cmdEmbed", "frmEmbed"},
    {"mnuTable", "frmTable"},  {"mnuForm", "frmForm"},           {"mnuFrames", "frmFrame"},
    {"mnuFind", "frmFind"},    {"mnuReplace", "frmReplace"},     {"mnuMainHelp", "folvarHelp"},
};

// Looks through the top-level widgets for a visible one with this object name. A hidden dialog of
// the same name is passed over, so a null result also serves as proof that the dialog has closed.
QDialog* shownDialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

class FolvarKeyboard : public FolvarTest {
  protected:
    // Tries a button of that name first and falls back to the menu entry. Pending events are run
    // before the lookup; the result is null if the dialog did not appear, so callers check it
    // before use.
    QDialog* open(frmFolvarin* w, const Opener& o) {
        if (auto* button = w->findChild<QAbstractButton*>(QLatin1String(o.name)))
            button->click();
        else
            trigger(w, o.name);
        QApplication::processEvents();
        return shownDialog(o.dialog);
    }
};

// Each walk returns a list of findings, and joining an empty list gives "". Comparing with ""
// instead of testing for emptiness makes a failure print the offending controls.
TEST_F(FolvarKeyboard, EveryDialogNamesItsControlsAndKeys) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    for (const Opener& o : kDialogs) {
        SCOPED_TRACE(o.dialog);
        QDialog* d = open(w, o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(d)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(d)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(d)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::tabOrderAgainstLayout(d)), "");
        // Closed before the next round, so that one dialog is open at a time and the next lookup
        // cannot meet this one.
        d->close();
        QApplication::processEvents();
    }
}

// A label's access key puts the caret in its field.
TEST_F(FolvarKeyboard, AccessKeyOfALabelFocusesItsField) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    QDialog* d = open(w, {"SScmdImage", "frmGraphicLink"});
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    // QApplication::focusWidget() reports only a widget of the active window, so the dialog is
    // made active before any key is sent.
    QApplication::setActiveWindow(d);
    QTest::keyClick(d, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget*>("txtBorder"));
    QTest::keyClick(d, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget*>("cboAlign"));
    d->close();
}

// The Body dialog's colour target is chosen by a click on its label, or by the label's key.
TEST_F(FolvarKeyboard, BodyColourTargetByItsKey) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    QDialog* d = open(w, {"mnuBody", "frmBody"});
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    auto* target = d->findChild<QLabel*>("lblUpdate");
    ASSERT_NE(target, nullptr);
    // The key has two effects to check: the target label takes the caption of the chosen colour,
    // and the caret goes to the field beside it.
    QTest::keyClick(d, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(target->text(), "V Link");
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget*>("txtVlink"));
    QTest::keyClick(d, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(target->text(), "Background");
    d->close();
}

// Each dialog is opened twice, because Escape ends the first showing and Enter needs one of its
// own. The help window is left out of this test.
TEST_F(FolvarKeyboard, EscapeCancelsAndEnterTakesTheDefault) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    // Find and Replace have something to find; a question shown instead fails the test.
    type(w->activeDocument(), "x x x x");
    // An empty selection at the start leaves all four x ahead of the caret for Find and Replace.
    w->activeDocument()->txtInput->selectBytes(0, 0);
    ScriptedPrompts script;
    for (const Opener& o : kDialogs) {
        if (qstrcmp(o.dialog, "folvarHelp") == 0) continue;
        SCOPED_TRACE(o.dialog);
        QDialog* d = open(w, o);
        ASSERT_NE(d, nullptr);
        // Keys go to the widget with the focus, as they would from a real keyboard, or to the
        // dialog itself when nothing in it has the focus.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(shownDialog(o.dialog), nullptr) << "still open after Escape";

        d = open(w, o);
        ASSERT_NE(d, nullptr);
        QPushButton* byDefault = nullptr;
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->isDefault()) byDefault = b;
        ASSERT_NE(byDefault, nullptr);
        QLineEdit* field = nullptr;
        // Takes the first visible line edit, so that Enter is tried from inside a field where
        // there is one; a dialog without any gets the key itself.
        for (auto* f : d->findChildren<QLineEdit*>())
            if (!field && f->isVisible()) field = f;
        QWidget* target = field ? static_cast<QWidget*>(field) : d;
        // Find and Replace take Enter only once there is something to look for.
        if (field && !byDefault->isEnabled()) QTest::keyClicks(field, "x");
        // The spy is set up just before Enter and must count exactly one click: 0 would mean the
        // key was ignored, 2 that it was taken twice.
        QSignalSpy pressed(byDefault, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1) << byDefault->objectName().toStdString();
        // Looked up again by name, since Enter may already have closed the dialog and the old
        // pointer may no longer be valid.
        if ((d = shownDialog(o.dialog))) d->close();
        QApplication::processEvents();
    }
}

// Both tool strips must have a name for each control the walk looks at. The Paste button's name is
// also checked word for word.
TEST_F(FolvarKeyboard, ToolStripButtonsAreNamed) {
    frmFolvarin* w = start();
    for (const char* strip : {"Picture1", "Picture3"}) {
        auto* bar = w->findChild<QToolBar*>(QLatin1String(strip));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(bar)), "") << strip;
    }
    auto* paste = w->findChild<QWidget*>("imgPaste");
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->accessibleName(), "Paste");
}

// The text area needs a name even in a new document; once a caption with a path is set, the path
// becomes its accessible description.
TEST_F(FolvarKeyboard, DocumentTextIsNamedAndTellsItsFile) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(doc)), "");
    doc->setCaption("/home/me/page.htm");
    EXPECT_EQ(doc->txtInput->accessibleDescription(), "/home/me/page.htm");
}

}  // namespace
