// The FTP component over FTP with TLS (explicit and implicit) and SFTP, against real servers:
// vsftpd, pyftpdlib's TLS handler, OpenSSH's sshd and a scripted SFTP server. Every refused
// identity is checked to have stopped the log-on before a password reached the server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ftp.h"
#include "listing_parser.h"
#include "net_prompt_questions.h"
#include "password_store.h"
#include "ssh_host_keys.h"
#include "support/net_events.h"
#include "support/secure_peers.h"
#include "testing/scripted_prompts.h"
#include "tls_trust.h"
#include "transfers.h"
#include "working_dir.h"

namespace {

// A file that cannot be opened yields the text "<missing>", so a comparison with expected content
// fails with a readable value. An empty file yields an empty array, which keeps the two cases
// apart.
QByteArray readLocal(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Creates the parent directories and replaces what the file held. The content is on disk when the
// function returns, because the QFile closes as it goes out of scope. A failed ASSERT leaves only
// this helper: the calling test is marked as failed but runs on.
void writeLocal(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Runs f and turns a ComponentError into its number, so that 0 means nothing was thrown. On
// success description stays as it was, and an exception of another type passes through to the
// test.
template <typename F>
int errorOf(F&& f, QString* description = nullptr) {
    try {
        f();
    } catch (const ComponentError& e) {
        if (description) *description = e.description;
        return e.number;
    }
    return 0;
}

// The lines of a listing that name entries, without "." and "..".
QStringList names(const EventLog& log) {
    QStringList out;
    // Listing events carry the server's raw line after the four characters "dir ", so mid(4) hands
    // the parser just that line. Events of other kinds are skipped.
    for (const QString& e : log.events) {
        if (!e.startsWith(QLatin1String("dir "))) continue;
        const ListingEntry entry = parseListingLine(e.mid(4).toUtf8());
        if (entry.kind != ListingEntry::Ignored) out << QString::fromUtf8(entry.name);
    }
    // Servers may list in their own order; sorting lets the tests compare with a fixed list.
    out.sort();
    return out;
}

// Every test gets its own home (so ~/.ssh is the test's), trust store, known-hosts file and
// password key, and no agent unless it starts one.
class SecureNetTest : public ::testing::Test {
  protected:
    // The environment and the trust paths belong to the whole process, so the old HOME and agent
    // socket are saved first for TearDown to put back. The ftp member already exists at this
    // point, but it logs on only in the test body, after the paths have been set.
    void SetUp() override {
        m_oldHome = qgetenv("HOME");
        m_oldSock = qgetenv("SSH_AUTH_SOCK");
        // An agent running in the developer's session could otherwise offer its own keys and
        // change which log-on method a test exercises.
        qunsetenv("SSH_AUTH_SOCK");
        qputenv("HOME", QFile::encodeName(home()));
        QDir().mkpath(home() + QStringLiteral("/.ssh"));
        installNetPromptQuestions();
        passwordstore::setKeyPath(tmp.filePath(QStringLiteral("config/password.key")));
        TlsTrust::setStorePath(tmp.filePath(QStringLiteral("config/trusted_certificates")));
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("config/known_hosts")));
        // Makes the fixture's own authority the trusted one: what certs issues passes the issuer
        // check, and what another TestCertificates issues does not.
        TlsTrust::setAuthorityFile(certs.authorityFile());
        ASSERT_TRUE(certs.ok());
        ftp.setStallTimeout(15000);
    }
    // GoogleTest also runs this after a fatal failure in SetUp or in the test body, so the
    // process-wide settings do not leak into the next test.
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        if (!m_oldSock.isEmpty()) qputenv("SSH_AUTH_SOCK", m_oldSock);
        passwordstore::setKeyPath({});
        TlsTrust::setAuthorityFile({});
        TlsTrust::setStorePath({});
        SshHostKeys::setSuiteFile({});
    }
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    QString local(const QString& name) const { return tmp.filePath(name); }
    QString suiteKnownHosts() const { return SshHostKeys::suiteFile(); }

    // Members are destroyed in reverse order, so tmp, declared first, goes last: the directory
    // with the trust files still exists while ftp and certs are being destroyed.
    QTemporaryDir tmp;
    TestCertificates certs;
    FTP ftp;
    FtpLogon account;  // where and as whom ftp logs on

  private:
    QByteArray m_oldHome, m_oldSock;
};

// ---- FTP over TLS against vsftpd -----------------------------------------------------------

class VsftpdTest : public SecureNetTest, public ::testing::WithParamInterface<bool> {};

