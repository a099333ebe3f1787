/*
 * Checks that automatic HTML colouring gives way to colours set through the document's formats,
 * and that the menu choice survives into a newly started window. Colouring is read back as an
 * indicator value at a byte position, where 0 means uncoloured, and only after pending events have
 * run.
 */
#include <html_colouring.h>

#include "folvar_fixture.h"

namespace {
long colourAt(frmTemplate* doc, qint64 pos) {
    return doc->txtInput->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                        0UL + HtmlColouring::kIndicator, static_cast<long>(pos));
}
// One round may post events for the next, so a single processEvents call could return too early.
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
    // "<b>bold</b>" is 3 + 4 + 4 = 11 bytes, so positions 0 to 10 must have lost the colouring.
    for (qint64 pos = 0; pos < 11; ++pos) EXPECT_EQ(colourAt(doc, pos), 0) << pos;
    EXPECT_EQ(doc->formats()->formatAt(0).color, QColor(Qt::red));
    EXPECT_NE(colourAt(doc, text.indexOf("<i>")), 0);
    EXPECT_EQ(doc->txtInput->bytes(), text);

    entry->trigger();
    settle();
    EXPECT_EQ(colourAt(doc, text.indexOf("<i>")), 0);
    EXPECT_EQ(stored("Window Options", "ColourHTML"), "False");
    EXPECT_EQ(doc->formats()->formatAt(0).color, QColor(Qt::red));

    frmFolvarin* second = start();
    EXPECT_FALSE(action(second, "menuColourHtml")->isChecked());
}
