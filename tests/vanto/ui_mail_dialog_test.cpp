// The mail dialog, its command and the e-mail settings prompts, sending to the SMTP peer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "mail_account.h"
#include "mail_dialog.h"
#include "support/net_peer.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"

namespace {

// Mails a document through the mail dialog to an SMTP peer and checks what the user saw and what
// the peer received. A test queues its answers in a ScriptedPrompts, then calls send(); the queued
// handler runs when the dialog opens, works its widgets and returns its result. The order matters:
// hotlist file and script must be ready before send(), and the peer is asked for its messages
// afterwards. The later tests leave the fixture aside and check the settings prompts and the
// hotlist reader on files in a temporary folder.
class MailDialogTest : public ::testing::Test {
  protected:
    MailDialogTest() : t(WorkingDir(work.path())) {}
    void SetUp() override {
        // The check stands in SetUp because a fatal gtest assertion cannot be used in a
        // constructor. If it fails, the test body is not run.
        ASSERT_TRUE(peer.server->started());
        account.replace({QStringLiteral("me@example.com"), peer.server->address()});
        t.setMailAccount(&account);
    }
    // Only the path is given; nothing creates the file. A test that wants entries in the recipient
    // list writes it first.
    QString hotlist() const { return work.filePath(QStringLiteral("addrs.zvn")); }
    void send(const QString& caption = QStringLiteral("/docs/page.htm")) {
        mail::emailDocument(t, account.settings(), caption, "<html>\r\nbody", hotlist());
    }

    // Members are constructed in this order, and the constructor hands work.path() to t, so work
    // has to stay ahead of t.
    QTemporaryDir work;
    Transfers t;
    SmtpPeer peer;
    MailAccount account;
};

// The third case lacks both settings and expects the relay message, so the relay is checked before
// the address.
TEST_F(MailDialogTest, WithoutRelayOrAddressTheCommandExplainsAndShowsNoDialog) {
    const struct {
        EmailSettings s;
        const char* message;
    } cases[] = {
        {{QStringLiteral("me@example.com"), QString()},
         "Please set your SMTP mail relay from the Tools menu. You cannot send e-mail until this "
         "has been set. Please consult your current e-mail program or your Internet service "
         "provider for more information."},
        {{QString(), QStringLiteral("relay")},
         "You cannot send e-mail until you have set your e-mail address. Please do this from "
         "the Tools menu."},
        {{},
         "Please set your SMTP mail relay from the Tools menu. You cannot send e-mail until "
         "this has been set. Please consult your current e-mail program or your Internet "
         "service provider for more information."},
    };
    for (const auto& c : cases) {
        // A new script for each case keeps messages() down to the one message of that case.
        ScriptedPrompts script;
        script.message();
        account.replace(c.s);
        send();
        EXPECT_EQ(script.messages(), QStringList{QString::fromUtf8(c.message)});
    }
    // The refusal comes before any network traffic: the peer has not even seen a connection.
    EXPECT_EQ(peer.connections(), 0);
}

TEST_F(MailDialogTest, TheDialogCarriesTheCaptionAndTheHotlistAndMailSendsTheDocument) {
    // Of these five lines the two comments and the blank one are skipped, which leaves the two
    // addresses expected in items.
    ASSERT_TRUE(textfiles::writeLines(
        hotlist(), {";comment", "first@example.com", "", "; another", "second@example.com"}));
    ScriptedPrompts script;
    QString title, statusWhileSending;
    QStringList items;
    bool buttonsHidden = false;
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        title = m.windowTitle();
        for (int i = 0; i < m.too->count(); ++i) items << m.too->itemText(i);
        EXPECT_EQ(m.subject->text(), "/docs/page.htm");
        EXPECT_TRUE(m.mailButton->isDefault());
        // Status and buttons have to be looked at when the transfer starts, while click() is still
        // running; afterwards the sending state is over. Passing m as the context object drops the
        // connection together with the dialog.
        QObject::connect(&t.smtp(), &SMTP::StartTransfer, &m, [&] {
            statusWhileSending = m.status->text();
            buttonsHidden = !m.mailButton->isVisible() && !m.cancelButton->isVisible();
        });
        // Index 1 is the second address of the hotlist, the only recipient the peer may report
        // below.
        m.too->setCurrentIndex(1);
        m.mailButton->click();
        return m.result();
    });
    send();
    EXPECT_EQ(title, "Email /docs/page.htm");
    EXPECT_EQ(items, (QStringList{"first@example.com", "second@example.com"}));
    EXPECT_EQ(statusWhileSending, "Sending Email....");
    EXPECT_TRUE(buttonsHidden);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].rcpt, QList<QByteArray>{"second@example.com"});
    // The line ends on both sides make this match a whole header line and not part of a longer
    // one.
    EXPECT_TRUE(messages[0].data.contains("\r\nSubject: /docs/page.htm\r\n"));
    // The document is a page: it goes as one, with its text beside it.
    EXPECT_EQ(messages[0].type, "multipart/alternative");
    // The size is asserted because the next lines index into the list. Part 0 is the text with its
    // tag taken out, so "<html>\r\nbody" becomes "\r\nbody"; part 1 is the page unchanged.
    ASSERT_EQ(messages[0].parts.size(), 2);
    EXPECT_EQ(messages[0].parts[0].body, "\r\nbody");
    EXPECT_EQ(messages[0].parts[1].type, "text/html");
    EXPECT_EQ(messages[0].parts[1].body, "<html>\r\nbody");
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(MailDialogTest, AnEmptyOrAtLessRecipientIsRefusedAndTheDialogStays) {
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        m.too->setEditText(QString());
        m.mailButton->click();
        EXPECT_TRUE(m.isVisible());
        m.too->setEditText(QStringLiteral("nobody.example.com"));
        m.mailButton->click();
        EXPECT_TRUE(m.isVisible());
        EXPECT_TRUE(m.mailButton->isVisible());
        m.cancelButton->click();
        return m.result();
    });
    // One answer for each refused click, in the order of the clicks. Queuing them after the dialog
    // is early enough, since the handler does not run until send().
    script.message().message();
    send();
    EXPECT_EQ(script.messages(), (QStringList{"Please type a recipient into the TO: box",
                                              "The TO email address is invalid"}));
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(MailDialogTest, AHotlistOfCommentsGivesAnEmptyListAndAFreeAddressStillGoes) {
    // The default hotlist has three comment lines and then an address; mid(0, 3) keeps just the
    // comments, and a blank line is added, so no entry is left.
    ASSERT_TRUE(
        textfiles::writeLines(hotlist(), mail::defaultHotlist().mid(0, 3) + QList<QByteArray>{""}));
    ScriptedPrompts script;
    // Starting at -1 tells a handler that never ran from a list that was really empty.
    int count = -1;
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        count = m.too->count();
        m.too->setEditText(QStringLiteral("typed@example.com"));
        // An emptied subject does not go out blank; the message is expected to carry "No Subject".
        m.subject->clear();
        m.mailButton->click();
        return m.result();
    });
    send();
    EXPECT_EQ(count, 0);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].rcpt, QList<QByteArray>{"typed@example.com"});
    EXPECT_TRUE(messages[0].data.contains("\r\nSubject: No Subject\r\n"));
}