// Runs twice, with the parameter choosing implicit TLS (true) or explicit TLS (false). The steps
// build on each other: the file uploaded in the loop is renamed, measured, and downloaded again
// further down.
TEST_P(VsftpdTest, EveryActionWorksOverTlsWithTheSessionReusedForData) {
    const bool implicitTls = GetParam();
    const auto cert =
        certs.issue(QStringLiteral("vsftpd"), QStringLiteral("localhost"),
                    {QStringLiteral("DNS:localhost"), QStringLiteral("IP:127.0.0.1")});
    Vsftpd server(cert, implicitTls);
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    server.put(QStringLiteral("pub/page.html"), "<p>old</p>\r\n");
    // The scheme selects the kind of TLS: "ftps" speaks it from the first byte, while "ftpes"
    // starts in clear text and upgrades before the log-on.
    account = FtpLogon(QStringLiteral("%1://127.0.0.1:%2")
                           .arg(implicitTls ? QStringLiteral("ftps") : QStringLiteral("ftpes"))
                           .arg(server.port()),
                       QStringLiteral("anonymous"), QStringLiteral("guest"));
    ScriptedPrompts prompts;  // a trusted authority: no question

    // Without a chroot (it runs as any user) the anonymous root is the server's own path.
    const QString top = QDir::cleanPath(server.path(QString()));
    // Most calls below report failure by throwing. One catch around them all turns the first
    // failure into a message with its number and description, and the remaining steps, which
    // depend on it, are skipped.
    try {
        ftp.logon(account);
        EXPECT_EQ(ftp.currentDirectory(), top);
        ftp.changeDirectory(QStringLiteral("pub"));
        EXPECT_EQ(ftp.currentDirectory(), top + QStringLiteral("/pub"));
        {
            // The log lives only in this block, so it collects this listing and not the transfers
            // that follow.
            EventLog log(ftp);
            ftp.list();
            EXPECT_EQ(names(log), QStringList{"page.html"});
        }
        // Text mode keeps the CR LF of the file; binary sends every byte.
        const QByteArray text = "<p>new</p>\r\nline two\r\n";
        // The length is given because the first byte is NUL, at which a plain string constructor
        // would stop. The six bytes are NUL, 0xFF, CR, LF, LF and CR, with line ends that a text
        // conversion would alter.
        const QByteArray binary("\x00\xff\r\n\n\r", 6);
        // Binary comes last on purpose: both rounds write the same part file, and the checks after
        // the loop expect it to hold the binary content.
        for (const auto& [mode, content] :
             {std::pair{FTP::Text, text}, std::pair{FTP::Binary, binary}}) {
            writeLocal(local(QStringLiteral("up")), content);
            ftp.upload(local(QStringLiteral("up")), QStringLiteral("page.html.vanto-part"), mode);
            // Reads the file from the server's own directory, so a fault in the upload cannot be
            // hidden by a matching fault in the download.
            EXPECT_EQ(server.get(QStringLiteral("pub/page.html.vanto-part")), content) << mode;
            ftp.download(QStringLiteral("page.html.vanto-part"), local(QStringLiteral("down")),
                         mode);
            EXPECT_EQ(readLocal(local(QStringLiteral("down"))), content) << mode;
        }
        // The old page goes first, so the rename finds its target name free. Afterwards page.html
        // must hold the six binary bytes and the part name must be gone.
        ftp.deleteFile(QStringLiteral("page.html"));
        ftp.rename(QStringLiteral("page.html.vanto-part"), QStringLiteral("page.html"));
        EXPECT_EQ(server.get(QStringLiteral("pub/page.html")), binary);
        EXPECT_FALSE(QFile::exists(server.path(QStringLiteral("pub/page.html.vanto-part"))));
        const RemoteFileStatus st = ftp.fileStatus(QStringLiteral("page.html"));
        EXPECT_TRUE(st.exists);
        EXPECT_EQ(st.size, binary.size());
        EXPECT_TRUE(st.modified.isValid());
        ftp.download(QStringLiteral("page.html"), local(QStringLiteral("down")), FTP::Binary);
        EXPECT_EQ(readLocal(local(QStringLiteral("down"))), binary);
        // The space in the name checks that a path reaches the server as one argument, both when
        // the directory is made and when it is removed.
        ftp.makeDirectory(QStringLiteral("new dir"));
        EXPECT_TRUE(QFileInfo(server.path(QStringLiteral("pub/new dir"))).isDir());
        ftp.removeDirectory(QStringLiteral("new dir"));
        EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("pub/new dir"))));
        QString why;
        // 20142 is the number a caller sees for a directory that cannot be entered; the SFTP test
        // expects the same one. The logoff that follows also shows that the component remains
        // usable after this error.
        EXPECT_EQ(errorOf([&] { ftp.changeDirectory(QStringLiteral("/missing")); }, &why), 20142)
            << why.toStdString();
        ftp.logoff();
    } catch (const ComponentError& e) {
        FAIL() << e.number << " " << e.description.toStdString();
    }
}

// The last argument names each instance by its parameter, so a failure is reported as
// ".../explicit" or ".../implicit" instead of ".../0" or ".../1".
INSTANTIATE_TEST_SUITE_P(ExplicitAndImplicit, VsftpdTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "implicit" : "explicit");
                         });

// ---- certificates that fail ----------------------------------------------------------------

struct CertCase {
    // Labels the case in failure output and, once hashed, names its certificate, so it has to
    // differ from row to row.
    const char* why;
    bool selfSigned;
    const char* start;  // "" for now
    const char* end;
    const char* altName;
    // True has a second TestCertificates issue the certificate, whose authority is not the one
    // SetUp registered.
    bool otherAuthority;
    const char* reason;  // a sentence the refusal shows
};

