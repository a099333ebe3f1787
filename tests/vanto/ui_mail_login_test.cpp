// The relay log-in: its command and dialog, its lines in email.zvn (every other byte of the file
// kept), and a document mailed from the main window through a submission relay with it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "mail_dialog.h"
#include "mail_login_dialog.h"
#include "mail_settings.h"
#include "main_overlay_host.h"
#include "password_store.h"
#include "support/drives_testing.h"
#include "support/net_peer.h"
#include "support/secure_peers.h"
#include "support/vanto_fixture.h"
#include "tls_trust.h"

namespace {

// Follows the relay log-in from the Tools menu command to the bytes of email.zvn and on to a mail
// server. The file holds one field a line: address, relay, then optionally user and protected
// password. Some tests trigger the main window's actions with the dialog answered by logIn, and
// compare the file before and after through fileOf; others call the mailsettings reader and
// writers directly with tables of cases. The last one joins it all, sending over TLS to a peer
// that asks for the log-in.
QByteArray fileOf(const VantoFixture& f) {
    return textfiles::readWhole(f.dir.path("email.zvn")).value_or("<missing>");
}

// Fills the log-in dialog and presses one of its buttons.
std::function<int(QDialog&)> logIn(const QString& user, const QString& password,
                                   const char* button = "okButton") {
    // The arguments are captured by value because the returned function runs later, when the
    // dialog opens. The button name is kept as a bare pointer, so it has to be a string literal or
    // something else that lives as long.
    return [=](QDialog& d) {
        auto& m = static_cast<MailLoginDialog&>(d);
        EXPECT_EQ(m.windowTitle(), "Mail Server Log-in");
        EXPECT_EQ(m.password->echoMode(), QLineEdit::Password);
        // A null user leaves the field as the dialog filled it in, while the password field is set
        // in every case; logIn({}, {}, ...) therefore keeps the offered user and empties the
        // password.
        if (!user.isNull()) m.user->setText(user);
        m.password->setText(password);
        m.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        return m.result();
    };
}

TEST(VantoMailLogIn, TheCommandFollowsTheRelayCommandInTheToolsMenu) {
    VantoFixture f;
    QMenu* tools = nullptr;
    for (QAction* a : f.w->menuBar()->actions())
        if (a->text() == "&Tools") tools = a->menu();
    ASSERT_TRUE(tools);
    const QList<QAction*> actions = tools->actions();
    const qsizetype relay = actions.indexOf(f.w->actions().setRelay);
    // indexOf gives -1 for an action that is not in the menu, so both bounds are asserted before
    // the next entry is indexed.
    ASSERT_GE(relay, 0);
    ASSERT_LT(relay + 1, actions.size());
    // Separators are entries of the action list too, so this also rules out one between the two
    // commands.
    EXPECT_EQ(actions[relay + 1], f.w->actions().mailLogIn);
    EXPECT_EQ(actions[relay + 1]->text(), "Mail Server &Log-in...");
}

TEST(VantoMailLogIn, TheLogInIsStoredProtectedAndNoLogInGivesTheTwoLinesBack) {
    TemporaryKey key;
    VantoFixture f;
    // Kept for the end of the test, where removing the log-in has to give back these very bytes.
    const QByteArray twoLines = fileOf(f);
    ASSERT_EQ(twoLines, "me@example.com\r\nrelay.example.com\r\n");
    {
        ScriptedPrompts script;
        script.dialog(logIn(QStringLiteral("pat@example.org"), QStringLiteral("p\u00e4ss word")));
        f.w->actions().mailLogIn->trigger();
    }
    const QList<QByteArray> lines = textfiles::splitLines(fileOf(f));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "me@example.com");
    EXPECT_EQ(lines[1], "relay.example.com");
    EXPECT_EQ(lines[2], "pat@example.org");
    // The search uses the ASCII tail of the password, which has the same bytes in Latin-1 and
    // UTF-8, so readable text would be found in either encoding.
    EXPECT_FALSE(lines[3].contains("ss word"));
    EXPECT_TRUE(passwordstore::looksProtected(QString::fromLatin1(lines[3])));
    EXPECT_EQ(RevealPassword(QString::fromLatin1(lines[3])), QStringLiteral("p\u00e4ss word"));
    EXPECT_EQ(f.w->session().mailAccount().user(), "pat@example.org");

    // The dialog shows the user again, never the password; OK without one keeps it.
    const QByteArray withLogIn = fileOf(f);
    {
        ScriptedPrompts script;
        script.dialog([](QDialog& d) {
            auto& m = static_cast<MailLoginDialog&>(d);
            EXPECT_EQ(m.user->text(), "pat@example.org");
            EXPECT_TRUE(m.password->text().isEmpty());
            m.okButton->click();
            return m.result();
        });
        f.w->actions().mailLogIn->trigger();
        // Cancel is pressed with another user and password already typed in, and neither may reach
        // the file or the account.
        script.dialog(logIn(QStringLiteral("other"), QStringLiteral("x"), "cancelButton"));
        f.w->actions().mailLogIn->trigger();
    }
    // One comparison covers both dialogs. As the whole file is equal, the stored password line is
    // unchanged as well.
    EXPECT_EQ(fileOf(f), withLogIn);
    EXPECT_EQ(f.w->session().mailAccount().user(), "pat@example.org");

