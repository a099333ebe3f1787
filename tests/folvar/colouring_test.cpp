/*
 * Checks how the HTML colouring of a document shares the editor with the colours a user chooses
 * and with the window's palette. Each test starts the main window, opens or types a page, then
 * reads the editor's state back through Scintilla messages and the document's formats. Changes are
 * followed by settle() before they are checked, because the colouring may be redone from queued
 * events. The bytes of the page must come through unchanged.
 */
#include <html_colouring.h>

#include "folvar_fixture.h"

namespace {
// Gives the value of the colouring indicator at a byte position, which is 0 where there is no
// colouring. Adding 0UL makes the indicator number the unsigned long that the message call takes.
long colourAt(frmTemplate* doc, qint64 pos) {
    return doc->txtInput->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                        0UL + HtmlColouring::kIndicator, static_cast<long>(pos));
}
// Several rounds, since handling one event may queue another.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
}  // namespace

class FolvarColouring : public FolvarTest {};

TEST_F(FolvarColouring, DisplayFormatsWinAndTheChoiceIsStored) {
    const QByteArray text = "<b>bold</b> and <i>more</i>\r\n";
    put(file("page.htm"), text);
    frmFolvarin* w = start();
    QAction* entry = action(w, "menuColourHtml");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isChecked());
    ScriptedPrompts script;
    script.openFile(file("page.htm"));
    trigger(w, "mnuOpen");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    settle();
    EXPECT_NE(colourAt(doc, 0), 0);
    EXPECT_NE(colourAt(doc, text.indexOf("<i>")), 0);

    // A colour chosen for "<b>bold</b>" shows instead of the colouring; the rest stays coloured.
    doc->txtInput->selectBytes(0, 11);
    doc->formats()->applyColor(Qt::red);
    settle();
    for (qint64 pos = 0; pos < 11; ++pos) EXPECT_EQ(colourAt(doc, pos), 0) << pos;
    EXPECT_EQ(doc->formats()->formatAt(0).color, QColor(Qt::red));
    EXPECT_NE(colourAt(doc, text.indexOf("<i>")), 0);
    EXPECT_EQ(doc->txtInput->bytes(), text);

    // Switching the entry off removes the colouring and stores the choice, but the chosen red
    // stays.
    entry->trigger();
    settle();
    EXPECT_EQ(colourAt(doc, text.indexOf("<i>")), 0);
    EXPECT_EQ(stored("Window Options", "ColourHTML"), "False");
    EXPECT_EQ(doc->formats()->formatAt(0).color, QColor(Qt::red));

    // A second window takes its entry from the stored setting, so it starts unchecked.
    frmFolvarin* second = start();
    EXPECT_FALSE(action(second, "menuColourHtml")->isChecked());
}

TEST_F(FolvarColouring, TheEditorFollowsThePaletteUntilABackgroundIsChosen) {
    const QByteArray text = "<b>x</b>\r\n";
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    type(doc, text);
    // Scintilla packs a colour with red in the lowest byte, then green, then blue, so the parts
    // are taken out in that order.
    const auto back = [&] {
        const long v = doc->txtInput->SendScintilla(
            QsciScintillaBase::SCI_STYLEGETBACK,
            static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT));
        return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
    };
    // Builds the value the indicator should hold: the colour in Scintilla's byte order plus the
    // bit that marks the value as a colour.
    const auto tagColour = [](bool dark) {
        const QColor c = HtmlColouring::colour(HtmlColouring::Kind::Tag, dark);
        return long(c.red() | (c.green() << 8) | (c.blue() << 16) |
                    QsciScintillaBase::SC_INDICVALUEBIT);
    };
    const QPalette light = w->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));

    w->setPalette(dark);
    settle();
    EXPECT_EQ(back(), QColor(0x2a, 0x2a, 0x2a));
    EXPECT_EQ(doc->formats()->background(), QColor(0x2a, 0x2a, 0x2a));
    // Text without a colour of its own takes the palette's.
    EXPECT_EQ(doc->formats()->formatAt(text.indexOf("x")).color, QColor(0xe0, 0xe0, 0xe0));
    EXPECT_EQ(colourAt(doc, 0), tagColour(true));
    w->setPalette(light);
    settle();
    EXPECT_EQ(back(), light.color(QPalette::Base));
    EXPECT_EQ(doc->formats()->formatAt(text.indexOf("x")).color, light.color(QPalette::Text));
    EXPECT_EQ(colourAt(doc, 0), tagColour(false));

    // A chosen background stays whatever the palette; the text is then black or white on it.
    script.color(Qt::black);
    trigger(w, "mnuBackground");
    // Both palettes are tried after black was chosen. Ending on the light one matters: the tags
    // must still have their dark-background colour, so it follows the real background and not the
    // palette.
    w->setPalette(dark);
    settle();
    w->setPalette(light);
    settle();
    EXPECT_EQ(back(), QColor(Qt::black));
    EXPECT_EQ(doc->formats()->formatAt(text.indexOf("x")).color, QColor(Qt::white));
    EXPECT_EQ(colourAt(doc, 0), tagColour(true));
    EXPECT_EQ(doc->txtInput->bytes(), text);
}