// Each row breaks one thing and keeps the rest in order, so the reason shown can come only from
// that defect. The expired row, for instance, has the right address and a known issuer, but its
// end, 20210101000000Z, is 2021-01-01 00:00 UTC, which is the time the message must print.
const CertCase certCases[] = {
    {"self-signed", true, "", "", "IP:127.0.0.1", false, "is self-signed"},
    {"expired", false, "20200101000000Z", "20210101000000Z", "IP:127.0.0.1", false,
     "The server's certificate has expired (valid until 2021-01-01 00:00 UTC)."},
    {"not yet valid", false, "20400101000000Z", "20410101000000Z", "IP:127.0.0.1", false,
     "is not valid yet (valid from 2040-01-01 00:00 UTC)"},
    {"wrong host", false, "", "", "DNS:www.example.org", false,
     "was issued for www.example.org, not for 127.0.0.1."},
    {"unknown issuer", false, "", "", "IP:127.0.0.1", true, "issued by an unknown authority"},
};

// Goes through each bad certificate with explicit and implicit TLS. The question is answered "No",
// and three things must follow: the identity error, no log-on at the server, and no trust file.
TEST_F(SecureNetTest, AFailingCertificateStopsTheLogOnBeforeTheUserNameAndAsks) {
    TestCertificates other;
    for (const CertCase& c : certCases) {
        SCOPED_TRACE(c.why);
        TestCertificates& issuer = c.otherAuthority ? other : certs;
        // The hash turns a label such as "not yet valid" into digits, giving each case its own
        // name without spaces.
        const auto cert =
            issuer.issue(QStringLiteral("c%1").arg(qHash(QString::fromUtf8(c.why))),
                         QStringLiteral("vanto test"), {QString::fromUtf8(c.altName)}, c.selfSigned,
                         QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        for (const bool implicitTls : {false, true}) {
            FtpsPeer peer(cert,
                          implicitTls ? QStringList{QStringLiteral("--implicit")} : QStringList{});
            ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
            // A new component for each round, so no open connection or remembered answer from an
            // earlier round can affect this one.
            FTP f;
            f.setStallTimeout(15000);
            const FtpLogon to(QStringLiteral("%1://%2").arg(implicitTls ? "ftps" : "ftpes",
                                                            peer.server->address()),
                              QStringLiteral("user"), QStringLiteral("secret"));
            ScriptedPrompts prompts;
            // Queues the one answer this log-on may use. The size check on shown() below then
            // proves that exactly one question was asked.
            prompts.message(prompts::Answer::No);
            QString why;
            EXPECT_EQ(errorOf([&] { f.logon(to); }, &why), componenterror::ServerIdentity);
            ASSERT_EQ(prompts.shown().size(), 1u);
            const auto& asked = prompts.shown()[0];
            EXPECT_EQ(asked.title, "Server Certificate");
            EXPECT_EQ(asked.buttons, prompts::Buttons::YesNo);
            EXPECT_EQ(asked.icon, prompts::Icon::Question);
            // Looks for the parts one by one instead of comparing the whole text, since the
            // fingerprint and the port differ from run to run.
            for (const QString& part :
                 {QString::fromUtf8(c.reason), QStringLiteral("Subject: CN=vanto test"),
                  QStringLiteral("Issuer: CN="), QStringLiteral("Valid from "),
                  QStringLiteral("SHA-256 fingerprint: "), peer.server->address(),
                  QStringLiteral("Do you want to trust this certificate for ") +
                      peer.server->address() + QStringLiteral("?")})
                EXPECT_TRUE(asked.text.contains(part))
                    << part.toStdString() << " in " << asked.text.toStdString();
            // The error repeats the reason from the question, so a caller that only reports the
            // exception still tells the user what was wrong.
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
            EXPECT_FALSE(peer.sawLogon()) << peer.record().join(QLatin1Char('|')).toStdString();
            // The store path is shared by all rounds, so a single "No" that wrote an entry would
            // show up here, and that entry could affect the rounds after it.
            EXPECT_FALSE(QFile::exists(TlsTrust::storePath()));
        }
    }
}

// Covers the life of a stored decision in order: "Yes" writes the fingerprint, a new component
// accepts the same certificate silently, and a different certificate under a stored address is
// refused without offering a choice.
TEST_F(SecureNetTest, ATrustedCertificateIsAcceptedNextTimeAndAChangedOneIsRefused) {
    const auto cert = certs.issue(QStringLiteral("self"), QStringLiteral("localhost"),
                                  {QStringLiteral("IP:127.0.0.1")}, true);
    FtpsPeer peer(cert);
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    const QString site = QStringLiteral("ftpes://") + peer.server->address();
    {
        ScriptedPrompts prompts;
        prompts.message(prompts::Answer::Yes);
        account = FtpLogon(site, QStringLiteral("user"), QStringLiteral("secret"));
        ftp.logon(account);
        EXPECT_EQ(ftp.currentDirectory(), "/");
        ftp.logoff();
    }
    EXPECT_TRUE(peer.sawLogon());
    const QFileInfo store(TlsTrust::storePath());
    // Qt reports the current user's rights in the 0x0700 bits besides those of owner, group and
    // others. The mask 0x7077 drops them and keeps the rest, so the result must be 0x6000: read
    // and write for the owner, nothing for group or others.
    EXPECT_EQ(store.permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString trusted = TlsTrust::storedFingerprint(peer.server->address());
    // A SHA-256 digest has 32 bytes. Written as two hex digits each with a separator between them,
    // that makes 32 * 3 - 1 = 95 characters.
    EXPECT_EQ(trusted.size(), 32 * 3 - 1);
    {
        ScriptedPrompts none;  // a new component, the same certificate: no question
        FTP again;
        again.logon(account);
        again.logoff();
    }

    // Another certificate at the same host and port, as a server in the middle would show.
    const auto other = certs.issue(QStringLiteral("self2"), QStringLiteral("localhost"),
                                   {QStringLiteral("IP:127.0.0.1")}, true);
    FtpsPeer second(other);
    ASSERT_TRUE(second.server->started());
    // The second server has its own port and so its own address in the store. Appending that
    // address with the first server's fingerprint creates the state of a host whose certificate
    // has changed since it was trusted.
    QFile f(TlsTrust::storePath());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(second.server->address().toUtf8() + ' ' + trusted.toLatin1() + '\n');
    // Closing flushes the buffered line to disk; without it the log-on below could read a store
    // that lacks the entry, and would ask instead of refusing.
    f.close();
    ScriptedPrompts none;  // refused without a question
    FTP changed;
    const FtpLogon to(QStringLiteral("ftpes://") + second.server->address(), QStringLiteral("user"),
                      QStringLiteral("secret"));
    QString why;
    EXPECT_EQ(errorOf([&] { changed.logon(to); }, &why), componenterror::ServerIdentity);
    EXPECT_TRUE(why.contains(QStringLiteral("Trusted SHA-256 fingerprint: ") + trusted))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Presented SHA-256 fingerprint: ")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("not the one you trusted"))) << why.toStdString();
    EXPECT_FALSE(second.sawLogon());
    // The refusal leaves the entry alone: the stored fingerprint is still the old one, so a later
    // attempt would meet the same mismatch.
    EXPECT_EQ(TlsTrust::storedFingerprint(second.server->address()), trusted);
}

TEST_F(SecureNetTest, AServerWithoutTlsGetsNoUserNameInClearText) {
    FtpsPeer peer({}, {QStringLiteral("--no-tls")});
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    ScriptedPrompts none;
    account = FtpLogon(QStringLiteral("ftpes://") + peer.server->address(), QStringLiteral("user"),
                       QStringLiteral("secret"));
    QString why;
    // Only the fact of a failure is checked here, not its number; the message below identifies the
    // cause.
    EXPECT_NE(errorOf([&] { ftp.logon(account); }, &why), 0);
    EXPECT_TRUE(why.startsWith(QStringLiteral("The server does not offer TLS (server ") +
                               peer.server->address()))
        << why.toStdString();
    EXPECT_FALSE(peer.sawLogon()) << peer.record().join(QLatin1Char('|')).toStdString();
}

// ---- SFTP against OpenSSH ------------------------------------------------------------------

class SshdTest : public SecureNetTest {
  protected:
    // The base SetUp comes first because it creates the test's home and known-hosts path, which
    // knowHost and useKey write to. The account has an empty password, so a log-on has to succeed
    // with a key or ask.
    void SetUp() override {
        SecureNetTest::SetUp();
        ASSERT_TRUE(sshd.started()) << sshd.errors().toStdString();
        account = FtpLogon(sshd.address(), Sshd::userName(), {});
    }
    // Appends, so entries already in the file survive. The directory is created first, because
    // nothing else in the fixture makes the suite's "config" directory.
    void knowHost(const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(sshd.knownHostsLine().toUtf8() + '\n');
    }
    // Installs the key under one of the default names OpenSSH looks for in ~/.ssh. QFile::copy
    // refuses to overwrite, hence the remove before it, and the rights are cut to the owner's as
    // OpenSSH requires of a private key.
    void useKey(const QString& key) {
        const QString to = home() + QStringLiteral("/.ssh/id_ed25519");
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(key, to));
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The server shows the real file system, so one absolute path serves both as the remote path
    // given to ftp and as the local path for checking the result on disk.
    QString remote(const QString& rel) const { return QDir(sshd.root()).filePath(rel); }

    Sshd sshd;
};

TEST_F(SshdTest, AKeyFileLogsOnAndEveryActionWorks) {
    knowHost(suiteKnownHosts());
    useKey(sshd.userKey());
    ScriptedPrompts none;  // neither a host question nor a password
    writeLocal(remote(QStringLiteral("site/index.html")), "<p>old</p>\r\n");
    QDir().mkpath(remote(QStringLiteral("site/old dir")));

    ftp.logon(account);
    EXPECT_TRUE(ftp.currentDirectory().startsWith(QLatin1Char('/')));
    // The path ends in "..", and the directory reported next must be the resolved one, "site", not
    // the text that was passed in.
    ftp.changeDirectory(remote(QStringLiteral("site/old dir/..")));
    EXPECT_EQ(ftp.currentDirectory(), remote(QStringLiteral("site")));
    {
        EventLog log(ftp);
        ftp.list();
        EXPECT_EQ(names(log), (QStringList{"index.html", "old dir"}));
        EXPECT_EQ(log.frame(), (QStringList{"start", "end"}));
        // In a long listing the first character of the line gives the type, so "dir d" together
        // with the name proves that "old dir" is presented as a directory and not as a file.
        bool dirSeen = false;
        for (const QString& e : log.events)
            if (e.startsWith(QLatin1String("dir d")) && e.endsWith(QLatin1String("old dir")))
                dirSeen = true;
        EXPECT_TRUE(dirSeen) << log.events.join(QLatin1Char('|')).toStdString();
    }
    // No text mode: both modes send the bytes unchanged.
    const QByteArray content("<p>new</p>\r\nbare lf\nbare cr\r\x00\xff", 31);
    for (const FTP::Modes mode : {FTP::Text, FTP::Binary}) {
        writeLocal(local(QStringLiteral("up")), content);
        ftp.upload(local(QStringLiteral("up")), QStringLiteral("index.html.vanto-part"), mode);
        EXPECT_EQ(readLocal(remote(QStringLiteral("site/index.html.vanto-part"))), content);
        ftp.download(QStringLiteral("index.html.vanto-part"), local(QStringLiteral("down")), mode);
        EXPECT_EQ(readLocal(local(QStringLiteral("down"))), content);
    }
    // The save's own steps: a rename over the old file, or delete and rename where refused.
    const QString part = QStringLiteral("index.html.vanto-part");
    // SFTP servers may refuse to rename onto an existing file, so a refusal is allowed here and
    // leads to delete and rename. That second rename is not wrapped in errorOf: if it fails too,
    // the exception fails the test. Both ways must end in the same state.
    if (errorOf([&] { ftp.rename(part, QStringLiteral("index.html")); }) != 0) {
        ftp.deleteFile(QStringLiteral("index.html"));
        ftp.rename(part, QStringLiteral("index.html"));
    }
    EXPECT_EQ(readLocal(remote(QStringLiteral("site/index.html"))), content);
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("site/index.html.vanto-part"))));
    // Spaces and quotation marks together show whether a name survives being quoted inside a
    // command, for making the directory as well as for removing it.
    ftp.makeDirectory(QStringLiteral("a \"quoted\" dir"));
    EXPECT_TRUE(QFileInfo(remote(QStringLiteral("site/a \"quoted\" dir"))).isDir());
    ftp.removeDirectory(QStringLiteral("a \"quoted\" dir"));
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("site/a \"quoted\" dir"))));
    ftp.deleteFile(QStringLiteral("index.html"));
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("site/index.html"))));
    QString why;
    EXPECT_EQ(errorOf([&] { ftp.changeDirectory(remote(QStringLiteral("missing"))); }, &why), 20142)
        << why.toStdString();
    // A refused change must leave the current directory as it was, or later relative names would
    // resolve in the wrong place.
    EXPECT_EQ(ftp.currentDirectory(), remote(QStringLiteral("site")));
    ftp.logoff();
}

