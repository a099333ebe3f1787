// Progress and cancel of the three components against slow and silent peers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ftp.h"
#include "http.h"
#include "smtp.h"
#include "support/net_events.h"
#include "support/net_peer.h"
#include "text_files.h"

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ComponentError& e) {
        return e.number;
    }
    return 0;
}

// Runs action, cancelling through cancel after ms; what the action threw and how long it ran
// after the cancel.
struct Cancelled {
    int error = 0;
    qint64 afterCancel = -1;
};
Cancelled cancelDuring(int ms, const std::function<void()>& cancel,
                       const std::function<void()>& action) {
    QElapsedTimer clock;
    qint64 at = -1;
    QTimer::singleShot(ms, [&] {
        at = clock.elapsed();
        cancel();
    });
    clock.start();
    Cancelled c;
    c.error = errorOf(action);
    c.afterCancel = at < 0 ? -1 : clock.elapsed() - at;
    return c;
}

constexpr int kPrompt = 1500;  // ms a cancelled action may still take

// The furthest progress a component reported while this lived, read as a display would.
struct FurthestProgress {
    explicit FurthestProgress(std::function<TransferProgress()> read) {
        QObject::connect(&poll, &QTimer::timeout, [this, read] {
            const TransferProgress p = read();
            if (p.done > seen.done) seen = p;
        });
        poll.start(50);
    }
    QTimer poll;
    TransferProgress seen;
};

}  // namespace

// Every component ends an exchange with a server that says nothing, once cancelled, at once.
TEST(ComponentCancel, ASilentServerIsLeftAtOnceWhileConnecting) {
    PeerServer silent(QStringLiteral("raw_peer.py"),
                      {QStringLiteral("--mode"), QStringLiteral("silent")});
    ASSERT_TRUE(silent.started());
    FTP ftp;
    HTTP http;
    SMTP smtp;
    ftp.setStallTimeout(30000);
    http.setStallTimeout(30000);
    smtp.setStallTimeout(30000);
    ftp.setRemoteHost(silent.address());
    ftp.setUser(QStringLiteral("user"));
    ftp.setPassword(QStringLiteral("secret"));
    http.setURL(QStringLiteral("http://%1/page.htm").arg(silent.address()));
    smtp.setMailServer(silent.address());
    const struct {
        const char* why;
        std::function<void(bool)> cancel;
        std::function<void()> action;
    } cases[] = {
        {"FTP log on", [&](bool on) { ftp.setCancelled(on); }, [&] { ftp.setAction(FTP::Logon); }},
        {"HTTP retrieval", [&](bool on) { http.setCancelled(on); },
         [&] { http.setAction(HTTP::Get); }},
        {"SMTP connect", [&](bool on) { smtp.setCancelled(on); },
         [&] { smtp.setAction(SMTP::Connect); }},
    };
    for (const auto& c : cases) {
        const Cancelled r = cancelDuring(
            400, [&] { c.cancel(true); }, c.action);
        EXPECT_EQ(r.error, componenterror::Cancelled) << c.why;
        EXPECT_GE(r.afterCancel, 0) << c.why;
        EXPECT_LT(r.afterCancel, kPrompt) << c.why;
        // Still cancelled: the next exchange does not even begin.
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(errorOf(c.action), componenterror::Cancelled) << c.why;
        EXPECT_LT(clock.elapsed(), 200) << c.why;
        c.cancel(false);
    }
}

class SlowFtp : public ::testing::Test {
  protected:
    SlowFtp() : peer({QStringLiteral("--rate"), QStringLiteral("20000")}) {}
    void SetUp() override {
        ASSERT_TRUE(peer.server->started());
        ftp.setRemoteHost(peer.server->address());
        ftp.setUser(QStringLiteral("user"));
        ftp.setPassword(QStringLiteral("secret"));
        ftp.setStallTimeout(20000);
    }
    QString local(const QString& name) const { return tmp.filePath(name); }

    FtpPeer peer;
    QTemporaryDir tmp;
    FTP ftp;
};

TEST_F(SlowFtp, ADownloadReportsItsBytesAndACancelEndsItLeavingTheLocalFileWhole) {
    const QByteArray big(200000, 'b');
    peer.put(QStringLiteral("pub/big.bin"), big);
    EXPECT_TRUE(textfiles::writeWhole(local("big.bin"), "before", false));
    ftp.setAction(FTP::Logon);
    ftp.setTransferMode(FTP::Binary);
    ftp.setRemoteFile(QStringLiteral("big.bin"));
    ftp.setLocalFile(local("big.bin"));
    EventLog log(ftp);
    FurthestProgress furthest([&] { return ftp.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1500, [&] { ftp.setCancelled(true); }, [&] { ftp.setAction(FTP::Download); });
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    EXPECT_GT(seen.done, 0);
    EXPECT_LT(seen.done, big.size());
    EXPECT_EQ(seen.total, big.size());  // a binary download knows its size
    EXPECT_EQ(textfiles::readWhole(local("big.bin")).value_or("<none>"), "before");
    // A cancel is no failure of the server's: no Error event.
    EXPECT_EQ(log.events, (QStringList{"start", "end"}));
    // While cancelled nothing reaches the server, but the log off closes the session.
    EXPECT_EQ(errorOf([&] { ftp.setAction(FTP::DeleteFile); }), componenterror::Cancelled);
    EXPECT_EQ(errorOf([&] { ftp.setAction(FTP::Logoff); }), 0);
    EXPECT_EQ(peer.get(QStringLiteral("pub/big.bin")), big);
    ftp.setCancelled(false);
    peer.put(QStringLiteral("pub/small.bin"), "small");
    ftp.setRemoteFile(QStringLiteral("small.bin"));
    ftp.setAction(FTP::Download);
    EXPECT_EQ(textfiles::readWhole(local("big.bin")).value_or("<none>"), "small");
}

TEST_F(SlowFtp, AnUploadKnowsItsSizeAndACancelEndsIt) {
    const QByteArray big(200000, 'u');
    EXPECT_TRUE(textfiles::writeWhole(local("up.bin"), big, false));
    ftp.setAction(FTP::Logon);
    ftp.setTransferMode(FTP::Binary);
    ftp.setRemoteFile(QStringLiteral("up.bin"));
    ftp.setLocalFile(local("up.bin"));
    FurthestProgress furthest([&] { return ftp.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1500, [&] { ftp.setCancelled(true); }, [&] { ftp.setAction(FTP::Upload); });
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    EXPECT_GT(seen.done, 0);
    EXPECT_EQ(seen.total, big.size());
}

TEST(SlowHttp, ARetrievalReportsItsLengthAndACancelEndsIt) {
    HttpPeer peer;
    ASSERT_TRUE(peer.server->started());
    HTTP http;
    http.setStallTimeout(20000);
    http.setURL(peer.url(QStringLiteral("/slow/40")));  // 40 lines, one every 0.2 s
    qint64 total = 0;
    for (int i = 0; i < 40; ++i) total += QByteArray("line " + QByteArray::number(i) + "\n").size();
    FurthestProgress furthest([&] { return http.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1200, [&] { http.setCancelled(true); }, [&] { http.setAction(HTTP::Get); });
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    EXPECT_GT(seen.done, 0);
    EXPECT_LT(seen.done, total);
    EXPECT_EQ(seen.total, total);
    http.setCancelled(false);
    peer.put(QStringLiteral("page.htm"), "page");
    http.setURL(peer.url(QStringLiteral("/page.htm")));
    EXPECT_EQ(errorOf([&] { http.setAction(HTTP::Get); }), 0);
}