    // A start reads the log-in back.
    {
        // Nothing is queued here, because this start is expected to ask nothing. The second window
        // shares only the folder with the first, so what it knows of the log-in comes from disk.
        ScriptedPrompts quiet;
        MainWindow again(f.dir);
        again.startUp();
        EXPECT_EQ(again.session().mailAccount().user(), "pat@example.org");
        EXPECT_EQ(RevealPassword(again.session().mailAccount().storedPassword()),
                  QStringLiteral("p\u00e4ss word"));
    }

    ScriptedPrompts script;
    script.dialog(logIn({}, {}, "noLogInButton"));
    f.w->actions().mailLogIn->trigger();
    EXPECT_EQ(fileOf(f), twoLines);
    EXPECT_TRUE(f.w->session().mailAccount().user().isEmpty());
    EXPECT_TRUE(f.w->session().mailAccount().storedPassword().isEmpty());
}

// Each writer changes its own field; every other byte stays, line ends included.
TEST(VantoMailLogIn, WritingTheSettingsKeepsWhatItDidNotChange) {
    const struct {
        const char* why;
        QByteArray before;
        std::function<Result<void>(const QString&)> write;
        QByteArray after;
    } cases[] = {
        {"relay in a file of LF lines with a note after the address",
         "me@example.com, my note\nold.example.com\n",
         [](const QString& p) {
             // The file's own line end is kept, so the new relay line ends in LF here. The note
             // after the address survives because that line is not the one written.
             return mailsettings::writeField(p, mailsettings::RelayLine, "submission://new");
         },
         "me@example.com, my note\nsubmission://new\n"},
        {"address with blanks before it and a comma after the relay",
         "  old@example.com\r\nrelay,kept\r\n",
         [](const QString& p) {
             // The blanks in front belong to the address being replaced and go with it; ",kept"
             // stands on the relay's line and stays.
             return mailsettings::writeField(p, mailsettings::AddressLine, "new@example.com");
         },
         "new@example.com\r\nrelay,kept\r\n"},
        {"relay after a one-line file without an end", "me@example.com",
         [](const QString& p) {
             // There is no line end in the file to follow, so CRLF is used, both to finish the
             // address line and after the relay.
             return mailsettings::writeField(p, mailsettings::RelayLine, "relay");
         },
         "me@example.com\r\nrelay\r\n"},
        {"log-in added to two lines, a last line without an end", "me@example.com\r\nrelay",
         [](const QString& p) { return mailsettings::writeLogIn(p, "pat", "STORED"); },
         "me@example.com\r\nrelay\r\npat\r\nSTORED\r\n"},
        {"log-in replaced, the line after it kept", "a\r\nr\r\nold\r\nOLD\r\nfifth line\r\n",
         [](const QString& p) { return mailsettings::writeLogIn(p, "new", "NEW"); },
         "a\r\nr\r\nnew\r\nNEW\r\nfifth line\r\n"},
        {"no log-in with a line after it: lines 3 and 4 blanked",
         "a\r\nr\r\nold\r\nOLD\r\nfifth line\r\n",
         [](const QString& p) { return mailsettings::writeLogIn(p, {}, {}); },
         "a\r\nr\r\n\r\n\r\nfifth line\r\n"},
        {"no log-in: back to two lines", "a\nr\nold\nOLD\n",
         [](const QString& p) { return mailsettings::writeLogIn(p, {}, {}); }, "a\nr\n"},
        {"a file that does not exist yet", QByteArray(),
         [](const QString& p) {
             return mailsettings::writeField(p, mailsettings::AddressLine, "me@example.com");
         },
         "me@example.com\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A folder for each case, so that the case without a file does not find one left by the
        // case before.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("email.zvn"));
        // A null QByteArray means that no file is created; an empty but non-null one would create
        // an empty file.
        if (!c.before.isNull()) {
            ASSERT_TRUE(textfiles::writeWhole(path, c.before, false));
        }
        ASSERT_TRUE(c.write(path));
        EXPECT_EQ(textfiles::readWhole(path).value_or("<missing>"), c.after);
    }
}

TEST(VantoMailLogIn, ReadingTakesTheFieldsAsBeforeAndTheLogInLines) {
    // Address and relay are cut at a comma and trimmed, so " relay.example.com, old note" reads as
    // "relay.example.com". The user line is taken whole, comma included: "pat, the user" stays as
    // it is.
    const struct {
        const char* why;
        QList<QByteArray> lines;
        EmailSettings expected;
    } cases[] = {
        {"two lines: no log-in",
         {"me@example.com", " relay.example.com, old note"},
         {QStringLiteral("me@example.com"), QStringLiteral("relay.example.com")}},
        {"four lines",
         {"me@example.com", "submission://smtp.example.org", "pat, the user", "PW"},
         {QStringLiteral("me@example.com"), QStringLiteral("submission://smtp.example.org"),
          QStringLiteral("pat, the user"), QStringLiteral("PW")}},
        {"a password without a user is no log-in",
         {"a", "r", "", "PW"},
         {QStringLiteral("a"), QStringLiteral("r")}},
        {"one line", {"me@example.com"}, {QStringLiteral("me@example.com"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const EmailSettings s = mailsettings::read(c.lines);
        EXPECT_EQ(s.address, c.expected.address);
        EXPECT_EQ(s.relay, c.expected.relay);
        // QString compares null and empty as equal, so the cases without a log-in pass whichever
        // of the two the reader gives.
        EXPECT_EQ(s.user, c.expected.user);
        EXPECT_EQ(s.password, c.expected.password);
    }
}

// What a user does with a provider: the relay set as submission://, a log-in, and the active
// document mailed from the main window; the overlays' Mail goes the same way.
TEST(VantoMailLogIn, ADocumentGoesThroughASubmissionRelayWithTheLogIn) {
    TemporaryKey key;
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    // A client that reaches a server by IP address looks for that address among the certificate's
    // alternative names, hence the IP entry besides the plain name.
    const auto cert = certs.issue(QStringLiteral("mail"), QStringLiteral("127.0.0.1"),
                                  {QStringLiteral("IP:127.0.0.1")});
    // The user and password after --auth must match those typed into the log-in dialog below.
    SmtpPeer peer({QStringLiteral("--cert"), cert.cert, QStringLiteral("--key"), cert.key,
                   QStringLiteral("--auth"), QStringLiteral("pat:app-pass")});
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    VantoFixture f;
    // These two are static settings shared by the whole process, not by this window; they are set
    // back to empty after the sending so that later tests do not inherit them.
    TlsTrust::setAuthorityFile(certs.authorityFile());
    TlsTrust::setStorePath(f.dir.path("trusted_certificates"));
    const QString relay = QStringLiteral("submission://") + peer.server->address();
    {
        ScriptedPrompts script;
        // Each answer is queued just before its command is triggered: first the relay prompt, then
        // the log-in dialog.
        script.input(relay);
        f.w->actions().setRelay->trigger();
        script.dialog(logIn(QStringLiteral("pat"), QStringLiteral("app-pass")));
        f.w->actions().mailLogIn->trigger();
    }
    ChildForm* doc = f.w->documents().createWindow();
    doc->setCaption(QStringLiteral("/docs/caf\u00e9.htm"));
    // A line with a single dot would end the message in SMTP if it were sent as it is, so this
    // text checks that it is escaped. It must arrive whole, with LF turned into CRLF and a line
    // end added: ".\nend" becomes ".\r\nend\r\n".
    doc->textbox->setBytes("<p>Caf\xc3\xa9</p>\n.\nend");
    doc->show();
    // The e-mail command takes the active document, so the rest means nothing unless this window
    // is the active one.
    ASSERT_EQ(f.w->documents().active(), doc);

    ScriptedPrompts script;
    QString status;
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        status = m.status->text();
        m.too->setEditText(QStringLiteral("you@example.com"));
        m.mailButton->click();
        EXPECT_EQ(m.lastCode(), 0);
        return m.result();
    });
    f.w->actions().email->trigger();
    EXPECT_EQ(
        status,
        QStringLiteral("Server: %1 over STARTTLS, log-in as pat").arg(peer.server->address()));
    // No dialog is queued for this call: the overlay's mail goes out without one, using the same
    // relay and log-in.
    EXPECT_TRUE(
        f.w->overlayHost().sendMail("you@example.com", "From the overlay", "overlay body").ok());
    TlsTrust::setAuthorityFile({});
    TlsTrust::setStorePath({});

    const auto messages = peer.messages();
    // The peer lists messages in the order of sending: index 0 is the document, index 1 the
    // overlay's mail.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].login, "pat");
    EXPECT_TRUE(messages[0].tls);
    EXPECT_EQ(messages[0].subject, QStringLiteral("/docs/caf\u00e9.htm"));
    EXPECT_EQ(messages[0].body, "<p>Caf\xc3\xa9</p>\r\n.\r\nend\r\n");
    // This fragment goes as plain text although its caption ends in .htm, so the name alone does
    // not make a document go as a page.
    EXPECT_TRUE(messages[0].data.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
    EXPECT_TRUE(messages[0].data.contains("\r\nMIME-Version: 1.0\r\n"));
    EXPECT_EQ(messages[1].subject, "From the overlay");
    EXPECT_EQ(messages[1].login, "pat");
}

}  // namespace