TEST_F(SshdTest, TheAgentLogsOnBeforeAnyKeyFileOrPassword) {
    knowHost(suiteKnownHosts());
    // The agent holds the key the server accepts, while the file in ~/.ssh is the protected one. A
    // log-on without any question therefore has to come from the agent. The object must live until
    // the log-on is done.
    SshAgent agent(sshd.userKey());
    ASSERT_TRUE(agent.started());
    useKey(sshd.protectedKey());  // would ask for its passphrase if it were tried
    account = FtpLogon(sshd.address(), Sshd::userName(), {});  // and no password to ask for
    ScriptedPrompts none;
    ftp.logon(account);
    EXPECT_TRUE(ftp.currentDirectory().startsWith(QLatin1Char('/')));
}

TEST_F(SshdTest, AProtectedKeyAsksForItsPassphraseWhichIsKeptNowhere) {
    knowHost(suiteKnownHosts());
    useKey(sshd.protectedKey());
    {
        ScriptedPrompts prompts;
        prompts.input(QStringLiteral("open sesame"));
        ftp.logon(account);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, "Passphrase Required");
        // The question names the key file, so a user with several keys knows which passphrase is
        // wanted.
        EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("id_ed25519")));
    }
    for (const QFileInfo& fi : QDir(tmp.path()).entryInfoList(QDir::Files))
        EXPECT_FALSE(readLocal(fi.filePath()).contains("open sesame"))
            << fi.filePath().toStdString();
    {
        // A key the user gives no passphrase for is passed over; the password comes next.
        FTP other;
        ScriptedPrompts prompts;
        // Two null answers for two questions: the first declines the passphrase, the second
        // cancels the password that is asked for next. The error is then the cancellation, not a
        // refusal by the server.
        prompts.input(QString()).input(QString());
        QString why;
        EXPECT_NE(errorOf([&] { other.logon(account); }, &why), 0);
        ASSERT_EQ(prompts.shown().size(), 2u);
        EXPECT_EQ(prompts.shown()[1].title, "Password Required");
        EXPECT_EQ(why, "This operation has been cancelled.");
    }
    {
        // A wrong passphrase is not kept: the next log on asks again.
        FTP third;
        ScriptedPrompts prompts;
        // The wrong passphrase is followed by a cancelled password question, which ends the first
        // attempt. The same component then tries again with the right passphrase. One
        // ScriptedPrompts spans both attempts, so shown() counts 2 + 1 = 3 questions.
        prompts.input(QStringLiteral("wrong words")).input(QString());
        EXPECT_NE(errorOf([&] { third.logon(account); }), 0);
        prompts.input(QStringLiteral("open sesame"));
        third.logon(account);
        ASSERT_EQ(prompts.shown().size(), 3u);
        EXPECT_EQ(prompts.shown()[0].title, "Passphrase Required");
        EXPECT_EQ(prompts.shown()[1].title, "Password Required");
        EXPECT_EQ(prompts.shown()[2].title, "Passphrase Required");
    }
}

