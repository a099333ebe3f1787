// known_hosts as OpenSSH writes it: the matcher's rules on their own, then every form against
// the real sshd, where a refused key must stop the log-on with no question or only the one
// it deserves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ftp.h"
#include "net_prompt_questions.h"
#include "ssh_host_keys.h"
#include "support/secure_peers.h"
#include "testing/scripted_prompts.h"

namespace {

using Marker = knownhosts::Entry::Marker;

// An ED25519 key line's fields, for lines the matcher parses.
const QByteArray kKey =
    "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";

// kKey.mid(12) skips "ssh-ed25519 ", eleven characters and a blank, and leaves the base64 part.
// The last case puts that blob after "ssh-rsa", so the type in the line contradicts the one
// encoded in the key.
TEST(KnownHostsLine, MarkersCommentsAndBrokenLines) {
    const struct {
        const char* why;
        QByteArray line;
        bool read;
        Marker marker;
        QByteArray hosts;
    } cases[] = {
        {"plain", "host.example " + kKey, true, Marker::None, "host.example"},
        {"comment after the key", "a,b " + kKey + " user@box", true, Marker::None, "a,b"},
        {"tabs and blanks around", "\t a \t" + kKey + " \r", true, Marker::None, "a"},
        {"revoked", "@revoked * " + kKey, true, Marker::Revoked, "*"},
        {"certificate authority", "@cert-authority *.example " + kKey, true, Marker::CertAuthority,
         "*.example"},
        {"unknown marker", "@trusted host " + kKey, false, Marker::None, {}},
        {"comment line", "# host " + kKey, false, Marker::None, {}},
        {"blank", "   ", false, Marker::None, {}},
        {"no key", "host ssh-ed25519", false, Marker::None, {}},
        {"marker without a key", "@revoked host", false, Marker::None, {}},
        {"bad base64", "host ssh-ed25519 AAAA$$$$", false, Marker::None, {}},
        {"type differs from the blob's", "host ssh-rsa " + kKey.mid(12), false, Marker::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto e = knownhosts::parseLine(c.line);
        ASSERT_EQ(e.has_value(), c.read);
        // A rejected line has no entry to look into; the marker and hosts given for it in the
        // table are only fillers.
        if (!e) continue;
        EXPECT_EQ(e->marker, c.marker);
        EXPECT_EQ(e->hosts, c.hosts);
        // The entry holds the key decoded, so it can be compared with the raw key a server
        // presents.
        EXPECT_EQ(e->key, QByteArray::fromBase64(kKey.mid(12)));
    }
}

// Each case compares a hosts field with the name lookupName builds from host and port. A bare name
// stands for port 22 and any other port needs the form [host]:port, so "host.example" does not
// match port 2222.
TEST(KnownHostsMatch, PatternsNegationsPortsAndHashes) {
    // "|1|" + base64(salt) + "|" + base64(HMAC-SHA1(salt, name)), as ssh-keygen -H writes
    // them; these two were made by it for "[127.0.0.1]:2222" and "host.example".
    const QByteArray hashedPort = "|1|vOfGHOtWx3l+sDWE5qIO6jrXTPs=|gT8LQeI1K1ThED0M5uDu6NguLvY=";
    // The salt is part of the field, so the lookup name can be hashed with it and compared.
    // "Host.Example" has to match this entry too, which works only if the name is lowered before
    // hashing.
    const QByteArray hashedName = "|1|nsQGJla9++Yo+0Lg388wIgeWHCg=|eyX+OLYAchwjy+T8BV1eW0o8kVg=";
    const struct {
        QByteArray hosts;
        QString host;
        int port;
        bool match;
    } cases[] = {
        {"host.example", "host.example", 22, true},
        {"HOST.Example", "host.EXAMPLE", 22, true},
        {"host.example", "host.example", 2222, false},
        {"[host.example]:2222", "host.example", 2222, true},
        {"[host.example]:2222", "host.example", 22, false},
        {"[host.example]:2222", "host.example", 22222, false},
        {"other,host.example", "host.example", 22, true},
        {"*.example", "www.example", 22, true},
        {"*.example", "example", 22, false},
        {"127.0.0.*", "127.0.0.1", 22, true},
        {"127.0.0.*", "127.0.0.1.example", 22, true},  // "*" takes dots as well
        {"[127.0.0.*]:2222", "127.0.0.9", 2222, true},
        {"127.0.0.?", "127.0.0.1", 22, true},
        {"127.0.0.?", "127.0.0.12", 22, false},
        {"[127.0.0.?]:*", "127.0.0.5", 2200, true},
        {"*", "[anything]", 1234, true},
        {"a*b*c", "aXbYbZc", 22, true},
        {"a*b*c", "aXbYbZ", 22, false},
        {"*,!127.0.0.1", "127.0.0.1", 22, false},
        {"!127.0.0.1,*", "127.0.0.1", 22, false},
        {"*,!127.0.0.1", "127.0.0.2", 22, true},
        {"!127.0.0.1", "127.0.0.2", 22, false},  // a negation alone matches nothing
        {"!*.internal,*.example", "www.example", 22, true},
        {hashedPort, "127.0.0.1", 2222, true},
        {hashedPort, "127.0.0.1", 22, false},
        {hashedName, "host.example", 22, true},
        {hashedName, "Host.Example", 22, true},
        {hashedName, "other.example", 22, false},
        {"|1|broken", "host.example", 22, false},
        {"", "host.example", 22, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(knownhosts::hostsMatch(c.hosts, knownhosts::lookupName(c.host, c.port)), c.match)
            << c.hosts.toStdString() << " / " << c.host.toStdString() << ":" << c.port;
}

// A file that cannot be opened reads as empty here, so this helper does not tell a missing file
// from an empty one.
QByteArray readLocal(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeLocal(const QString& path, const QByteArray& content) {
    // The directories under the temporary home and config do not exist at first, and opening a
    // file for writing would not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Its own home (so ~/.ssh/known_hosts is the test's), suite file and key; no agent.
class KnownHostsTest : public ::testing::Test {
  protected:
    // The environment is changed before any component is made, so each log-on sees the test's
    // home. The old values are saved first because they belong to the whole process and later
    // tests need them back.
    void SetUp() override {
        m_oldHome = qgetenv("HOME");
        m_oldSock = qgetenv("SSH_AUTH_SOCK");
        // Without an agent the only key on offer is the one copied into the test's home, so the
        // developer's own keys play no part.
        qunsetenv("SSH_AUTH_SOCK");
        qputenv("HOME", QFile::encodeName(home()));
        installNetPromptQuestions();
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("config/known_hosts")));
        ASSERT_TRUE(sshd.started()) << sshd.errors().toStdString();
        useKey(sshd.userKey());
        // The line reads host, type, key. The host is dropped so that each test can put its own
        // host pattern in front of the same key.
        const QList<QByteArray> parts = sshd.knownHostsLine().toUtf8().split(' ');
        hostKey = parts[1] + ' ' + parts[2];
    }
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        // An empty saved value leaves the variable unset, as SetUp left it.
        if (!m_oldSock.isEmpty()) qputenv("SSH_AUTH_SOCK", m_oldSock);
        SshHostKeys::setSuiteFile({});
    }
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    void useKey(const QString& from) {
        const QString key = home() + QStringLiteral("/.ssh/id_ed25519");
        QDir().mkpath(QFileInfo(key).absolutePath());
        // QFile::copy does not overwrite, so a key placed by SetUp must go before a test can
        // install another server's.
        QFile::remove(key);
        ASSERT_TRUE(QFile::copy(from, key));
        // OpenSSH ignores a private key that others may read, so the copy is limited to its owner.
        QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString userFile() const { return home() + QStringLiteral("/.ssh/known_hosts"); }
    QByteArray port() const { return QByteArray::number(sshd.port()); }
    // A log-on as a new connection; the error number, 0 when it logged on.
    int logOn(QString* why = nullptr) {
        // A component of its own for each call, so that no kept connection lets a log-on skip the
        // host key check.
        FTP ftp;
        ftp.setStallTimeout(15000);
        try {
            ftp.logon(FtpLogon(sshd.address(), Sshd::userName(), {}));
            ftp.logoff();
        } catch (const ComponentError& e) {
            if (why) *why = e.description;
            return e.number;
        }
        return 0;
    }

    QTemporaryDir tmp;
    Sshd sshd;
    QByteArray hostKey;  // "ssh-ed25519 AAAA..."

  private:
    QByteArray m_oldHome, m_oldSock;
};

// Each form is written after an entry for another host and an authority line, so reading must go
// on past entries that do not apply. The form with "!other.example" shows that a negation that
// does not match leaves the rest of the list in force.
TEST_F(KnownHostsTest, EveryHostFormThatNamesTheServerLogsOnWithoutAQuestion) {
    const QByteArray other = "[other.example]:22 " + kKey + "\n";
    const QByteArray forms[] = {
        "[127.0.0.1]:" + port(),
        "[127.0.0.*]:" + port(),
        "[127.0.0.?]:" + port(),
        "[127.0.0.1]:*",
        "*",
        "other.example,[127.0.0.1]:" + port(),
        "!other.example,[127.0.*]:" + port(),
        "[LOCALHOST]:1,[127.0.0.1]:" + port(),
    };
    for (const QByteArray& hosts : forms) {
        SCOPED_TRACE(hosts.toStdString());
        // Another host's entry first, and a marker line, must not end the reading.
        writeLocal(userFile(), other + "@cert-authority *.example " + kKey + "\n" + hosts + ' ' +
                                   hostKey + "\n");
        // No answer is scripted, because these log-ons must not ask anything.
        ScriptedPrompts none;
        QString why;
        EXPECT_EQ(logOn(&why), 0) << why.toStdString();
    }
}

TEST_F(KnownHostsTest, AHashedNameAsSshKeygenWritesItIsKnown) {
    writeLocal(userFile(), "[127.0.0.1]:" + port() + ' ' + hostKey + "\n");
    QString out;
    // With -H ssh-keygen replaces the names in the file by hashes, in place. The matcher is thus
    // tried on the tool's real output and not on a line made by the test.
    ASSERT_TRUE(runTool(QStringLiteral("ssh-keygen"),
                        {QStringLiteral("-H"), QStringLiteral("-f"), userFile()}, &out))
        << out.toStdString();
    // Confirms that the name really was hashed; otherwise the log-on would succeed on the plain
    // entry and prove nothing.
    ASSERT_TRUE(readLocal(userFile()).startsWith("|1|")) << readLocal(userFile()).toStdString();
    ScriptedPrompts none;
    QString why;
    EXPECT_EQ(logOn(&why), 0) << why.toStdString();
}

// If the client settled on another of the server's key types, the key presented would be unknown
// although the host is listed. The pattern matters as well: a search for the literal name would
// not find which type to ask for.
TEST_F(KnownHostsTest, AServerWithSeveralHostKeysIsAskedForTheTypeThatIsKnown) {
    Sshd both(true);
    ASSERT_TRUE(both.started()) << both.errors().toStdString();
    const QList<QByteArray> parts = both.knownHostsLine().toUtf8().split(' ');
    // Only the ED25519 key is known, under a pattern.
    writeLocal(userFile(), "[127.0.0.*]:" + QByteArray::number(both.port()) + ' ' + parts[1] + ' ' +
                               parts[2] + "\n");
    // The second server accepts its own user key, so the one installed by SetUp has to be
    // replaced.
    useKey(both.userKey());
    FTP ftp;
    ftp.setStallTimeout(15000);
    ScriptedPrompts none;
    ftp.logon(FtpLogon(both.address(), Sshd::userName(), {}));
    ftp.logoff();
}

// The key in the file is the right one each time; only the host part fails to apply. It is ruled
// out by a negation, stands for port 22, or names another address, so the server counts as unknown
// and one question is asked.
TEST_F(KnownHostsTest, ANegatedOrOtherPortEntryLeavesTheServerUnknown) {
    for (const QByteArray& hosts : {"*,![127.0.0.1]:" + port(), QByteArray("127.0.0.1"),
                                    QByteArray("127.0.0.*"), "[127.0.0.2]:" + port()}) {
        SCOPED_TRACE(hosts.toStdString());
        writeLocal(userFile(), hosts + ' ' + hostKey + "\n");
        ScriptedPrompts prompts;
        // The answer No turns the question into a ServerIdentity error, which also ends the
        // log-on.
        prompts.message(prompts::Answer::No);
        EXPECT_EQ(logOn(), componenterror::ServerIdentity);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, "Server Host Key");
    }
}

// A revoked mark wins over a plain entry for the same key, whichever comes first and whichever of
// the two files holds it. Stopping at the first match would let the "listed, then revoked" case
// log on.
TEST_F(KnownHostsTest, ARevokedKeyIsRefusedWithoutAQuestionEvenWhereAlsoListed) {
    const QByteArray revoked = "@revoked [127.0.0.*]:" + port() + ' ' + hostKey + "\n";
    const QByteArray plain = "[127.0.0.1]:" + port() + ' ' + hostKey + "\n";
    const struct {
        const char* why;
        QByteArray user, suite;
    } cases[] = {
        {"revoked and nowhere else", revoked, {}},
        {"revoked, then listed", revoked + plain, {}},
        {"listed, then revoked", plain + revoked, {}},
        {"listed in the suite's file, revoked in the user's", revoked, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeLocal(userFile(), c.user);
        writeLocal(SshHostKeys::suiteFile(), c.suite);
        ScriptedPrompts none;
        QString why;
        EXPECT_EQ(logOn(&why), componenterror::ServerIdentity);
        // The message has to name the file with the mark, which is the user's in every case, even
        // when the suite's file lists the key as known.
        EXPECT_TRUE(why.contains(
            QStringLiteral("has been revoked (it is marked @revoked in %1)").arg(userFile())))
            << why.toStdString();
        EXPECT_TRUE(
            why.contains(SshHostKeys::fingerprintOf(QByteArray::fromBase64(hostKey.split(' ')[1]))))
            << why.toStdString();
        // The refusal must not edit the suite's file, neither adding the key nor removing the
        // entry already there.
        EXPECT_EQ(readLocal(SshHostKeys::suiteFile()), c.suite);
    }
    // Another key revoked for the host leaves this one known.
    writeLocal(userFile(), "@revoked * " + kKey + "\n" + plain);
    // Emptied so that the plain entry in the user's file alone makes the key known. "@revoked *"
    // covers this host but names a different key, so the log-on succeeds.
    writeLocal(SshHostKeys::suiteFile(), {});
    ScriptedPrompts none;
    EXPECT_EQ(logOn(), 0);
}

// The authority's key is not the server's host key, so the server stays unknown and the question
// is still asked. The entry only adds an explanation to its text, so that the user learns why the
// line did not help.
TEST_F(KnownHostsTest, ACertificateAuthorityForTheHostIsNamedInTheQuestion) {
    writeLocal(userFile(), "@cert-authority [127.0.0.1]:" + port() + ' ' + kKey + "\n");
    ScriptedPrompts prompts;
    prompts.message(prompts::Answer::No);
    EXPECT_EQ(logOn(), componenterror::ServerIdentity);
    ASSERT_EQ(prompts.shown().size(), 1u);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.contains(
        userFile() + QStringLiteral(" names a certificate authority for this server, but host "
                                    "certificates are not supported")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Do you want to trust this host key")));
}

}  // namespace
