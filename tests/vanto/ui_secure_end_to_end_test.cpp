// A user's SFTP drive and FTP-over-TLS drive in the real program: trust the server once, open
// a page through File Open, save it back (the server's file byte for byte, no temporary name
// left), and upload a file whose bytes arrive unchanged in either mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "child_form.h"
#include "document_dialogs.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "open_dialog.h"
#include "password_store.h"
#include "remote_browser.h"
#include "remote_name_list.h"
#include "ssh_host_keys.h"
#include "support/drives_testing.h"
#include "support/secure_peers.h"
#include "support/vanto_fixture.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "tls_trust.h"
#include "transfers.h"
#include "upload_dialog.h"

namespace {

class SftpDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        SshHostKeys::setSuiteFile(QDir(app.tmp.path()).filePath(QStringLiteral("known_hosts")));
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(app.tmp.path()));  // no key files, no known hosts
        m_oldSock = qgetenv("SSH_AUTH_SOCK");
        qunsetenv("SSH_AUTH_SOCK");
        w.session().setLocalDrives(QStringList{"C", "D"});
        w.session().driveTable().append(peer.address(), "user", ProtectPassword("secret"), "",
                                        "My site");
        dialogs = w.findChild<DocumentDialogs*>();
        if (!dialogs) dialogs = new DocumentDialogs(w.session(), w.actions());
    }
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        if (!m_oldSock.isEmpty()) qputenv("SSH_AUTH_SOCK", m_oldSock);
        SshHostKeys::setSuiteFile({});
    }
    static constexpr int kDriveE = 2;  // after C and D

    // File Open with no password stored: the dialog chooses drive E, where, with no agent and
    // no key file here, the password is typed and then the unknown host key trusted; then
    // `then` goes on in the dialog.
    void openTypingPassword(ScriptedPrompts& script,
                            const std::function<void(OpenDocumentDialog&)>& then) {
        w.session().driveTable().passwordlist[0].clear();
        script.dialog([&script, &then](QDialog& d) {
            OpenDocumentDialog& o = static_cast<OpenDocumentDialog&>(d);
            o.browser()->nocache->setChecked(true);
            script.input(QStringLiteral("secret")).message(prompts::Answer::Yes);
            o.browser()->drive->setCurrentIndex(kDriveE);
            emit o.browser()->drive->activated(kDriveE);
            then(o);
            return d.result();
        });
        w.actions().open->trigger();
    }

    TemporaryKey key;
    SftpPeer peer;
    VantoFixture app;
    MainWindow& w = *app.w;
    DocumentDialogs* dialogs = nullptr;

  private:
    QByteArray m_oldHome, m_oldSock;
};

}  // namespace

TEST_F(SftpDrive, TrustOnceOpenEditSaveAndUpload) {
    peer.put(QStringLiteral("site/index.html"), "<html>\r\nold\r\n</html>\r\n");
    {
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            OpenDocumentDialog& o = static_cast<OpenDocumentDialog&>(d);
            o.browser()->nocache->setChecked(true);
            EXPECT_EQ(o.browser()->drive->itemText(kDriveE), "E: (My site) [Remote Drive, SFTP]");
            script.message(prompts::Answer::Yes);  // the unknown host key, once
            o.browser()->drive->setCurrentIndex(kDriveE);
            emit o.browser()->drive->activated(kDriveE);
            const int dir = o.browser()->ftpdirlist->findRow("site");
            EXPECT_GE(dir, 0);
            if (dir < 0) return d.result();
            o.browser()->ftpdirlist->setCurrentRow(dir);
            emit o.browser()->ftpdirlist->doubleClicked(o.browser()->ftpdirlist->currentIndex());
            const int file = o.browser()->ftplist->findRow("index.html");
            EXPECT_GE(file, 0);
            o.browser()->ftplist->setCurrentRow(file);
            o.okButton()->click();
            return d.result();
        });
        w.actions().open->trigger();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[1].text.contains("ED25519 key fingerprint is SHA256:"));
    }
    const auto windows = w.documents().windows();
    ASSERT_EQ(windows.size(), 1);
    ChildForm* doc = windows.last();
    EXPECT_EQ(doc->caption(), "E:/site/index.html");
    EXPECT_EQ(doc->textbox->bytes(), "<html>\r\nold\r\n</html>\r\n");

    // Saved back without any question: the host key is known now.
    doc->textbox->setBytes("<html>\r\nnew\r\n</html>");
    {
        ScriptedPrompts none;
        w.actions().save->trigger();
    }
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(peer.get(QStringLiteral("site/index.html")), "<html>\r\nnew\r\n</html>\r\n");
    EXPECT_FALSE(QFile::exists(QDir(peer.root.path()).filePath("site/index.html.vanto-part")));

    // Upload: the dialog says both modes send the bytes, and they do.
    const QString local = w.workingDir().path("temp\\page.txt");
    EXPECT_TRUE(textfiles::writeWhole(local, "one\r\ntwo\n", false));
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        auto& u = static_cast<UploadFileDialog&>(d);
        script.openFile(local).input("page.txt");
        u.choose->click();
        EXPECT_FALSE(u.sftpNote->isVisibleTo(&u));
        u.browser->drive->setCurrentIndex(0);
        emit u.browser->drive->activated(0);
        EXPECT_TRUE(u.sftpNote->isVisibleTo(&u));
        u.asciiOption->setChecked(true);
        u.okButton->click();
        return d.result();
    });
    w.actions().upload->trigger();
    EXPECT_EQ(peer.get(QStringLiteral("page.txt")), "one\r\ntwo\n");
}

