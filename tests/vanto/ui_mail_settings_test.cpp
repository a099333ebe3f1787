/*
 * Checks how mail settings get from the main window into email.zvn, and how the hotlist action
 * opens its own file as a document. Prompts are answered from a script that has to be filled
 * before an action is triggered, because the trigger returns after the prompt has been answered.
 * The last test leaves the window out and calls the writers directly: each replaces its own lines
 * of the file, so whole files are compared byte for byte.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "mail_settings.h"
#include "raw_text.h"
#include "support/vanto_fixture.h"

TEST(VantoMailSettings, AddressAndRelayPrompts) {
    VantoFixture f;
    const QString email = f.dir.path("email.zvn");
    ScriptedPrompts script;
    script.input("");  // cancelled: nothing changes, nothing is written
    // With the file gone beforehand, its presence after the trigger could only come from the
    // cancelled action.
    QFile::remove(email);
    f.w->actions().setEmail->trigger();
    EXPECT_FALSE(QFile::exists(email));
    EXPECT_EQ(f.w->session().mailAccount().address(), "me@example.com");
    EXPECT_EQ(script.shown()[0].text, "Please type your email address.");
    EXPECT_EQ(script.shown()[0].title, "Set Email Address");
    EXPECT_EQ(script.shown()[0].defaultAnswer, "me@example.com");

    // Both answers are queued at once and used in order, the first by the address prompt, the
    // second by the relay prompt. The cancelled prompt still holds index 0 of shown(), so the
    // relay prompt is found at 2.
    script.input("pat@example.org").input("smtp.example.org");
    f.w->actions().setEmail->trigger();
    f.w->actions().setRelay->trigger();
    EXPECT_EQ(script.shown()[2].text, "Please type your SMTP mail relay address.");
    EXPECT_EQ(script.shown()[2].title, "Set SMTP Mail Relay");
    EXPECT_EQ(script.shown()[2].defaultAnswer, "relay.example.com");
    EXPECT_EQ(textfiles::readWhole(email).value(), "pat@example.org\r\nsmtp.example.org\r\n");
}

TEST(VantoMailSettings, HotlistOpensAsADocument) {
    VantoFixture f;
    const QString path = f.dir.path("addrs.zvn");
    QFile::remove(path);
    f.w->actions().hotlist->trigger();
    ChildForm* w = f.w->documents().active();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), path);
    auto lines = textfiles::splitLines(w->textbox->bytes());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], ";Orvane Vantrel 1.0 Email Hotlist File");
    EXPECT_FALSE(lines[3].startsWith(";"));
    EXPECT_TRUE(lines[3].contains("@"));
}

// Settings written by older versions in Latin-1: what a change does not touch keeps its bytes.
TEST(VantoMailSettings, BytesThatAreNotUtf8SurviveEveryWriter) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("email.zvn");
    // The second line ends in a bare LF, the others in CRLF, so a writer that evens out line ends
    // fails here just like one that recodes \xfc or \xe4.
    const QByteArray file =
        "j\xfcrgen@example.org, Z\xfcrich\r\nrelay.example.com\nj\xfcrgen\r\np\xe4ss\r\n";
    // Reads the file again at each call, so a case writes back what is on disk at that moment.
    const auto settings = [&] {
        return mailsettings::read(textfiles::splitLines(textfiles::readWhole(path).value()));
    };
    struct Case {
        const char* name;
        std::function<Result<void>()> write;
        QByteArray expected;
    } cases[] = {
        {"address kept as offered",
         [&] {
             return mailsettings::writeField(path, mailsettings::AddressLine,
                                             rawtext::encode(settings().address));
         },
         file},
        {"relay changed",
         [&] {
             return mailsettings::writeField(path, mailsettings::RelayLine, "smtp.example.org");
         },
         "j\xfcrgen@example.org, Z\xfcrich\r\nsmtp.example.org\nj\xfcrgen\r\np\xe4ss\r\n"},
        {"log-in kept",
         [&] {
             const EmailSettings s = settings();
             return mailsettings::writeLogIn(path, s.user, s.password);
         },
         file},
        {"password changed",
         [&] { return mailsettings::writeLogIn(path, settings().user, "c3RvcmVk"); },
         "j\xfcrgen@example.org, Z\xfcrich\r\nrelay.example.com\nj\xfcrgen\r\nc3RvcmVk\r\n"},
    };
    for (const Case& c : cases) {
        // Every case starts from the same bytes, so none depends on what the one before it wrote.
        ASSERT_TRUE(textfiles::writeWhole(path, file, false));
        EXPECT_EQ(rawtext::encode(settings().password), "p\xe4ss") << c.name;
        ASSERT_TRUE(c.write()) << c.name;
        EXPECT_EQ(textfiles::readWhole(path).value(), c.expected) << c.name;
    }
}
