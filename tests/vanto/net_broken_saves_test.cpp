// Saves to servers that die, stop or refuse half-way, over FTP, FTP over TLS (vsftpd) and SFTP
// (OpenSSH): the server's page is old or new and whole, nothing is left there that the message
// does not name, the save returns within its bound, and Cancel ends it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "document_save.h"
#include "net_prompt_questions.h"
#include "password_store.h"
#include "ssh_host_keys.h"
#include "support/net_peer.h"
#include "support/net_prompts.h"
#include "support/secure_peers.h"
#include "text_files.h"
#include "tls_trust.h"
#include "transfers.h"

namespace {

constexpr int kStallMs = 2000;
constexpr int kCancelMs = 1500;

// Every process below pid, pid included.
QList<qint64> processTree(qint64 pid) {
    QList<qint64> tree{pid};
    for (qsizetype i = 0; i < tree.size(); ++i) {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 child = entry.toLongLong(&number);
            if (!number || child <= 1) continue;
            const QByteArray stat = textfiles::readWhole(QStringLiteral("/proc/%1/stat").arg(child))
                                        .value_or(QByteArray());
            // "pid (name) state ppid ...": the name may hold blanks, so count after its ")".
            const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && rest[1].toLongLong() == tree[i]) tree << child;
        }
    }
    return tree;
}

void signalTree(qint64 pid, int sig) {
    for (const qint64 p : processTree(pid))
        if (p > 1 && p != ::getpid()) ::kill(pid_t(p), sig);
}

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One server of the three kinds, with a /pub directory to save into.
struct Site {
    virtual ~Site() = default;
    virtual bool started() const = 0;
    virtual RemoteLocation location(const QString& file) const = 0;
    virtual QString dir() const = 0;  // /pub on this side
    virtual qint64 pid() const = 0;
    QByteArray get(const QString& name) const {
        return textfiles::readWhole(QDir(dir()).filePath(name)).value_or("<none>");
    }
    void put(const QString& name, const QByteArray& content) const {
        EXPECT_TRUE(textfiles::writeWhole(QDir(dir()).filePath(name), content, false));
    }
};

struct FtpSite : Site {
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;
    explicit FtpSite(const QStringList& extra = {}) {
        QDir(root.path()).mkpath(QStringLiteral("pub"));
        server = std::make_unique<PeerServer>(
            QStringLiteral("ftp_fragile_peer.py"),
            QStringList{QStringLiteral("--root"), root.path(), QStringLiteral("--log"),
                        root.filePath(QStringLiteral("log"))} +
                extra);
    }
    bool started() const override { return server->started(); }
    RemoteLocation location(const QString& file) const override {
        return {server->address(), QStringLiteral("user"), QStringLiteral("secret"),
                QStringLiteral("/pub"), file};
    }
    QString dir() const override { return root.filePath(QStringLiteral("pub")); }
    qint64 pid() const override { return server->pid(); }
    QString log() const {
        return QString::fromUtf8(
            textfiles::readWhole(root.filePath(QStringLiteral("log"))).value_or(QByteArray()));
    }
};

struct FtpsSite : Site {
    TestCertificates certs;
    std::unique_ptr<Vsftpd> server;
    FtpsSite() {
        server = std::make_unique<Vsftpd>(
            certs.issue(QStringLiteral("vsftpd"), QStringLiteral("localhost"),
                        {QStringLiteral("IP:127.0.0.1")}),
            false);
        QDir().mkpath(server->path(QStringLiteral("pub")));
        TlsTrust::setAuthorityFile(certs.authorityFile());
    }
    ~FtpsSite() override { TlsTrust::setAuthorityFile({}); }
    bool started() const override { return certs.ok() && server->started(); }
    RemoteLocation location(const QString& file) const override {
        return {QStringLiteral("ftpes://127.0.0.1:%1").arg(server->port()),
                QStringLiteral("anonymous"), QStringLiteral("guest"),
                QDir::cleanPath(server->path(QStringLiteral("pub"))), file};
    }
    QString dir() const override { return server->path(QStringLiteral("pub")); }
    qint64 pid() const override { return server->pid(); }
};

struct SftpSite : Site {
    SshdWithHome ssh;
    explicit SftpSite(const QString& home) : ssh(home) { QDir().mkpath(dir()); }
    bool started() const override { return ssh.server.started(); }
    RemoteLocation location(const QString& file) const override {
        return {ssh.server.address(), Sshd::userName(), QString(), dir(), file};
    }
    QString dir() const override { return QDir(ssh.server.root()).filePath(QStringLiteral("pub")); }
    qint64 pid() const override { return ssh.server.pid(); }
};

class BrokenSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        passwordstore::setKeyPath(tmp.filePath(QStringLiteral("password.key")));
        TlsTrust::setStorePath(tmp.filePath(QStringLiteral("trusted")));
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("known_hosts")));
        t.setStallTimeout(kStallMs);
    }
    void TearDown() override {
        passwordstore::setKeyPath({});
        TlsTrust::setStorePath({});
        SshHostKeys::setSuiteFile({});
    }
    std::unique_ptr<Site> make(const QString& kind) {
        if (kind == QLatin1String("FTP")) return std::make_unique<FtpSite>();
        if (kind == QLatin1String("FTPS")) return std::make_unique<FtpsSite>();
        return std::make_unique<SftpSite>(tmp.filePath(QStringLiteral("home")));
    }
    // Saves text as name; atPercent of the upload, during runs (once).
    RemoteSaveResult save(const Site& site, const QString& name, const QByteArray& text,
                          int atPercent = -1, const std::function<void()>& during = {}) {
        QTimer poll;
        bool done = false;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const TransferProgress p = t.progress();
            // SFTP hands its upload over in writes of 2 MB: at 99 % is during the last one.
            const bool last = atPercent >= 99 && p.total - p.done <= (2 << 20);
            if (done || !during || p.total <= 0 || (p.done * 100 < p.total * atPercent && !last))
                return;
            done = true;
            during();
        });
        poll.start();
        return SaveRemoteDocument(t, site.location(name), text);
    }

    QTemporaryDir tmp;
    Transfers t{WorkingDir(tmp.path())};
    AcceptingPrompts prompts;  // the component's Error event shows its words
};

// Every file in the directory but the page is one the message names.
void expectOnlyNamedLeft(const Site& site, const QString& page, const RemoteSaveResult& r) {
    for (const QString& f : filesIn(site.dir())) {
        if (f == page) continue;
        EXPECT_TRUE(r.leftBehind.contains(f)) << f.toStdString();
        EXPECT_TRUE(r.error && r.error->description.contains(f)) << f.toStdString();
    }
}

struct Breakage {
    const char* protocol;
    int sig;
    int percent;
};

class ServerBreaks : public BrokenSaves, public ::testing::WithParamInterface<Breakage> {};

TEST_P(ServerBreaks, ThePageStaysOldOrNewAndTheSaveReturnsInTime) {
    const Breakage b = GetParam();
    auto site = make(QString::fromLatin1(b.protocol));
    ASSERT_TRUE(site->started());
    const QByteArray old(300000, 'o');
    const QByteArray text(24 << 20, 'n');
    bool broke = false;
    RemoteSaveResult r;
    qint64 took = 0;
    // On a busy machine the last part of the page can go before the break is seen; such a save
    // broke nothing and is made again from the old page.
    for (int attempt = 0; attempt < 3 && !broke; ++attempt) {
        site->put(QStringLiteral("index.html"), old);
        QElapsedTimer clock;
        clock.start();
        r = save(*site, QStringLiteral("index.html"), text, b.percent, [&] {
            broke = true;
            signalTree(site->pid(), b.sig);
        });
        took = clock.elapsed();
    }
    if (b.sig == SIGSTOP) signalTree(site->pid(), SIGCONT);
    QTest::qWait(300);  // a resumed server finishes what it had begun
    EXPECT_TRUE(broke);
    EXPECT_LT(took, 3 * kStallMs + kCancelMs);
    const QByteArray now = site->get(QStringLiteral("index.html"));
    if (r.ok()) {
        // Near the end the server may have had it all before it stopped.
        EXPECT_EQ(now, text + "\n");
        EXPECT_EQ(filesIn(site->dir()), QStringList{QStringLiteral("index.html")});
    } else {
        EXPECT_EQ(now, old);
        const QString words = r.error->description;
        EXPECT_TRUE(words.startsWith("index.html was not saved to ")) << words.toStdString();
        EXPECT_TRUE(words.contains("was lost during the upload") ||
                    words.contains("stopped answering") || words.contains("could not be reached"))
            << words.toStdString();
        EXPECT_TRUE(words.contains("the server's copy is unchanged")) << words.toStdString();
        expectOnlyNamedLeft(*site, QStringLiteral("index.html"), r);
    }
    // The component's own report, shown as the transfer breaks, names the server too.
    for (const QString& m : prompts.messages)
        EXPECT_TRUE(m.contains(QStringLiteral("127.0.0.1:"))) << m.toStdString();
    if (b.sig == SIGKILL) signalTree(site->pid(), SIGKILL);
}

