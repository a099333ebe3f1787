// Recent documents on a remote drive open again through that drive, against the FTP peer.
#include <QMenu>
#include <QPushButton>

#include "support/opendlg_fixture.h"

// The document is first opened through the dialog, which fills the recent list, then closed and
// opened again from the menu alone.
TEST(RecentRemote, ARemoteDocumentOpensAgainThroughItsDrive) {
    OpenDlgFixture f;
    ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
    f.peer.put("pub/sub/inner.htm", "inner\r\npage");
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        f.chooseSite();
        f.enter("sub");
        f.select("inner.htm");
        f.open().okButton()->click();
        return d.result();
    });
    f.w.actions().open->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.windows().size(), 1);
    ASSERT_FALSE(f.w.recentDocuments().isEmpty());
    const windowmemory::DocumentPlace recent = f.w.recentDocuments().first();
    EXPECT_EQ(recent.host, f.peer.server->address());
    EXPECT_EQ(recent.user, "user");
    EXPECT_EQ(recent.directory, "/pub/sub");
    EXPECT_EQ(recent.file, "inner.htm");
    EXPECT_EQ(f.w.recentMenu()->actions()[0]->text(),
              "&1 user@" + f.peer.server->address() + ":/pub/sub/inner.htm");

    // Another run, with the dialog never opened: the entry logs on as the drive does.
    f.peer.put("pub/sub/inner.htm", "changed on the server");
    ASSERT_TRUE(f.w.documents().subWindowOf(f.windows()[0])->close());
    // Carries out a pending deleteLater() at once; the closed window must be gone before exactly
    // one is counted again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit f.w.session().driveTableChanged();  // the dialog goes
    f.w.recentMenu()->actions()[0]->trigger();
    // No answers are queued for this part, so a password question or an error would be a failure.
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    ASSERT_EQ(f.windows().size(), 1);
    ChildForm* doc = f.windows()[0];
    EXPECT_EQ(doc->textbox->bytes(), "changed on the server");
    // The caption names the drive by its letter, while the location keeps the server's directory
    // and the user.
    EXPECT_EQ(doc->caption(), "E:/pub/sub/inner.htm");
    EXPECT_EQ(doc->document().location().directory, "/pub/sub");
    EXPECT_EQ(doc->document().location().user, "user");
}
