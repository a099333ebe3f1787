// Drive passwords in $R$ and $W$: the stored one serves an empty group, and a page or a mail
// that carries one in its text is only written after the user was asked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "child_form.h"
#include "directive_passwords.h"
#include "documents.h"
#include "drive_passwords.h"
#include "edit_box.h"
#include "mail_dialog.h"
#include "main_actions.h"
#include "main_overlay_host.h"
#include "password_store.h"
#include "saving.h"
#include "session.h"
#include "support/drives_testing.h"
#include "support/net_peer.h"
#include "support/vanto_fixture.h"

using prompts::Answer;

namespace {

// Writes the groups of one directive with a fixed folder and file. An empty password still gives
// "(password:)", which is not the same as leaving the group out: only the empty group is looked up
// among the drives.
QByteArray groups(const QByteArray& password, const QByteArray& host,
                  const QByteArray& user = "user") {
    return "(username:" + user + ")\r\n(password:" + password + ")\r\n(host:" + host +
           ")\r\n(dir:sub)\r\n(file:foot.htm)";
}

// %1 takes the host and %2 the letter of the directive, so "$%2$" reads "$R$" or "$W$". The
// wording must match what publishPasswordQuestion returns.
const char kQuestion[] =
    "This page holds the password for %1 in a $%2$ directive. Saving it will publish the "
    "password. Remove the password from the page and use the stored one?";

QString question(const QString& host, char code) {
    // Both values go in through one arg() call, so a percent sign inside the host is never taken
    // for a place marker.
    return QString::fromLatin1(kQuestion).arg(host, QString(QLatin1Char(code)));
}

}  // namespace

TEST(DrivePasswords, TheStoredPasswordOfTheDriveWithThatHostAndUser) {
    RemoteDriveTable t;
    // Stored values written before protection reveal as they stand.
    t.append("ftp.example.com", "pat", "first", "", "Plain");
    // Stored with a scheme, capitals and a port, to show that the drive's own address is
    // normalized as well as the one asked for.
    t.append("sftp://Files.Example.com:2222", "pat", "second", "", "Secure");
    t.append("ftp.example.com", "kim", "", "", "No password");
    t.append("ftp.example.com", "kim", "third", "", "Same log-on again");
    // Each row is a log-on and the password expected for it, an empty one meaning that nothing was
    // found. A bare host counts as FTP on port 21, which is why "files.example.com" does not reach
    // the SFTP drive.
    const struct {
        const char *host, *user, *password;
    } rows[] = {
        {"ftp.example.com", "pat", "first"},
        {" ftp.example.com ", "pat", "first"},
        {"ftp://FTP.example.com:21", "pat", "first"},  // the same site spelled out
        {"ftp.example.com:2121", "pat", ""},           // another port, another server
        {"ftps://ftp.example.com", "pat", ""},         // another protocol
        {"sftp://files.example.com:2222", "pat", "second"},
        {"files.example.com", "pat", ""},
        {"ftp.example.com", "Pat", ""},  // user names are exact
        {"ftp.example.com", "kim", "third"},
        {"", "pat", ""},
        {"other.example.com", "pat", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(storedPasswordFor(t, r.host, r.user), r.password) << r.host << " " << r.user;
    // Indexes count from 0, so the two kim drives are 2 and 3. Number 2 matches first but has no
    // password, so 3 is preferred. Once 3 is cleared neither has one, and the first match, 2, is
    // returned.
    EXPECT_EQ(mappedDriveFor(t, "ftp.example.com", "kim"), 3);
    t.passwordlist[3].clear();
    EXPECT_EQ(mappedDriveFor(t, "ftp.example.com", "kim"), 2);
}

TEST(DirectivePasswords, FindsTheLiteralPasswordsOfRAndW) {
    const QByteArray text =
        "<p>$R$[*a(username:u)(password:pw1)(host:h1)*]</p>"
        "$W$[*b\r\n(username:u)\r\n(password:p:w)\r\n(host:h2)*]"
        "$R$[*c(username:u)(password:)(host:h3)*]"
        "$R$[*d(username:u)*]"
        "$M$[*(username:u)(password:no)(host:h4)*]"
        "$R$[*e(username:u)(password:cut";
    // Only a and b count. c has an empty password, d has no password group, $M$ is neither $R$ nor
    // $W$, and e breaks off before its closing bracket. A value runs up to that bracket, so the
    // colon in "p:w" belongs to it.
    const auto found = literalPasswords(text);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].code, 'R');
    EXPECT_EQ(found[0].host, "h1");
    // at and length are a position and a size in the whole text, not within the directive, so a
    // caller can cut the password out with them directly.
    EXPECT_EQ(text.mid(found[0].at, found[0].length), "pw1");
    EXPECT_EQ(found[1].code, 'W');
    EXPECT_EQ(found[1].host, "h2");
    EXPECT_EQ(text.mid(found[1].at, found[1].length), "p:w");
    EXPECT_EQ(publishPasswordQuestion(found[1]), question("h2", 'W'));
}

