/*
 * Follows one page through the browser preview: opened from disk, edited, previewed, saved, edited
 * again and closed. The recorder stands in for the browser, so the address the menu entry opens is
 * kept and then fetched over HTTP by the test itself. All later steps reuse that first address, so
 * their order matters: the last one expects it to go unanswered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "preview_server.h"
#include "support/vanto_fixture.h"
#include "testing/http_probe.h"

TEST(VantoBrowserPreview, ShowsTheUnsavedTextAndReloadsAfterASave) {
    httpprobe::RecordedOpens recorded;
    std::vector<QUrl>& opened = recorded.urls;
    VantoFixture f;
    const QString page = f.dir.path("page.htm");
    EXPECT_TRUE(textfiles::writeWhole(page, "<html><body>saved</body></html>", false));
    EXPECT_TRUE(textfiles::writeWhole(f.dir.path("pic.gif"), "GIF89a", false));
    Documents& docs = f.w->documents();
    ChildForm* form = docs.createWindow();
    ASSERT_TRUE(docs.LoadLocalDocument(page, form).ok);
    // Offset 12 is just behind "<html><body>" (6 + 6 bytes), so the typed paragraph lands in front
    // of "saved".
    form->textbox->setCaretPos(12);
    form->textbox->replaceSelectionBytes("<p>typed</p>");

    auto* entry = f.w->findChild<QAction*>(QStringLiteral("menuPreviewBrowser"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Preview in &Browser");
    entry->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), "127.0.0.1");
    const httpprobe::Reply r = httpprobe::get(opened[0]);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.startsWith("<html><body><p>typed</p>saved<script>")) << r.body.constData();
    QUrl pic = opened[0];
    // Sections 0 to 1 are the empty piece before the leading slash and the first path element, so
    // "/x/page.htm" gives "/x" and the picture is asked for beside the page.
    pic.setPath(opened[0].path().section('/', 0, 1) + "/pic.gif");
    EXPECT_EQ(httpprobe::get(pic).body, "GIF89a");

    httpprobe::EventStream events;
    // The stream has to be open before the save, or the reload event could pass unheard.
    ASSERT_TRUE(events.open(opened[0]));
    ScriptedPrompts quiet;
    f.w->findChild<QAction*>(QStringLiteral("menuSave"))->trigger();
    EXPECT_TRUE(form->document().isSaved());
    EXPECT_EQ(textfiles::readWhole(page).value_or(""),
              "<html><body><p>typed</p>saved</body></html>\r\n");
    EXPECT_TRUE(events.waitUntil("event: reload"));

    // Reloading a moment after typing stops is a menu choice, off at first and kept.
    auto* typing = f.w->findChild<QAction*>(QStringLiteral("menuPreviewTyping"));
    ASSERT_NE(typing, nullptr);
    EXPECT_FALSE(typing->isChecked());
    typing->trigger();
    EXPECT_TRUE(
        textfiles::readChoice(f.dir.path("options.zvn"), "Reload Preview After Typing", false));
    httpprobe::EventStream afterTyping;
    ASSERT_TRUE(afterTyping.open(opened[0]));
    form->textbox->replaceSelectionBytes("x");
    EXPECT_TRUE(afterTyping.waitUntil("event: reload"));
    // Marked saved so that the close below has nothing to ask about.
    form->document().markSaved();

    // Closing the document stops the server.
    QMdiSubWindow* sub = docs.subWindowOf(form);
    ASSERT_TRUE(sub->close());
    // Closing only schedules the deletion; it is carried out here, before the address is tried
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(httpprobe::get(opened[0]).status, 0);
}