// Takes one server key through its states in order: known from the user's file, unknown and
// declined, unknown and accepted, known from the suite's file, and finally in conflict with it.
// Each block depends on the file contents the block before it left.
TEST_F(SshdTest, HostKeysKnownUnknownAndChanged) {
    useKey(sshd.userKey());
    ftp.setQuietCloseTime(0);  // each log-on below connects, and so meets the key afresh
    // Known through the user's own file.
    knowHost(home() + QStringLiteral("/.ssh/known_hosts"));
    {
        ScriptedPrompts none;
        ftp.logon(account);
        ftp.logoff();
    }
    // Without this the key would still be known from the user's file, and the question tested next
    // would not appear.
    QFile::remove(home() + QStringLiteral("/.ssh/known_hosts"));

    // Unknown: shown in OpenSSH's form and asked; "No" stops, "Yes" appends to the suite's file.
    // The suite's file holds another host's entry, edited by hand without a final line break.
    const QByteArray other =
        "[other.example]:2222 ssh-ed25519 "
        "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";
    writeLocal(suiteKnownHosts(), other);
    // OpenSSH's own fingerprint of the server's key, to compare the shown one with.
    writeLocal(local(QStringLiteral("host.pub")), sshd.knownHostsLine().toUtf8() + '\n');
    QString keygen;
    ASSERT_TRUE(runTool(QStringLiteral("ssh-keygen"),
                        {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                         QStringLiteral("-f"), local(QStringLiteral("host.pub"))},
                        &keygen))
        << keygen.toStdString();
    // ssh-keygen -l prints the key size, the fingerprint, the comment and the type, separated by
    // spaces. Section 1, counted from 0, is the fingerprint.
    const QString opensshFingerprint = keygen.section(QLatin1Char(' '), 1, 1);
    ASSERT_TRUE(opensshFingerprint.startsWith(QLatin1String("SHA256:"))) << keygen.toStdString();
    {
        ScriptedPrompts prompts;
        prompts.message(prompts::Answer::No);
        QString why;
        EXPECT_EQ(errorOf([&] { ftp.logon(account); }, &why), componenterror::ServerIdentity);
        ASSERT_EQ(prompts.shown().size(), 1u);
        const QString text = prompts.shown()[0].text;
        EXPECT_EQ(prompts.shown()[0].title, "Server Host Key");
        EXPECT_TRUE(text.contains(QStringLiteral("Its ED25519 key fingerprint is ") +
                                  opensshFingerprint + QLatin1Char('.')))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Do you want to trust this host key for "
                                                 "[127.0.0.1]:%1?")
                                      .arg(sshd.port())))
            << text.toStdString();
        // "No" must leave the file byte for byte as it was, without even adding the missing line
        // break.
        EXPECT_EQ(readLocal(suiteKnownHosts()), other);
    }
    {
        ScriptedPrompts prompts;
        prompts.message(prompts::Answer::Yes);
        ftp.logon(account);
        ftp.logoff();
    }
    // The added '\n' finishes the hand-edited last line before the new entry begins. Without it
    // the two entries would run together on one line and both would be spoiled.
    EXPECT_EQ(readLocal(suiteKnownHosts()), other + '\n' + sshd.knownHostsLine().toUtf8() + '\n');
    {
        ScriptedPrompts none;
        FTP again;
        again.logon(account);
    }

    // Changed: another key for the same host and port is refused without a question.
    const QString otherKey = tmp.filePath(QStringLiteral("other_host_key"));
    ASSERT_TRUE(makeSshKey(otherKey));
    // A .pub file holds the type, the key in base64 and a comment. Only the first two belong in
    // the known-hosts entry.
    const QList<QByteArray> parts = readLocal(otherKey + QStringLiteral(".pub")).split(' ');
    // WriteOnly empties the file, so the key accepted above is gone and the only entry for this
    // host and port is the one that does not match.
    QFile f(suiteKnownHosts());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[127.0.0.1]:%1 ").arg(sshd.port()).toUtf8() + parts[0] + ' ' +
            parts[1] + '\n');
    f.close();
    ScriptedPrompts none;
    QString why;
    EXPECT_EQ(errorOf([&] { ftp.logon(account); }, &why), componenterror::ServerIdentity);
    EXPECT_TRUE(why.contains(QStringLiteral("The host key of the server 127.0.0.1 (port %1) has "
                                            "changed")
                                 .arg(sshd.port())))
        << why.toStdString();
    // The fingerprint is taken over the raw key, hence the decoding from base64. This is the key
    // in the file, so the message must show what was expected of the server.
    EXPECT_TRUE(why.contains(SshHostKeys::fingerprintOf(QByteArray::fromBase64(parts[1]))))
        << why.toStdString();
}