TEST(DirectivePasswords, AnEmptyGroupLogsOnWithTheStoredPasswordOrAsksOnce) {
    VantoFixture f;
    Session& s = f.w->session();
    s.driveTable().append("127.0.0.1:2121", "user", "stored", "", "Site");
    // Records the password each fetch logs on with.
    struct Network : OverlayNetwork {
        QList<QByteArray> used;
        QByteArray fetchRemoteText(const QByteArray&, const QByteArray& password, const QByteArray&,
                                   const QByteArray&, const QByteArray&) override {
            used << password;
            return "x";
        }
        Result<void> storeRemoteText(const QByteArray&, const QByteArray&, const QByteArray&,
                                     const QByteArray&, const QByteArray&) override {
            return {};
        }
        QByteArray fetchUrlText(const QByteArray&) override { return {}; }
        Result<void> sendMail(const QByteArray&, const QByteArray&, const QByteArray&) override {
            return {};
        }
    } network;
    MainOverlayHost host(s.documents(), s.driveTable(), network);
    QList<QByteArray>& used = network.used;
    // Clears the list first, so each check sees the fetches of the latest run alone. The host is
    // shared by all runs, and anything it remembers carries over from one to the next.
    auto run = [&](const QByteArray& text) {
        used.clear();
        OverlayContext context{host, s.variables(), s.workingDir()};
        RunOverlay(context, text, {}, false);
    };

    ScriptedPrompts none;
    // Three cases in order: an empty group takes the drive's password, a filled one is used as
    // written, and a directive without a password group is passed on with an empty password and no
    // question.
    run("$R$[*" + groups("", "127.0.0.1:2121") + "*]$R$[*" + groups("own", "127.0.0.1:2121") +
        "*]$R$[*(username:user)*]");
    EXPECT_EQ(used, (QList<QByteArray>{"stored", "own", ""}));
    // An SFTP log-on tries the keys before it needs a password: nothing is asked here.
    run("$R$[*" + groups("", "sftp://127.0.0.1:2222") + "*]");
    EXPECT_EQ(used, QList<QByteArray>{""});

    // No drive for that log-on: asked once in the run, for every directive after it too.
    ScriptedPrompts script;
    script.input("typed");
    run("$R$[*" + groups("", "127.0.0.1:2121", "kim") + "*]$R$[*" +
        groups("", "127.0.0.1:2121", "kim") + "*]");
    // The check on used covers this run alone, whose single fetch must log on with the password
    // typed earlier. One question in total over both runs shows that the host kept the answer.
    run("$R$[*" + groups("", "127.0.0.1:2121", "kim") + "*]");
    EXPECT_EQ(used, QList<QByteArray>{"typed"});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Please enter the password of kim on 127.0.0.1:2121");
}

TEST(DirectivePasswords, SavingAPageWithAPasswordAsksFirst) {
    const QByteArray page = "<p>$R$[*" + groups("secret", "ftp.example.com") + "*]</p>";
    // Answering Yes empties the value but keeps the group, so the directive still finds the stored
    // password when it runs.
    const QByteArray emptied = "<p>$R$[*" + groups("", "ftp.example.com") + "*]</p>";
    // Yes changes the editor and the file alike, No writes the page as it stands, and Cancel
    // leaves the file, the text and the unsaved state untouched. The file ends with a CRLF that
    // the editor text does not have.
    const struct {
        Answer answer;
        QByteArray file;      // on disk afterwards
        QByteArray document;  // in the editor afterwards
        bool saved;
    } rows[] = {
        {Answer::Yes, emptied + "\r\n", emptied, true},
        {Answer::No, page + "\r\n", page, true},
        {Answer::Cancel, "old", page, false},
    };
    for (const auto& r : rows) {
        VantoFixture f;
        const QString path = f.dir.path("page.htm");
        // The earlier content makes a cancelled save visible: the file must still read "old".
        ASSERT_TRUE(textfiles::writeWhole(path, "old", false));
        ChildForm* w = f.w->documents().newDocument();
        w->textbox->setBytes(page);
        w->document().markChanged();
        f.w->documents().setLocation(w, path);
        ScriptedPrompts script;
        script.message(r.answer);
        f.w->saving().SaveActiveDocument();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, question("ftp.example.com", 'R'));
        EXPECT_EQ(script.shown()[0].buttons, prompts::Buttons::YesNoCancel);
        EXPECT_EQ(textfiles::readWhole(path).value_or("<none>"), r.file);
        EXPECT_EQ(w->textbox->bytes(), r.document);
        EXPECT_EQ(w->document().isSaved(), r.saved);
    }
}