class CancelWhileStopped : public BrokenSaves, public ::testing::WithParamInterface<Breakage> {};

TEST_P(CancelWhileStopped, CancelEndsTheSaveAtOnce) {
    const Breakage b = GetParam();
    auto site = make(QString::fromLatin1(b.protocol));
    ASSERT_TRUE(site->started());
    site->put(QStringLiteral("index.html"), "old");
    QElapsedTimer sinceCancel;
    QTimer cancel;
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        sinceCancel.start();
        t.cancel();
    });
    const RemoteSaveResult r =
        save(*site, QStringLiteral("index.html"), QByteArray(24 << 20, 'n'), b.percent, [&] {
            signalTree(site->pid(), SIGSTOP);
            cancel.start(300);
        });
    const qint64 took = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    signalTree(site->pid(), SIGCONT);
    QTest::qWait(300);
    if (r.ok() && !sinceCancel.isValid()) {
        // On a loaded machine the last tenth and the rename can be done before the stop
        // reaches the server: then there was nothing to cancel, and the page must be new.
        EXPECT_TRUE(site->get(QStringLiteral("index.html")).startsWith(QByteArray(24 << 20, 'n')));
        expectOnlyNamedLeft(*site, QStringLiteral("index.html"), r);
        GTEST_SKIP() << "the upload ended before the server was stopped";
    }
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(t.cancelled()) << r.error->description.toStdString();
    EXPECT_GE(took, 0);
    EXPECT_LT(took, kCancelMs);
    EXPECT_EQ(site->get(QStringLiteral("index.html")), "old");
    expectOnlyNamedLeft(*site, QStringLiteral("index.html"), r);
}

std::string breakageName(const ::testing::TestParamInfo<Breakage>& info) {
    return std::string(info.param.protocol) + (info.param.sig == SIGKILL ? "Killed" : "Stopped") +
           "At" + std::to_string(info.param.percent);
}

INSTANTIATE_TEST_SUITE_P(
    AtThreePoints, ServerBreaks,
    ::testing::Values(Breakage{"FTP", SIGKILL, 10}, Breakage{"FTP", SIGKILL, 50},
                      Breakage{"FTP", SIGKILL, 99}, Breakage{"FTP", SIGSTOP, 10},
                      Breakage{"FTP", SIGSTOP, 50}, Breakage{"FTP", SIGSTOP, 99},
                      Breakage{"FTPS", SIGKILL, 10}, Breakage{"FTPS", SIGKILL, 50},
                      Breakage{"FTPS", SIGKILL, 99}, Breakage{"FTPS", SIGSTOP, 10},
                      Breakage{"FTPS", SIGSTOP, 50}, Breakage{"FTPS", SIGSTOP, 99},
                      Breakage{"SFTP", SIGKILL, 10}, Breakage{"SFTP", SIGKILL, 50},
                      Breakage{"SFTP", SIGKILL, 99}, Breakage{"SFTP", SIGSTOP, 10},
                      Breakage{"SFTP", SIGSTOP, 50}, Breakage{"SFTP", SIGSTOP, 99}),
    breakageName);

INSTANTIATE_TEST_SUITE_P(
    AtThreePoints, CancelWhileStopped,
    ::testing::Values(Breakage{"FTP", SIGSTOP, 10}, Breakage{"FTP", SIGSTOP, 50},
                      Breakage{"FTP", SIGSTOP, 90}, Breakage{"FTPS", SIGSTOP, 10},
                      Breakage{"FTPS", SIGSTOP, 50}, Breakage{"FTPS", SIGSTOP, 90},
                      Breakage{"SFTP", SIGSTOP, 10}, Breakage{"SFTP", SIGSTOP, 50},
                      Breakage{"SFTP", SIGSTOP, 90}),
    breakageName);

// Servers that refuse to rename over a file: the old page steps aside and comes back when its
// replacement cannot take its place.
struct Refusal {
    const char* name;
    QStringList options;
    bool saved;
    QByteArray page;   // what index.html holds afterwards ("" none)
    QStringList left;  // the other files left, each named in the message
    const char* words;
};

