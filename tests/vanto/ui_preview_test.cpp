/*
 * Ticks a document window's preview box against a local HTTP peer and follows the result: the
 * question for an address, the save, the retrieval, the shown page and the status panel. Ticking
 * returns while the retrieval is still under way, so a signal spy is set up before the tick and
 * waited on after it. A stored address skips the question, which the failure tests use to go
 * straight to the retrieval.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "support/net_peer.h"
#include "support/vanto_fixture.h"
#include "web_preview.h"

TEST(VantoPreview, AsksForTheAddressSavesAndShowsThePage) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    http.put("page.htm", "<html><body><p>Hello preview</p></body></html>");
    VantoFixture f;
    const QString path = f.dir.path("page.htm");
    EXPECT_TRUE(textfiles::writeWhole(path, "<p>draft</p>", false));
    ChildForm* w = f.w->documents().createWindow();
    f.w->documents().LoadLocalDocument(path, w);
    // The insertion goes in at the start and leaves the document unsaved, which gives the preview
    // something to save: draft becomes "new <p>draft</p>" on disk.
    w->textbox->insert("new ");
    ASSERT_FALSE(w->document().isSaved());

    ScriptedPrompts script;
    script.input(http.url("/page.htm"));
    QSignalSpy ended(w->preview(), &WebPreview::retrievalEnded);
    QStringList panels;
    // Collects what the panel shows at each progress step, not the text carried by the signal.
    QObject::connect(w->preview(), &WebPreview::progressText,
                     [&](const QString&) { panels << w->panel(1); });
    w->previewBox()->setChecked(true);
    EXPECT_EQ(script.shown()[0].text,
              "Please type the URL for this document. Vantrel will save the document if "
              "necessary and then display it in a Web Preview window.");
    EXPECT_EQ(script.shown()[0].title, "Enter URL");
    EXPECT_EQ(script.shown()[0].defaultAnswer, "http://");
    EXPECT_TRUE(w->document().isSaved());
    EXPECT_EQ(textfiles::readWhole(path).value(), "new <p>draft</p>\r\n");
    // The retrieval has not finished when the tick returns, so this first text can still be seen.
    EXPECT_EQ(w->panel(1), "Getting Document...");
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(panels, QStringList({"Parsing...", "Creating Layout..."}));
    EXPECT_EQ(w->panel(1), "Finished getting document");
    EXPECT_TRUE(w->preview()->toPlainText().contains("Hello preview"));
    EXPECT_TRUE(w->textbox->isHidden());
    // The finished text is passing; the panel goes back to the document's location within three
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w->panel(1), QString("Local Drive (C)"), 3000);
    EXPECT_EQ(w->document().previewUrl(), http.url("/page.htm"));

    // Cleared: the text again. Ticked again: the stored address, no question.
    w->previewBox()->setChecked(false);
    EXPECT_FALSE(w->textbox->isHidden());
    w->previewBox()->setChecked(true);
    ASSERT_TRUE(ended.wait(10000));
    // The count is still one from the first tick, so the second asked nothing.
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST(VantoPreview, EmptyAnswerAndServerError) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    ScriptedPrompts script;
    script.input("");
    w->previewBox()->setChecked(true);
    // Giving no address leaves the box ticked but the text in view, and stores nothing.
    EXPECT_TRUE(w->previewBox()->isChecked());
    EXPECT_FALSE(w->textbox->isHidden());
    EXPECT_TRUE(w->document().previewUrl().isEmpty());

    // The box is still ticked, and ticking it again would change nothing and emit no signal, so it
    // is cleared first.
    w->previewBox()->setChecked(false);
    w->document().setPreviewUrl(http.url("/missing.htm"));
    script.message();
    QSignalSpy failed(w->preview(), &WebPreview::failed);
    w->previewBox()->setChecked(true);
    ASSERT_TRUE(failed.wait(10000));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("There has been an error.\r\n\r\n"));
    // Being longer than the fixed opening means that a reason follows it.
    EXPECT_GT(script.messages()[0].size(), QString("There has been an error.\r\n\r\n").size());
}

TEST(VantoPreview, AServerThatStopsSendingEndsWithAnError) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    // Half a second is well below the ten seconds waited, so the stall limit ends the retrieval
    // before the test gives up.
    w->preview()->setStallTimeout(500);
    w->document().setPreviewUrl(http.url("/stall"));
    ScriptedPrompts script;
    script.message();
    QSignalSpy failed(w->preview(), &WebPreview::failed);
    w->previewBox()->setChecked(true);
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(script.messages()[0].startsWith("There has been an error.\r\n\r\n"));
    EXPECT_FALSE(w->preview()->busy());
}

TEST(VantoPreview, APageThatNeverEndsStopsAtTheCapWithAMessage) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    // 1 << 20 is 1,048,576 bytes, which the message words as 1 MB. Changing the cap means changing
    // the expected text too.
    w->preview()->setMaxBytes(1 << 20);
    w->document().setPreviewUrl(http.url("/endless"));
    ScriptedPrompts script;
    script.message();
    QSignalSpy failed(w->preview(), &WebPreview::failed);
    w->previewBox()->setChecked(true);
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_TRUE(script.messages()[0].contains("larger than 1 MB"))
        << script.messages()[0].toStdString();
    EXPECT_FALSE(w->preview()->busy());
}