// ---- SFTP against the scripted server ------------------------------------------------------

class SftpPeerTest : public SecureNetTest {
  protected:
    // Builds the entry from the peer's public key file. OpenSSH writes a host on a port other than
    // 22 as "[host]:port", and the entry follows that form.
    void knowHost(const SftpPeer& peer) {
        const QList<QByteArray> parts =
            readLocal(peer.hostKeyFile() + QStringLiteral(".pub")).split(' ');
        QDir().mkpath(QFileInfo(suiteKnownHosts()).absolutePath());
        QFile f(suiteKnownHosts());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QStringLiteral("[127.0.0.1]:%1 ").arg(peer.server->port()).toUtf8() + parts[0] +
                ' ' + parts[1] + '\n');
    }
    // Only fills in account; the test still has to call ftp.logon itself.
    void logOnTo(const SftpPeer& peer, const QString& password) {
        account = FtpLogon(peer.address(), QStringLiteral("user"), password);
    }
    // Matches any recorded password line, whatever user or password it holds, so a wrong password
    // sent to the server would count as well.
    static bool sawPassword(const SftpPeer& peer) {
        for (const QString& line : peer.record())
            if (line.startsWith(QLatin1String("password"))) return true;
        return false;
    }
};

TEST_F(SftpPeerTest, APasswordLogsOnAfterTheKeysAndAWrongOneIsNamed) {
    SftpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    knowHost(peer);
    peer.put(QStringLiteral("a.txt"), "A\r\n");
    ScriptedPrompts none;
    logOnTo(peer, QStringLiteral("secret"));
    ftp.logon(account);
    EXPECT_EQ(ftp.currentDirectory(), "/");
    EventLog log(ftp);
    ftp.list();
    EXPECT_EQ(names(log), QStringList{"a.txt"});
    ftp.logoff();
    // Besides proving the log-on, this pins the form of the record line whose beginning
    // sawPassword looks for; the tests that expect no password rely on it.
    EXPECT_TRUE(peer.record().contains(QStringLiteral("password user secret")));

    // The host key is already known, so the failure can come only from the password. The prompts
    // object above has no answers queued, so the wrong password has to end in an error and not in
    // a new question.
    FTP wrong;
    QString why;
    EXPECT_NE(errorOf(
                  [&] {
                      wrong.logon(FtpLogon(peer.address(), QStringLiteral("user"),
                                           QStringLiteral("guess")));
                  },
                  &why),
              0);
    EXPECT_EQ(why, QStringLiteral("Log-on refused: wrong user name or password (server "
                                  "127.0.0.1:%1).")
                       .arg(peer.server->port()));
}

