// A document without a window: opened, edited through its text and saved, on the local disk
// and on a server.
#include "document.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "password_store.h"
#include "revisions.h"
#include "support/net_peer.h"
#include "text_files.h"
#include "transfers.h"

namespace {
QByteArray bytesOf(const QString& path) { return textfiles::readWhole(path).value_or("<none>"); }

struct KeyInTemp {
    QTemporaryDir dir;
    KeyInTemp() { passwordstore::setKeyPath(dir.filePath("key")); }
    ~KeyInTemp() { passwordstore::setKeyPath({}); }
};
}  // namespace

TEST(Document, OpensEditsAndSavesALocalFile) {
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    const QString path = tmp.filePath("page.htm");
    ASSERT_TRUE(textfiles::writeWhole(path, "<p>old</p>", false));
    Document doc({&dir, nullptr, nullptr});
    QSignalSpy saved(&doc, &Document::savedChanged);
    QSignalSpy moved(&doc, &Document::locationChanged);
    const DocumentResult opened = doc.open(DocumentLocation::local(path));
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(doc.bytes(), "<p>old</p>");
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(doc.fileStamp().has_value());

    doc.edit(3, 3, "new");
    EXPECT_FALSE(doc.isSaved());
    EXPECT_EQ(doc.bytes(), "<p>new</p>");
    doc.setTitle(path);
    const DocumentResult r = doc.save();
    ASSERT_TRUE(r.ok) << r.error->description.toStdString();
    EXPECT_TRUE(doc.isSaved());
    EXPECT_EQ(saved.count(), 2);                 // unsaved by the edit, saved by the save
    EXPECT_EQ(bytesOf(path), "<p>new</p>\r\n");  // a page ends with a line end
    EXPECT_EQ(*doc.fileStamp(), FileStamp::of(path));

    // Save As moves it; a place that cannot be written leaves it where and as it was.
    const QString other = tmp.filePath("other.htm");
    doc.edit(0, 0, "x");
    ASSERT_TRUE(doc.saveAs(DocumentLocation::local(other), other).ok);
    EXPECT_EQ(doc.location(), DocumentLocation::local(other));
    EXPECT_EQ(doc.title(), other);
    EXPECT_EQ(bytesOf(other), "x<p>new</p>\r\n");
    doc.edit(0, 1, {});
    const DocumentResult refused =
        doc.saveAs(DocumentLocation::local(tmp.filePath("none/x.htm")), "x");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_EQ(doc.location(), DocumentLocation::local(other));
    EXPECT_FALSE(doc.isSaved());
    WaitForRevisions();
}

TEST(Document, AFileThatCannotBeReadIsNoOpen) {
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    Document doc({&dir, nullptr, nullptr});
    const DocumentResult r = doc.open(DocumentLocation::local(tmp.filePath("missing.htm")));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::Exclamation);
}

TEST(Document, OpensEditsAndSavesARemoteFileThroughTheDrive) {
    KeyInTemp key;
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    peer.put("pub/page.htm", "one\r\ntwo\r\n");
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    Transfers transfers(dir);
    transfers.setStallTimeout(10000);
    Document doc({&dir, &transfers, nullptr});
    const DocumentLocation at = DocumentLocation::remote(
        peer.server->address(), "user", ProtectPassword("secret"), "/pub", "page.htm");
    const DocumentResult opened = doc.open(at);
    ASSERT_TRUE(opened.ok) << (opened.error ? opened.error->description.toStdString() : "");
    EXPECT_EQ(doc.bytes(), "one\r\ntwo\r\n");
    EXPECT_TRUE(doc.isSaved());
    EXPECT_EQ(doc.location(), at);

    doc.edit(0, 3, "1");
    EXPECT_FALSE(doc.isSaved());
    doc.setTitle("E:/pub/page.htm");
    const DocumentResult r = doc.save();
    ASSERT_TRUE(r.ok) << r.error->description.toStdString();
    EXPECT_TRUE(doc.isSaved());
    // In text mode: the server keeps its own line ends.
    EXPECT_EQ(peer.get("pub/page.htm"), "1\ntwo\n\n");
    // The stamp is the server's word on the saved file, so the next save does not ask.
    EXPECT_EQ(doc.stampNow(), doc.fileStamp());

    // A refused log-on saves nothing and says so, naming the document and the server.
    DocumentLocation wrong = at;
    wrong.password = ProtectPassword("wrong");
    doc.edit(0, 1, "I");
    const DocumentResult refused = doc.saveAs(wrong, "E:/pub/page.htm");
    EXPECT_FALSE(refused.ok);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_TRUE(refused.error->description.startsWith("page.htm was not saved to " +
                                                      peer.server->address() + ":"))
        << refused.error->description.toStdString();
    EXPECT_EQ(peer.get("pub/page.htm"), "1\ntwo\n\n");
    EXPECT_FALSE(doc.isSaved());
    EXPECT_EQ(doc.location(), at);
    WaitForRevisions();
}
