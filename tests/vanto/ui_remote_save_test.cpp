/*
 * Saves documents whose location is a directory on an FTP server and checks what reaches the
 * server, the document and the screen. Each test points the key path into a temporary directory,
 * starts a peer process on a temporary root, opens a main window and gives it one changed document
 * through remoteDocument(). It then runs SaveActiveDocument() and reads the result back from the
 * peer's root directory and command log. Prompts have to be scripted before the step that raises
 * them, so they are queued before the save or inside a handler that runs during it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "ftp.h"
#include "password_store.h"
#include "revisions.h"
#include "saving.h"
#include "support/net_peer.h"
#include "support/vanto_fixture.h"
#include "transfers.h"

namespace {

// The members are destroyed in reverse order, so the server object goes before the directory it
// serves. The log sits beside pub, not inside it. Extra arguments are appended to the command line
// and select the peer's misbehaviour.
struct SavePeer {
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;
    explicit SavePeer(const QStringList& extra = {}) {
        QDir(root.path()).mkpath("pub");
        server = std::make_unique<PeerServer>(
            "ftp_save_peer.py",
            QStringList{"--root", root.path(), "--log", root.filePath("log")} + extra);
    }
    QByteArray get(const QString& rel) const {
        return textfiles::readWhole(root.filePath(rel)).value_or("<none>");
    }
    QString log() const { return QString::fromLocal8Bit(get("log")); }
};

// A document recorded as coming from /pub on the peer.
ChildForm* remoteDocument(VantoFixture& f, const SavePeer& peer, const QString& name,
                          const QByteArray& text) {
    ChildForm* w = f.w->documents().newDocument();
    w->textbox->setBytes(text);
    // Marked as changed so that a true isSaved() later must come from the save under test.
    w->document().markChanged();
    w->document().setLocation(DocumentLocation::remote(peer.server->address(), "user",
                                                       ProtectPassword("secret"), "/pub", name));
    f.w->documents().setLocation(w, name);
    w->setCaption("F:/pub/" + name);
    return w;
}

// The destructor body runs before dir is destroyed, so the key path is reset while the directory
// still exists. Declare it first in a test: it then outlives the window and covers the
// ProtectPassword() call in remoteDocument().
struct KeyInTemp {
    QTemporaryDir dir;
    KeyInTemp() { passwordstore::setKeyPath(dir.filePath("key")); }
    ~KeyInTemp() { passwordstore::setKeyPath({}); }
};

}  // namespace

TEST(VantoRemoteSave, UploadsThroughATemporaryNameInTextMode) {
    KeyInTemp key;
    SavePeer peer;
    ASSERT_TRUE(peer.server->started());
    EXPECT_TRUE(textfiles::writeWhole(peer.root.filePath("pub/Contact.htm"), "old", false));
    VantoFixture f;
    // An exact-bytes transfer ran before on the same kept log-on.
    QTemporaryDir before;
    // The log-on is left in the transfer's own mode, so the save has to ask for text mode itself
    // and can't rely on a fresh connection.
    ASSERT_TRUE(f.w->transfers()
                    .drive(peer.server->address(), "user", "secret")
                    .download("/pub", "Contact.htm", before.filePath("Contact.htm"), false)
                    .ok());
    ChildForm* w = remoteDocument(f, peer, "Contact.htm", "line 1\nline 2");
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved());
    // Text mode: the server keeps text with its own line ends.
    EXPECT_EQ(peer.get("pub/Contact.htm"), "line 1\nline 2\n");
    // The upload goes to the .vanto-part name and the rename to Contact.htm uses that name up, so
    // none may be left behind.
    EXPECT_FALSE(QFile::exists(peer.root.filePath("pub/Contact.htm.vanto-part")));
    EXPECT_TRUE(peer.log().contains("TYPE A"));
    EXPECT_TRUE(peer.log().contains("RNTO Contact.htm"));
    // Revisions have to be waited for before they are counted. The pattern counts files whose
    // names start with a digit.
    WaitForRevisions();
    EXPECT_EQ(QDir(f.dir.path("revision")).entryList({"[0-9]*"}, QDir::Files).size(), 1);
    EXPECT_TRUE(f.w->isEnabled());
    EXPECT_EQ(w->panel(1), "No Location");
}

TEST(VantoRemoteSave, ABrokenUploadLeavesTheOldPageWhole) {
    KeyInTemp key;
    SavePeer peer({"--drop-stor-after", "65536"});
    ASSERT_TRUE(peer.server->started());
    EXPECT_TRUE(textfiles::writeWhole(peer.root.filePath("pub/page.htm"), "the old page", false));
    VantoFixture f;
    f.w->transfers().setStallTimeout(5000);
    // 1 << 20 is 1,048,576 bytes, sixteen times the 65,536 after which the peer drops the
    // connection, so the upload is cut well before its end.
    ChildForm* w = remoteDocument(f, peer, "page.htm", QByteArray(1 << 20, 'n'));
    ScriptedPrompts script;
    script.message().message();  // the component's Error event, then the save's report
    f.w->saving().SaveActiveDocument();
    EXPECT_EQ(peer.get("pub/page.htm"), "the old page") << peer.log().toStdString();
    // Fatal on purpose, because the next lines index both messages.
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[1].startsWith("There was a problem saving the file.\r\n\r\n"));
    EXPECT_TRUE(script.messages()[1].contains(script.messages()[0]));
    EXPECT_FALSE(w->document().isSaved());
    // Without the wait, a revision written late would go unnoticed and the empty listing would
    // prove nothing.
    WaitForRevisions();
    EXPECT_TRUE(QDir(f.dir.path("revision")).entryList({"[0-9]*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(f.w->isEnabled());
}

// When the peer can't rename, the save falls back to writing the final name and must also clear
// away its temporary file.
TEST(VantoRemoteSave, ServerWithoutRenameGetsThePageDirectly) {
    KeyInTemp key;
    SavePeer peer({"--no-rename"});
    ASSERT_TRUE(peer.server->started());
    VantoFixture f;
    ChildForm* w = remoteDocument(f, peer, "page.htm", "new");
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved());
    EXPECT_EQ(peer.get("pub/page.htm"), "new\n");
    EXPECT_FALSE(QFile::exists(peer.root.filePath("pub/page.htm.vanto-part")));
}

TEST(VantoRemoteSave, RefusedLogonIsReportedAndNothingIsSaved) {
    KeyInTemp key;
    SavePeer peer;
    ASSERT_TRUE(peer.server->started());
    VantoFixture f;
    ChildForm* w = remoteDocument(f, peer, "page.htm", "new");
    // Only the password of this copy is changed. Host, directory and name stay valid, which leaves
    // the log-on as the step that fails.
    DocumentLocation wrong = w->document().location();
    wrong.password = ProtectPassword("wrong");
    w->document().setLocation(wrong);
    ScriptedPrompts script;
    script.message();
    f.w->saving().SaveActiveDocument();
    EXPECT_FALSE(w->document().isSaved());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("Error Code: "));
    EXPECT_FALSE(QFile::exists(peer.root.filePath("pub/page.htm")));
}

TEST(VantoRemoteSave, NoExitWhileATransferRuns) {
    KeyInTemp key;
    SavePeer peer;
    ASSERT_TRUE(peer.server->started());
    VantoFixture f;
    remoteDocument(f, peer, "page.htm", QByteArray(8 << 20, 'x'));
    ScriptedPrompts script;
    // Stays false if no transfer ever starts, so the test can't pass without the handler having
    // run.
    bool refused = false;
    // Ask the window to close while the upload is under way.
    QObject::connect(&f.w->transfers(), &Transfers::transferStarted, f.w.get(), [&] {
        script.message();
        refused = !f.w->close();
    });
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(refused);
    EXPECT_EQ(script.messages().value(0),
              "A transfer is still running. Please wait until it has ended, then exit again.");
    // The refused close must not disturb the upload: the document is still open and ends up saved.
    EXPECT_TRUE(f.w->documents().active()->document().isSaved());
}

TEST(VantoRemoteSave, ASecondSaveWhileTheFirstRunsIsRefusedWithAWord) {
    KeyInTemp key;
    SavePeer peer;
    ASSERT_TRUE(peer.server->started());
    VantoFixture f;
    ChildForm* w = remoteDocument(f, peer, "page.htm", QByteArray(8 << 20, 'x'));
    ScriptedPrompts script;
    QObject::connect(&f.w->transfers(), &Transfers::transferStarted, f.w.get(), [&] {
        // The nested save runs once. After its refusal has been shown, a further transferStarted
        // neither queues a message nor saves again.
        if (!script.shown().empty()) return;
        script.message();
        f.w->saving().SaveActiveDocument();
    });
    f.w->saving().SaveActiveDocument();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], "page.htm is still being saved to " + peer.server->address() +
                                        ". Please wait until that save has ended, then save "
                                        "again.");
    EXPECT_TRUE(w->document().isSaved());
    // 8 << 20 is 8,388,608 bytes of text without a line end, and the save adds one, which makes
    // 8,388,609.
    EXPECT_EQ(peer.get("pub/page.htm").size(), (8 << 20) + 1);
    // A single STOR shows that the refused save sent nothing, not even under the temporary name.
    EXPECT_EQ(peer.log().count("STOR "), 1);
}

// The expansion's own $R$ moves the FTP component to another directory and logs it off; the
// page must still go to the document's directory.
TEST(VantoRemoteSave, AnEmbeddedOverlayThatFetchesARemoteFileStillSavesWhereTheDocumentLives) {
    KeyInTemp key;
    SavePeer peer;
    ASSERT_TRUE(peer.server->started());
    QDir(peer.root.path()).mkpath("pub/parts");
    EXPECT_TRUE(textfiles::writeWhole(peer.root.filePath("pub/parts/inc.htm"), "included", false));
    VantoFixture f;
    // The directive names the same peer as the document but another directory, so fetching inc.htm
    // leaves the component in /pub/parts just before the upload.
    const QByteArray text = "<VANTO EMBEDDED>\r\n$R$[*(username:user)(password:secret)(host:" +
                            peer.server->address().toLatin1() +
                            ")(dir:/pub/parts)(file:inc.htm)*]\r\n";
    ChildForm* w = remoteDocument(f, peer, "page.htm", text);
    ScriptedPrompts script;
    script.message(prompts::Answer::No);   // keep the password the page holds
    script.message(prompts::Answer::Yes);  // run the directives that reach outside the page
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved()) << peer.log().toStdString();
    EXPECT_TRUE(peer.get("pub/page.htm").contains("included")) << peer.log().toStdString();
    // This is where the page would land if the save used the component's current directory.
    EXPECT_FALSE(QFile::exists(peer.root.filePath("pub/parts/page.htm")));
}