TEST_F(SftpPeerTest, AnUnknownOrChangedHostKeyGetsNoPassword) {
    SftpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    logOnTo(peer, QStringLiteral("secret"));
    {
        ScriptedPrompts prompts;
        prompts.message(prompts::Answer::No);
        EXPECT_EQ(errorOf([&] { ftp.logon(account); }), componenterror::ServerIdentity);
    }
    // Proves that the client really reached the server. Without this, a failed connection would
    // also leave no password in the record.
    EXPECT_TRUE(peer.record().contains(QStringLiteral("connection")));
    EXPECT_FALSE(sawPassword(peer)) << peer.record().join(QLatin1Char('|')).toStdString();

    SftpPeer impostor;  // another key
    ASSERT_TRUE(impostor.server->started());
    knowHost(peer);
    QString line = QString::fromUtf8(readLocal(suiteKnownHosts()));
    line.replace(QStringLiteral(":%1 ").arg(peer.server->port()),
                 QStringLiteral(":%1 ").arg(impostor.server->port()));
    writeLocal(suiteKnownHosts(), line.toUtf8());
    logOnTo(impostor, QStringLiteral("secret"));
    ScriptedPrompts none;
    QString why;
    EXPECT_EQ(errorOf([&] { ftp.logon(account); }, &why), componenterror::ServerIdentity);
    EXPECT_TRUE(why.contains(QStringLiteral("has changed"))) << why.toStdString();
    EXPECT_FALSE(sawPassword(impostor)) << impostor.record().join(QLatin1Char('|')).toStdString();
}

TEST_F(SftpPeerTest, AServerThatStopsMidUploadLeavesTheOldFileWhole) {
    SftpPeer peer({QStringLiteral("--stop-after"), QStringLiteral("200000")});
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    knowHost(peer);
    peer.put(QStringLiteral("page.html"), "old page\r\n");
    ScriptedPrompts none;
    logOnTo(peer, QStringLiteral("secret"));
    ftp.logon(account);
    // 1 << 20 is 1048576 bytes, several times the 200000 given to --stop-after, so the server
    // stops well before the upload is complete.
    writeLocal(local(QStringLiteral("big")), QByteArray(1 << 20, 'x'));
    EXPECT_NE(errorOf([&] {
                  ftp.upload(local(QStringLiteral("big")), QStringLiteral("page.html.vanto-part"),
                             FTP::Text);
              }),
              0);
    // Ties the error to the planned stop; an upload refused at the start would also give a number
    // other than 0.
    EXPECT_TRUE(peer.record().contains(QStringLiteral("stopped")));
    EXPECT_EQ(peer.get(QStringLiteral("page.html")), "old page\r\n");
}

