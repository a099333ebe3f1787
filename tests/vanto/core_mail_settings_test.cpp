/*
 * Triggers the main window's mail actions with scripted answers, then checks the prompts shown,
 * the session's address, the two-line file on disk and the hotlist document.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "support/vanto_fixture.h"

TEST(VantoMailSettings, AddressAndRelayPrompts) {
    VantoFixture f;
    const QString email = f.dir.path("email.zvn");
    ScriptedPrompts script;
    script.input("");  // cancelled: nothing changes, nothing is written
    // With the file gone beforehand, its absence after the cancelled prompt proves that nothing
    // was written.
    QFile::remove(email);
    f.w->actions().setEmail->trigger();
    EXPECT_FALSE(QFile::exists(email));
    EXPECT_EQ(f.w->session().emailAddress, "me@example.com");
    EXPECT_EQ(script.shown()[0].text, "Please type your email address.");
    EXPECT_EQ(script.shown()[0].title, "Set Email Address");
    EXPECT_EQ(script.shown()[0].defaultAnswer, "me@example.com");

    script.input("pat@example.org").input("smtp.example.org");
    f.w->actions().setEmail->trigger();
    f.w->actions().setRelay->trigger();
    // The prompts are counted over the whole test: 0 was the cancelled one, 1 the new address, 2
    // the relay.
    EXPECT_EQ(script.shown()[2].text, "Please type your SMTP mail relay address.");
    EXPECT_EQ(script.shown()[2].title, "Set SMTP Mail Relay");
    EXPECT_EQ(script.shown()[2].defaultAnswer, "relay.example.com");
    EXPECT_EQ(textfiles::readWhole(email).value(), "pat@example.org\r\nsmtp.example.org\r\n");
}

TEST(VantoMailSettings, HotlistOpensAsADocument) {
    VantoFixture f;
    const QString path = f.dir.path("addrs.zvn");
    // Without a file on disk, the four lines below must come from the action itself.
    QFile::remove(path);
    f.w->actions().hotlist->trigger();
    ChildForm* w = f.w->documents().active();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), path);
    auto lines = textfiles::splitLines(w->textbox->bytes());
    // Fatal on a mismatch, because lines[3] is indexed next.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], ";Orvane Vantrel 1.0 Email Hotlist File");
    EXPECT_FALSE(lines[3].startsWith(";"));
    EXPECT_TRUE(lines[3].contains("@"));
}