TEST_F(SftpDrive, AnEmptyStoredPasswordIsAskedOnlyOnceNoKeyLogsOn) {
    peer.put(QStringLiteral("site/a.txt"), "a");
    ScriptedPrompts script;
    openTypingPassword(script, [](OpenDocumentDialog& o) {
        EXPECT_GE(o.browser()->ftpdirlist->findRow("site"), 0);
        o.cancelButton()->click();
    });
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].title, "Password Required");
    EXPECT_EQ(script.shown()[1].text, "Please enter your password");
    EXPECT_EQ(script.shown()[2].title, "Server Host Key");
    EXPECT_TRUE(peer.record().contains(QStringLiteral("password user secret")));
    EXPECT_TRUE(w.session().driveTable().passwordlist[0].isEmpty());  // typed, not stored
}

TEST_F(SftpDrive, ASaveWithoutAStoredPasswordAsksItOnce) {
    peer.put(QStringLiteral("site/a.txt"), "a");
    {
        ScriptedPrompts script;
        openTypingPassword(script, [](OpenDocumentDialog& o) {
            o.browser()->remotepath->setText(QStringLiteral("site"));
            o.refresh()->click();
            o.browser()->ftplist->setCurrentRow(o.browser()->ftplist->findRow("a.txt"));
            o.okButton()->click();
        });
    }
    ASSERT_EQ(w.documents().windows().size(), 1);
    ChildForm* doc = w.documents().windows().last();
    ASSERT_EQ(doc->textbox->bytes(), "a");
    // As for a page opened while a key logged on, which is gone by the time of the save.
    DocumentLocation keyOnly = doc->document().location();
    keyOnly.password = ProtectPassword(QString());
    doc->document().setLocation(keyOnly);
    doc->textbox->setBytes("b");
    ScriptedPrompts script;
    // The change check and the upload both log on: the password typed at the open serves
    // them, as it is asked once for the run.
    w.actions().save->trigger();
    int asked = 0;
    for (const auto& shown : script.shown()) asked += shown.title == "Password Required";
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(peer.get(QStringLiteral("site/a.txt")), "b\r\n");
    EXPECT_TRUE(w.session().driveTable().passwordlist[0].isEmpty());  // typed, not stored
}

namespace {

// Opens name in dir of the drive at entry through File Open, answering the server's identity
// question with Yes; the new document window.
ChildForm* openTrusting(MainWindow& w, int entry, const QString& dir, const QString& name) {
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        OpenDocumentDialog& o = static_cast<OpenDocumentDialog&>(d);
        o.browser()->nocache->setChecked(true);
        script.message(prompts::Answer::Yes);
        o.browser()->drive->setCurrentIndex(entry);
        emit o.browser()->drive->activated(entry);
        o.browser()->remotepath->setText(dir);
        o.refresh()->click();
        const int file = o.browser()->ftplist->findRow(name);
        EXPECT_GE(file, 0) << name.toStdString();
        o.browser()->ftplist->setCurrentRow(file);
        o.okButton()->click();
        return d.result();
    });
    const int before = int(w.documents().windows().size());
    w.actions().open->trigger();
    EXPECT_EQ(script.shown().size(), 2u);
    if (script.shown().size() == 2u) {
        EXPECT_EQ(script.shown()[1].title, "Server Certificate");
    }
    const auto windows = w.documents().windows();
    return windows.size() > before ? windows.last() : nullptr;
}

}  // namespace

TEST(FtpsDrive, TrustOnceOpenEditSave) {
    TemporaryKey key;
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    const auto cert = certs.issue(QStringLiteral("self"), QStringLiteral("localhost"),
                                  {QStringLiteral("IP:127.0.0.1")}, true);
    Vsftpd server(cert, false);
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    server.put(QStringLiteral("site/index.html"), "<html>\r\nold\r\n</html>\r\n");
    VantoFixture app;
    MainWindow& w = *app.w;
    TlsTrust::setStorePath(QDir(app.tmp.path()).filePath(QStringLiteral("trusted")));
    w.session().setLocalDrives(QStringList{"C"});
    w.session().driveTable().append(QStringLiteral("ftpes://127.0.0.1:%1").arg(server.port()),
                                    "anonymous", ProtectPassword("guest"), "", "Secure site");
    if (!w.findChild<DocumentDialogs*>()) new DocumentDialogs(w.session(), w.actions());

    ChildForm* doc = openTrusting(w, 1, QDir::cleanPath(server.path(QStringLiteral("site"))),
                                  QStringLiteral("index.html"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->textbox->bytes(), "<html>\r\nold\r\n</html>\r\n");
    doc->textbox->setBytes("<html>\r\nnew\r\n</html>");
    {
        ScriptedPrompts none;  // trusted now: no question
        w.actions().save->trigger();
    }
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(server.get(QStringLiteral("site/index.html")), "<html>\r\nnew\r\n</html>\r\n");
    EXPECT_FALSE(QFile::exists(server.path(QStringLiteral("site/index.html.vanto-part"))));
    TlsTrust::setStorePath({});
}