TEST_F(MailDialogTest, AFailedSendShowsItsCodeAndClosesTheDialog) {
    // This second peer turns down one recipient. Only this test's account is pointed at it,
    // through setRelay, and the address given to the message below is this peer's.
    SmtpPeer refusing({"--refuse-rcpt", "no@example.com"});
    ASSERT_TRUE(refusing.server->started());
    account.setRelay(refusing.server->address());
    ScriptedPrompts script;
    int code = -1;
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        m.too->setEditText(QStringLiteral("no@example.com"));
        m.mailButton->click();
        // The code is taken from the dialog and put into the expected message, so the test fixes
        // no particular number, only that it is above 1.
        code = m.lastCode();
        EXPECT_FALSE(m.isVisible());
        return m.result();
    });
    script.message();
    send();
    ASSERT_GT(code, 1);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("There was a problem sending the mail. Code: %1\r\n\r\n"
                                         "The mail server %2 refused the recipient. The server "
                                         "said: 550 5.1.1 Recipient refused")
                              .arg(code)
                              .arg(refusing.server->address())});
}

TEST(MailSettings, ACancelledPromptKeepsTheSettingAndTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("email.zvn"));
    ASSERT_TRUE(textfiles::writeLines(file, {"old@example.com", "relay.example.com"}));
    // An old time stamp shows up a rewrite even when the bytes written are the same, which
    // comparing contents alone would miss.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        // setFileTime works on an open file, and the block closes it again before the prompts use
        // the path.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EmailSettings s{QStringLiteral("old@example.com"), QStringLiteral("relay.example.com")};
    {
        ScriptedPrompts script;
        // A null string plays the cancelled prompt: the function returns false and leaves both the
        // settings and the file alone.
        script.input(QString());
        EXPECT_FALSE(mail::askEmailAddress(s, file));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, "Please type your email address.");
        EXPECT_EQ(script.shown()[0].title, "Set Email Address");
        EXPECT_EQ(script.shown()[0].defaultAnswer, "old@example.com");
    }
    EXPECT_EQ(s.address, "old@example.com");
    EXPECT_EQ(QFileInfo(file).lastModified(), old);  // not rewritten
    EXPECT_EQ(textfiles::readWhole(file).value_or(""), "old@example.com\r\nrelay.example.com\r\n");
    {
        ScriptedPrompts script;
        // The answers are used in the order queued, address first. The second prompt still offers
        // relay.example.com, so changing the address has left the relay in s as it was.
        script.input(QStringLiteral("new@example.com"))
            .input(QStringLiteral("smtp.example.com:2525"));
        EXPECT_TRUE(mail::askEmailAddress(s, file));
        EXPECT_TRUE(mail::askMailRelay(s, file));
        EXPECT_EQ(script.shown()[1].text, "Please type your SMTP mail relay address.");
        EXPECT_EQ(script.shown()[1].title, "Set SMTP Mail Relay");
        EXPECT_EQ(script.shown()[1].defaultAnswer, "relay.example.com");
    }
    EXPECT_EQ(textfiles::readWhole(file).value_or(""),
              "new@example.com\r\nsmtp.example.com:2525\r\n");
}

TEST(MailHotlist, TheDefaultHasFourLinesAndOneAddress) {
    const auto lines = mail::defaultHotlist();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], ";Orvane Vantrel 1.0 Email Hotlist File");
    EXPECT_EQ(lines[1], ";This is a simple file which lists email addresses");
    EXPECT_EQ(lines[2], ";one per line. Comment lines start with ; and are ignored");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("addrs.zvn"));
    ASSERT_TRUE(textfiles::writeLines(file, lines));
    // The address is compared with the default's own fourth line, so its wording can change
    // without touching this test. The three lines above it must be skipped on reading.
    EXPECT_EQ(mail::readHotlist(file), QStringList{QString::fromLatin1(lines[3])});
    // A missing hotlist reads as an empty list, not as an error.
    EXPECT_TRUE(mail::readHotlist(dir.filePath(QStringLiteral("none.zvn"))).isEmpty());
}

}  // namespace
