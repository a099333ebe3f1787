// The tag commands inside the running main window: menus, buttons and dialogs on real
// documents.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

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
#include "tag_commands.h"

namespace {

// Drives the tag commands through a running main window and compares the bytes that end up in its
// documents. Tests start the window, open a document with a known selection, press buttons or
// trigger menu entries by object name, and read the text back with the caret marked. Dialogs are
// found as children of the window and filled in through their own controls. Closed dialogs are
// deleted only when posted events are delivered, so flushDeletes has to run before a test can
// check that one is gone.
class TagsWindow : public FolvarTest {
  protected:
    // A new document holding text with [from, from + length) selected.
    static frmTemplate* document(frmFolvarin* w, const QByteArray& text, int from, int length) {
        frmTemplate* doc = w->newDocument();
        // The text goes in first, because the selection offsets refer to it.
        doc->txtInput->setBytes(text);
        doc->txtInput->selectBytes(from, length);
        return doc;
    }
    static void click(frmFolvarin* w, const char* button) {
        // Looks for the common base class, so the name may belong to a push button or another kind
        // of button.
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(button));
        // Leaves this helper only; the calling test carries on and fails at its next check.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static QByteArray withCaret(const frmTemplate* doc) {
        QByteArray t = doc->txtInput->bytes();
        t.insert(doc->txtInput->caretPos(), '|');
        return t;
    }
    static void flushDeletes() {
        // No event loop runs between the steps of a test, so deletions put off with deleteLater
        // would stay pending. A null receiver means the events of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TagsWindow, TagsMenuSitsBetweenEditAndDocument) {
    frmFolvarin* w = start();
    QStringList bar;
    for (QAction* a : w->menuBar()->actions()) bar << a->text();
    const qsizetype tags = bar.indexOf("&Tags");
    // indexOf gives -1 for a missing menu, and this stops the test before that is used as an
    // index. Position 0 is refused too, as another menu must come first.
    ASSERT_GE(tags, 1);
    EXPECT_EQ(bar[tags + 1], "&Document");
    QStringList subs;
    for (QAction* a : w->tagsMenu()->actions()) subs << a->objectName();
    EXPECT_EQ(subs, (QStringList{"mnuLists", "mnuFontOpt", "mnuParagraph", "mnuCharacters",
                                 "mnuTableOps", "mnuOther", "mnuIE"}));
}

TEST_F(TagsWindow, DocumentMenuOrder) {
    frmFolvarin* w = start();
    QStringList names, captions;
    for (QAction* a : w->documentMenu()->actions()) {
        names << (a->isSeparator() ? "-" : a->objectName());
        if (!a->isSeparator()) captions << a->text();
    }
    EXPECT_EQ(names, (QStringList{"mnuBody", "mnuForm", "mnuTable", "mnuFrames", "-", "mnuDefault",
                                  "-", "mnuConversions"}));
    // Separators are left out of the captions, so the first four belong to the first four names.
    EXPECT_EQ(captions.mid(0, 4), (QStringList{"&Body", "For&m", "&Table", "&Frames"}));
}

TEST_F(TagsWindow, ButtonsAndMenuEntriesInsertIntoTheActiveDocument) {
    frmFolvarin* w = start();
    frmTemplate* doc = document(w, "abWcd", 2, 1);
    click(w, "cmdBold");
    EXPECT_EQ(withCaret(doc), QByteArray("ab<B>W|</B>cd"));
    trigger(w, "mnuUnordered");
    // The first insertion left the caret between W and the closing tag with nothing selected, so
    // the list lands inside the bold text and does not enclose W.
    EXPECT_EQ(withCaret(doc), QByteArray("ab<B>W<UL>\r\n<LI>|\r\n</UL></B>cd"));
    // Inserted markup counts as a change, so closing asks before it is lost.
    EXPECT_EQ(doc->Tag, "True");
}

TEST_F(TagsWindow, LowerCaseTagsTick) {
    frmFolvarin* w = start();
    frmTemplate* doc = document(w, "WORD", 0, 4);
    trigger(w, "mnuLowerCase");
    ASSERT_TRUE(w->lowerCaseTags());
    click(w, "cmdH1");
    EXPECT_EQ(withCaret(doc), QByteArray("<h1>WORD|</h1>"));
}

// The two commands with a question ask it before it matters whether a document is open. The bold
// button asks nothing, so two prompts are shown in all.
TEST_F(TagsWindow, NoDocumentStillAsksThenInsertsNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    script.input("here").input("40");
    click(w, "cmdAnchor");
    trigger(w, "mnuH");
    click(w, "cmdBold");
    EXPECT_EQ(script.shown().size(), 2u);
    InsertTags(*w, "<B>", "</B>");
    // The insertions did not create a document to write into.
    EXPECT_EQ(w->activeDocument(), nullptr);
}

TEST_F(TagsWindow, EachDialogOpensOnceFromItsButtonOrEntry) {
    frmFolvarin* w = start();
    // The first argument is a null pointer that only carries the dialog type for D and is not
    // dereferenced. Of button and entry one is null, depending on how the dialog is opened.
    auto once = [&](auto* dummy, const char* button, const char* entry) {
        using D = std::remove_pointer_t<decltype(dummy)>;
        SCOPED_TRACE(button ? button : entry);
        // The second round must bring back the dialog that is already open, which is why exactly
        // one is found below.
        for (int i = 0; i < 2; ++i) {
            if (button) click(w, button);
            if (entry) trigger(w, entry);
        }
        const auto open = w->findChildren<D*>();
        ASSERT_EQ(open.size(), 1);
        EXPECT_TRUE(open[0]->isVisible());
        open[0]->close();
        // Closing only schedules the deletion, so the search that follows would still find the
        // dialog without this.
        flushDeletes();
        EXPECT_TRUE(w->findChildren<D*>().isEmpty());
    };
    once((frmHRInput*)nullptr, "cmdHR", nullptr);
    once((frmFont*)nullptr, "cmdFontOption", nullptr);
    once((frmLinks*)nullptr, "SScmdLink", nullptr);
    once((frmGraphicLink*)nullptr, "SScmdImage", nullptr);
    once((frmEmbed*)nullptr, "cmdEmbed", nullptr);
    once((frmBody*)nullptr, nullptr, "mnuBody");
    once((frmForm*)nullptr, nullptr, "mnuForm");
    once((frmTable*)nullptr, nullptr, "mnuTable");
    once((frmFrame*)nullptr, nullptr, "mnuFrames");
}

// The dialog stays open while the user switches documents. It is opened over the first one, but
// the target is determined when OK is clicked.
TEST_F(TagsWindow, ModelessDialogInsertsIntoTheDocumentActiveAtOk) {
    frmFolvarin* w = start();
    frmTemplate* first = document(w, "one", 3, 0);
    click(w, "SScmdLink");
    auto* link = w->findChild<frmLinks*>();
    ASSERT_NE(link, nullptr);
    // Opening this document makes it the active one. Its whole text is selected and so becomes the
    // text of the link.
    frmTemplate* second = document(w, "two", 0, 3);
    ASSERT_EQ(w->activeDocument(), second);
    link->txtURL->setText("b.htm");
    link->cmdOK->click();
    EXPECT_EQ(first->txtInput->bytes(), QByteArray("one"));
    EXPECT_EQ(withCaret(second), QByteArray("<A HREF=\"b.htm\">two|</A>"));
    flushDeletes();
}

// Builds one page with four dialogs in turn. They insert at the caret of the same document, so the
// order of the steps is the order of the tags in the result.
TEST_F(TagsWindow, BuildAPageWithFramesBodyTableAndForm) {
    frmFolvarin* w = start();
    frmTemplate* doc = document(w, "", 0, 0);

    trigger(w, "mnuFrames");
    auto* frames = w->findChild<frmFrame*>();
    ASSERT_NE(frames, nullptr);
    // Picks the kind of tag first; cmdInsertTag then writes it from the fields filled in.
    frames->cmdFrameSet->click();
    frames->txtCols->setText("30%,*");
    frames->cmdInsertTag->click();
    frames->cmdFrame->click();
    frames->txtSrc->setText("menu.htm");
    frames->txtName->setText("menu");
    frames->cmdInsertTag->click();
    // The name is not set again, and the expected second frame has no NAME, so "menu" must not
    // carry over from the first.
    frames->txtSrc->setText("main.htm");
    frames->cmdInsertTag->click();
    frames->cmdFinished->click();
    // Puts the caret behind the closing FRAMESET tag, so that what follows does not end up inside
    // the frame set.
    doc->txtInput->setCaretPos(doc->txtInput->byteLength());
    doc->txtInput->replaceSelectionBytes("\r\n");

    trigger(w, "mnuBody");
    auto* body = w->findChild<frmBody*>();
    ASSERT_NE(body, nullptr);
    body->txtText->setText("#000000");
    body->cmdOK->click();
    doc->txtInput->replaceSelectionBytes("\r\n");

    trigger(w, "mnuTable");
    auto* table = w->findChild<frmTable*>();
    ASSERT_NE(table, nullptr);
    table->txtRows->setText("1");
    // Selects row 0, column 1 before the text is typed, so "x" goes into the second cell and the
    // first stays empty: "<TD></TD><TD>x</TD>".
    table->Grid1->setCurrentCell(0, 1);
    table->txtTable->setText("x");
    table->cmdOk->click();
    // The table is already in the document and stays there; Cancel does not take it back.
    table->cmdCancel->click();
    doc->txtInput->replaceSelectionBytes("\r\n");

    trigger(w, "mnuForm");
    auto* form = w->findChild<frmForm*>();
    ASSERT_NE(form, nullptr);
    {
        // The script covers just the one question, whose answer becomes the ACTION of the form.
        ScriptedPrompts script;
        script.input("/cgi-bin/mail");
        form->ssAnyForm->click();
    }
    form->ssText->click();
    form->txtName->setText("who");
    form->ssOK->click();
    // No name is given for this one, and the expected tag has none, so "who" must stay with the
    // text field.
    form->ssSubmit->click();
    form->ssOK->click();
    form->ssCancel->click();
    flushDeletes();

    EXPECT_EQ(doc->txtInput->bytes(),
              QByteArray("<FRAMESET COLS=\"30%,*\">\r\n"
                         "<FRAME SRC=\"menu.htm\" NAME=\"menu\">\r\n"
                         "<FRAME SRC=\"main.htm\">\r\n"
                         "</FRAMESET>\r\n"
                         "<BODY TEXT=\"#000000\">\r\n"
                         "<TABLE>\r\n<TR><TD></TD><TD>x</TD></TR>\r\n</TABLE>\r\n"
                         "<FORM METHOD=POST ACTION=\"/cgi-bin/mail\">\r\n"
                         "<INPUT TYPE=\"TEXT\" NAME=\"who\"><INPUT TYPE=\"SUBMIT\"></FORM>"));
}

}  // namespace