TEST_F(SftpPeerTest, TheFileStatusIsTheFilesAttributes) {
    SftpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    knowHost(peer);
    peer.put(QStringLiteral("site/page.htm"), "twelve bytes");
    // Whole seconds, because the SFTP attributes servers commonly send carry no fractions, and
    // UTC, so the comparison does not depend on the machine's time zone.
    const QDateTime when(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC);
    {
        QFile f(peer.root.filePath(QStringLiteral("site/page.htm")));
        // setFileTime needs an open file, and ReadWrite opens it without cutting off its content,
        // so the size stays at 12. The block closes the file before the server is asked about it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    ScriptedPrompts none;
    logOnTo(peer, QStringLiteral("secret"));
    ftp.logon(account);
    ftp.changeDirectory(QStringLiteral("/site"));
    RemoteFileStatus st = ftp.fileStatus(QStringLiteral("page.htm"));
    EXPECT_TRUE(st.exists);
    EXPECT_EQ(st.size, 12);
    EXPECT_EQ(st.modified, when);
    // A file that is not there is an answer and not an error: nothing is thrown, and exists is
    // false in the status that replaces the earlier one.
    EXPECT_EQ(errorOf([&] { st = ftp.fileStatus(QStringLiteral("gone.htm")); }), 0);
    EXPECT_FALSE(st.exists);
}

TEST_F(SftpPeerTest, TheOverlaysRemoteFilesReadAndWriteOverSftp) {
    SftpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    knowHost(peer);
    peer.put(QStringLiteral("parts/head.htm"), "<head>\r\n</head>\r\n");
    const WorkingDir dir{tmp.path()};
    // Transfers gets the address and the log-on with each call, so neither the fixture's ftp nor
    // its account is used here. What the two share are the trust files set up by the fixture.
    Transfers transfers(dir);
    transfers.setStallTimeout(15000);
    ScriptedPrompts none;
    EXPECT_EQ(transfers.FetchRemoteText("user", "secret", peer.address(), "/parts", "head.htm"),
              "<head>\r\n</head>\r\n");
    // A directory that is not there gives its refusal, not a download.
    const QByteArray refused =
        transfers.FetchRemoteText("user", "secret", peer.address(), "/missing", "head.htm");
    // The refusal comes back as the returned text, not as an exception, so only its presence is
    // checked.
    EXPECT_FALSE(refused.isEmpty());
    // StoreRemoteText is not given the content; it sends what the transfer file holds, so that
    // file has to be written before the call. An empty result means success.
    writeLocal(dir.transferFile(), "<p>expanded</p>\r\n");
    EXPECT_EQ(transfers.StoreRemoteText("user", "secret", peer.address(), "/parts", "out.htm"), "");
    EXPECT_EQ(peer.get(QStringLiteral("parts/out.htm")), "<p>expanded</p>\r\n");
}

// Uses no fixture, so it looks at the paths in force without a test's own settings. Only the
// directories are compared; the file names are free to differ.
TEST(TrustFiles, LiveBesideThePasswordKey) {
    const QString keyDir = QFileInfo(passwordstore::keyPath()).absolutePath();
    EXPECT_EQ(QFileInfo(TlsTrust::storePath()).absolutePath(), keyDir);
    EXPECT_EQ(QFileInfo(SshHostKeys::suiteFile()).absolutePath(), keyDir);
}

}  // namespace

// A machine without the system's certificate authorities: the log-on fails before anything
// is sent, and the message names the missing file and the package that provides it.
TEST_F(SecureNetTest, MissingCertificateAuthoritiesAreNamedWithTheirPackage) {
    // The certificate itself is good: it names the address and comes from the fixture's authority.
    // The missing authority file is therefore the only cause of the failure.
    const auto cert = certs.issue(QStringLiteral("ca-less"), QStringLiteral("localhost"),
                                  {QStringLiteral("IP:127.0.0.1")});
    FtpsPeer peer(cert);
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    const QString missing = local(QStringLiteral("no-such-dir/ca-certificates.crt"));
    // Replaces the file SetUp registered with a path whose directory does not exist either.
    // TearDown clears the setting again.
    TlsTrust::setAuthorityFile(missing);
    account = FtpLogon(QStringLiteral("ftpes://") + peer.server->address(), QStringLiteral("user"),
                       QStringLiteral("secret"));
    QString why;
    // Errors from libcurl are reported as LibraryBase plus curl's own code.
    // CURLE_SSL_CACERT_BADFILE is 77, so the number expected is LibraryBase + 77, distinct from
    // the ServerIdentity error of a certificate that was read and rejected.
    EXPECT_EQ(errorOf([&] { ftp.logon(account); }, &why),
              componenterror::LibraryBase + CURLE_SSL_CACERT_BADFILE);
    EXPECT_TRUE(why.contains(missing)) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("package ca-certificates"))) << why.toStdString();
    EXPECT_FALSE(peer.sawLogon());
}
