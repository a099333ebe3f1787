/*
 * Runs the browser preview end to end. The test opens a page, types into it without saving, and
 * fetches the recorded preview address over HTTP, so the served text can be compared with the
 * edit. It then listens for reload events, and each stream has to be open before the save or
 * keystroke meant to trigger one.
 */
#include <preview_server.h>
#include <testing/http_probe.h>

#include "folvar_fixture.h"

class FolvarBrowserPreview : public FolvarTest {};

TEST_F(FolvarBrowserPreview, ShowsTheUnsavedTextAndReloadsAfterASave) {
    httpprobe::RecordedOpens recorded;
    std::vector<QUrl>& opened = recorded.urls;
    put(file("page.htm"), "<body>saved</body>");
    put(file("style.css"), "p { color: red }");
    frmFolvarin* w = start();
    ScriptedPrompts script;
    script.openFile(file("page.htm"));
    trigger(w, "mnuOpen");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    // "<body>" is six bytes, so the typed paragraph lands right after the opening tag.
    doc->txtInput->setCaretPos(6);
    type(doc, "<p>typed</p>");
    trigger(w, "menuPreviewBrowser");
    ASSERT_EQ(opened.size(), 1u);
    const httpprobe::Reply r = httpprobe::get(opened[0]);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.startsWith("<body><p>typed</p>saved<script>")) << r.body.constData();
    QUrl css = opened[0];
    // The section keeps the empty part before the first slash and the first path segment, so
    // "/abc/page.htm" would give "/abc".
    css.setPath(opened[0].path().section('/', 0, 1) + "/style.css");
    const httpprobe::Reply style = httpprobe::get(css);
    EXPECT_EQ(style.body, "p { color: red }");
    EXPECT_EQ(style.header("Content-Type"), "text/css");

    httpprobe::EventStream events;
    ASSERT_TRUE(events.open(opened[0]));
    trigger(w, "mnuSave");
    EXPECT_EQ(contents(file("page.htm")).left(24), "<body><p>typed</p>saved<");
    EXPECT_TRUE(events.waitUntil("event: reload"));

    // Reloading a moment after typing stops is a menu choice, off at first and kept.
    auto* typing = w->findChild<QAction*>(QStringLiteral("menuPreviewTyping"));
    ASSERT_NE(typing, nullptr);
    EXPECT_FALSE(typing->isChecked());
    typing->trigger();
    EXPECT_EQ(stored("Window Options", "PreviewTyping"), "True");
    httpprobe::EventStream afterTyping;
    ASSERT_TRUE(afterTyping.open(opened[0]));
    type(doc, "x");
    EXPECT_TRUE(afterTyping.waitUntil("event: reload"));
}