class RenameRefused : public BrokenSaves, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RenameRefused, TheOldPageIsNeverLost) {
    const Refusal c = GetParam();
    FtpSite site(QStringList{QStringLiteral("--no-rename-over")} + c.options);
    ASSERT_TRUE(site.started());
    const QByteArray old(262144, 'o');
    site.put(QStringLiteral("index.html"), old);
    const QByteArray text(262144, 'n');
    const RemoteSaveResult r = save(site, QStringLiteral("index.html"), text);
    EXPECT_EQ(r.ok(), c.saved) << (r.error ? r.error->description.toStdString() : "");
    const QByteArray expected = c.page == "old" ? old : c.page == "new" ? text + "\n" : "<none>";
    EXPECT_EQ(site.get(QStringLiteral("index.html")), expected) << site.log().toStdString();
    QStringList others = filesIn(site.dir());
    others.removeAll(QStringLiteral("index.html"));
    others.sort();
    EXPECT_EQ(others, c.left);
    if (!c.saved) {
        EXPECT_TRUE(r.error->description.contains(QString::fromUtf8(c.words)))
            << r.error->description.toStdString();
        for (const QString& f : c.left) EXPECT_TRUE(r.error->description.contains(f));
    }
    if (c.left.contains(QStringLiteral("index.html.vanto-old")))
        EXPECT_EQ(site.get(QStringLiteral("index.html.vanto-old")), old);
    if (c.left.contains(QStringLiteral("index.html.vanto-part")))
        EXPECT_EQ(site.get(QStringLiteral("index.html.vanto-part")), text + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameRefused,
    ::testing::Values(Refusal{"Replaced", {}, true, "new", {}, ""},
                      Refusal{"DroppedMidUpload",
                              {QStringLiteral("--drop-at"), QStringLiteral("129381")},
                              false,
                              "old",
                              {},
                              "the connection to 127.0.0.1:"},
                      Refusal{"NewOneRefusedOldOneBack",
                              {QStringLiteral("--fail-rnto"), QStringLiteral("3")},
                              false,
                              "old",
                              {},
                              "the server's copy was put back and is unchanged"},
                      Refusal{"NeitherCanMove",
                              {QStringLiteral("--fail-rnto"), QStringLiteral("3"),
                               QStringLiteral("--fail-rnto"), QStringLiteral("4")},
                              false,
                              "",
                              {QStringLiteral("index.html.vanto-old"),
                               QStringLiteral("index.html.vanto-part")},
                              "could not be put back"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The first save to a site whose certificate the user accepts when asked: it returns soon and
// the page is old or new. (vsftpd now and then refuses a TLS 1.3 upload's data connection;
// the component tries again, but a failure is possible and must then be a clean one.)
TEST(FirstSecureSave, TrustingTheCertificateThenSavesThePageOrSaysWhy) {
    QTemporaryDir tmp;
    installNetPromptQuestions();
    TlsTrust::setStorePath(tmp.filePath(QStringLiteral("trusted")));
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    Vsftpd server(certs.issue(QStringLiteral("self"), QStringLiteral("localhost"),
                              {QStringLiteral("IP:127.0.0.1")}, true),
                  false);
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    server.put(QStringLiteral("pub/index.html"), "old");
    Transfers t{WorkingDir(tmp.path())};
    t.setStallTimeout(kStallMs);
    const QByteArray text(300000, 'n');
    // Yes to the certificate; the component's own report of a broken transfer is taken.
    struct Trusting : AcceptingPrompts {
        QStringList titles;
        prompts::Answer message(QWidget* w, const QString& text, const QString& title,
                                prompts::Icon icon, prompts::Buttons buttons) override {
            titles << title;
            AcceptingPrompts::message(w, text, title, icon, buttons);
            return prompts::Answer::Yes;
        }
    } script;
    QElapsedTimer clock;
    clock.start();
    const RemoteSaveResult r = SaveRemoteDocument(
        t,
        {QStringLiteral("ftpes://127.0.0.1:%1").arg(server.port()), QStringLiteral("anonymous"),
         QStringLiteral("guest"), QDir::cleanPath(server.path(QStringLiteral("pub"))),
         QStringLiteral("index.html")},
        text);
    EXPECT_LT(clock.elapsed(), 3 * kStallMs);
    ASSERT_FALSE(script.titles.isEmpty());
    EXPECT_EQ(script.titles[0], "Server Certificate");
    EXPECT_EQ(script.titles.count("Server Certificate"), 1);
    const QByteArray now = server.get(QStringLiteral("pub/index.html"));
    if (r.ok()) {
        // vsftpd stores a text upload's bytes as they come.
        EXPECT_EQ(now, text + "\r\n");
        EXPECT_EQ(filesIn(server.path(QStringLiteral("pub"))), QStringList{"index.html"});
    } else {
        EXPECT_EQ(now, "old");
        EXPECT_TRUE(r.error->description.contains("the server's copy is unchanged"))
            << r.error->description.toStdString();
    }
    TlsTrust::setStorePath({});
}

}  // namespace
