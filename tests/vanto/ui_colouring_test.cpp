/*
 * Checks the HTML colouring switch by asking the edit box for the colouring's indicator at the
 * first byte of a page. The page is loaded with colouring on, switched off while open, then loaded
 * again in a second main window over the same working directory, which must come up with the
 * choice made in the first. Colouring must leave the bytes and the saved state alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "html_colouring.h"
#include "support/vanto_fixture.h"

namespace {
// The indicator's value at a byte position is 0 where it is not set.
bool coloured(ChildForm* form, qint64 pos) {
    return form->textbox->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                        0UL + HtmlColouring::kIndicator,
                                        static_cast<long>(pos)) != 0;
}
// Lets queued work run before the colours are looked at; several rounds, as one event may queue
// another.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
}  // namespace

TEST(VantoColouring, MenuEntrySwitchesOpenDocumentsAndIsRemembered) {
    VantoFixture f;
    const QString page = f.dir.path("page.htm");
    const QByteArray text = "<p class=\"a\">text &amp; more</p>\r\n";
    EXPECT_TRUE(textfiles::writeWhole(page, text, false));
    auto* entry = f.w->findChild<QAction*>(QStringLiteral("menuColourHtml"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Colour HTML");
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_TRUE(entry->isChecked());

    Documents& docs = f.w->documents();
    ChildForm* form = docs.createWindow();
    ASSERT_TRUE(docs.LoadLocalDocument(page, form).ok);
    settle();
    EXPECT_TRUE(coloured(form, 0));
    EXPECT_TRUE(form->document().isSaved());
    EXPECT_EQ(form->textbox->bytes(), text);

    entry->trigger();
    settle();
    EXPECT_FALSE(coloured(form, 0));
    EXPECT_TRUE(form->document().isSaved());
    EXPECT_FALSE(form->textbox->hasStyleMemory());

    // A new start over the same working files keeps the choice.
    f.w.reset();
    // The first window is destroyed before the second is made, so the choice can only come from
    // the working files.
    ScriptedPrompts quiet;
    f.w = std::make_unique<MainWindow>(f.dir);
    f.w->startUp();
    f.w->show();
    entry = f.w->findChild<QAction*>(QStringLiteral("menuColourHtml"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    ChildForm* again = f.w->documents().createWindow();
    ASSERT_TRUE(f.w->documents().LoadLocalDocument(page, again).ok);
    settle();
    EXPECT_FALSE(coloured(again, 0));
    // Switching back on must colour a document that is already open, not just later ones.
    entry->trigger();
    settle();
    EXPECT_TRUE(coloured(again, 0));
    EXPECT_TRUE(readColourChoice(f.dir.path("options.zvn")));
}