TEST(DirectivePasswords, ThePublishedPageHoldsNoPassword) {
    TemporaryKey key;
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    peer.put(QStringLiteral("pub/sub/foot.htm"), "<b>foot</b>\r\n");
    const QByteArray site = peer.server->address().toLocal8Bit();
    // The page as the author wrote it, and as the template now writes it.
    for (const QByteArray& password : {QByteArray("secret"), QByteArray()}) {
        VantoFixture f;
        // The drive holds the password for this site and user, so the overlay can still log on
        // once the page no longer carries it.
        f.w->session().driveTable().append(site, "user", ProtectPassword("secret"), "", "Site");
        ChildForm* w = f.w->documents().newDocument();
        w->textbox->setBytes("<VANTO EMBEDDED>\r\n<p>$R$[*footer" + groups(password, site) +
                             "*]</p>");
        w->document().markChanged();
        w->document().setLocation(
            DocumentLocation::remote(site, "user", ProtectPassword("secret"), "/pub", "page.htm"));
        f.w->documents().setLocation(w, "page.htm");
        ScriptedPrompts script;
        // The answers are used in the order the questions come: the password is dealt with before
        // the overlay runs. On the second pass the group is already empty, so only the overlay
        // question is expected.
        if (!password.isEmpty()) script.message(Answer::Yes);  // take it out
        script.message(Answer::Yes);                           // run the embedded overlay
        f.w->saving().SaveActiveDocument();
        EXPECT_TRUE(w->document().isSaved());
        const QByteArray published = peer.get(QStringLiteral("pub/page.htm"));
        // The footer can be here only if the log-on worked with the stored password, as the
        // literal one was gone by then. The lone LF comes from the upload in text mode.
        EXPECT_TRUE(published.contains("</VANTO><b>foot</b>\n")) << published.toStdString();
        EXPECT_FALSE(published.contains("secret")) << published.toStdString();
        EXPECT_FALSE(w->textbox->bytes().contains("secret"));
        // Removed so that the second pass cannot succeed on the page left by the first.
        QFile::remove(peer.path(QStringLiteral("pub/page.htm")));
    }
}

TEST(DirectivePasswords, TheMailedPageHoldsNoPassword) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    VantoFixture f;
    f.w->session().mailAccount().setRelay(peer.server->address());
    ChildForm* w = f.w->documents().newDocument();
    w->textbox->setBytes("<p>$W$[*copy" + groups("secret", "ftp.example.com") + "*]</p>");
    ScriptedPrompts script;
    // The first attempt ends at the question: no mail dialog is scripted for it, and the page
    // keeps its password, so the second attempt has to ask again.
    script.message(Answer::Cancel);
    f.w->actions().email->trigger();
    script.message(Answer::Yes);
    // Fills in the recipient and presses the mail button as a user would, then hands back the
    // result the dialog itself arrived at. The cast relies on the mail dialog being the one opened
    // at this point.
    script.dialog([](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        m.too->setEditText(QStringLiteral("you@example.com"));
        QTest::mouseClick(m.mailButton, Qt::LeftButton);
        return d.result();
    });
    f.w->actions().email->trigger();
    // Index 1 is the question of the second attempt, after the cancelled one at 0.
    EXPECT_EQ(script.messages().value(1), question("ftp.example.com", 'W'));
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);  // none after Cancel
    // The directive is mailed as text, not carried out, so its emptied group can be seen in the
    // body.
    EXPECT_TRUE(messages[0].body.contains("(password:)")) << messages[0].data.toStdString();
    EXPECT_FALSE(messages[0].data.contains("secret")) << messages[0].data.toStdString();
}
