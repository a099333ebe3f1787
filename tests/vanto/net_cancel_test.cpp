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

// Turns a thrown ComponentError into its number, and a normal return into 0, so a test can compare
// both outcomes with one EXPECT_EQ. An exception of another type is not caught here and fails the
// test.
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
    // Stays -1 when the action ended before the cancel was made. Tests check for >= 0 as well as
    // the upper limit, since -1 alone would pass as a very quick end.
    qint64 afterCancel = -1;
};
// The timer fires on this thread, so the cancel comes only if action runs the event loop while it
// waits. With ms 400 and an action that returns at 450, afterCancel is 50.
Cancelled cancelDuring(int ms, const std::function<void()>& cancel,
                       const std::function<void()>& action) {
    QElapsedTimer clock;
    qint64 at = -1;
    QTimer::singleShot(ms, [&] {
        // Read before cancel() is called, so time spent inside the cancel itself counts towards
        // afterCancel.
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
        // The lambda holds this, so the object must stay where it was built; the connection ends
        // with poll.
        QObject::connect(&poll, &QTimer::timeout, [this, read] {
            const TransferProgress p = read();
            // Keeps the whole reading with the largest done, so done and total belong to the same
            // moment and a later reset to a lower count does not wipe them.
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
    // Far longer than the 400 ms before the cancel plus kPrompt, so a stall timeout cannot be what
    // ends the action in time.
    ftp.setStallTimeout(30000);
    http.setStallTimeout(30000);
    smtp.setStallTimeout(30000);
    const FtpLogon site(silent.address(), QStringLiteral("user"), QStringLiteral("secret"));
    const QString url = QStringLiteral("http://%1/page.htm").arg(silent.address());
    const SmtpLogon relay(silent.address(), {}, {});
    const struct {
        const char* why;
        std::function<void(bool)> cancel;
        std::function<void()> action;
    } cases[] = {
        {"FTP log on", [&](bool on) { ftp.setCancelled(on); }, [&] { ftp.logon(site); }},
        {"HTTP retrieval", [&](bool on) { http.setCancelled(on); }, [&] { http.get(url); }},
        {"SMTP connect", [&](bool on) { smtp.setCancelled(on); },
         [&] { smtp.connectRelay(relay); }},
    };
    for (const auto& c : cases) {
        const Cancelled r = cancelDuring(
            400, [&] { c.cancel(true); }, c.action);
        EXPECT_EQ(r.error, componenterror::Cancelled) << c.why;
        EXPECT_GE(r.afterCancel, 0) << c.why;
        EXPECT_LT(r.afterCancel, kPrompt) << c.why;
        // Still cancelled: the next exchange does not even begin.
        QElapsedTimer clock;
        // No timer is set this time: the error can come only from the cancel flag still being set.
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
        // A fatal assertion here keeps the test body from running; it could not stand in the
        // constructor, since ASSERT macros return from the function.
        ASSERT_TRUE(peer.server->started());
        ftp.setStallTimeout(20000);
    }
    QString local(const QString& name) const { return tmp.filePath(name); }
    void logon() {
        ftp.logon(
            FtpLogon(peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")));
    }

    // Declared before ftp, so ftp is destroyed first, while its server still exists.
    FtpPeer peer;
    QTemporaryDir tmp;
    FTP ftp;
};

TEST_F(SlowFtp, ADownloadReportsItsBytesAndACancelEndsItLeavingTheLocalFileWhole) {
    const QByteArray big(200000, 'b');
    peer.put(QStringLiteral("pub/big.bin"), big);
    // Old content under the target name shows whether a broken download touches the local file.
    ASSERT_TRUE(textfiles::writeWhole(local("big.bin"), "before", false));
    logon();
    // Attached after logon(), so only the download's own events are expected in the log.
    EventLog log(ftp);
    FurthestProgress furthest([&] { return ftp.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1500, [&] { ftp.setCancelled(true); },
        [&] { ftp.download(QStringLiteral("big.bin"), local("big.bin"), FTP::Binary); });
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    // Above 0 and below the full size together prove that the cancel fell in mid-transfer.
    EXPECT_GT(seen.done, 0);
    EXPECT_LT(seen.done, big.size());
    EXPECT_EQ(seen.total, big.size());  // a binary download knows its size
    EXPECT_EQ(textfiles::readWhole(local("big.bin")).value_or("<none>"), "before");
    // A cancel is no failure of the server's: no Error event.
    EXPECT_EQ(log.events, (QStringList{"start", "end"}));
    // While cancelled nothing reaches the server, but the log off closes the session.
    EXPECT_EQ(errorOf([&] { ftp.deleteFile(QStringLiteral("big.bin")); }),
              componenterror::Cancelled);
    EXPECT_EQ(errorOf([&] { ftp.logoff(); }), 0);
    // Had the cancelled delete reached the server, this file would be gone.
    EXPECT_EQ(peer.get(QStringLiteral("pub/big.bin")), big);
    ftp.setCancelled(false);
    peer.put(QStringLiteral("pub/small.bin"), "small");
    // The same object is used after the log off with no new logon() call; a throw here would fail
    // the test.
    ftp.download(QStringLiteral("small.bin"), local("big.bin"), FTP::Binary);
    EXPECT_EQ(textfiles::readWhole(local("big.bin")).value_or("<none>"), "small");
}

TEST_F(SlowFtp, AnUploadKnowsItsSizeAndACancelEndsIt) {
    const QByteArray big(200000, 'u');
    ASSERT_TRUE(textfiles::writeWhole(local("up.bin"), big, false));
    logon();
    FurthestProgress furthest([&] { return ftp.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1500, [&] { ftp.setCancelled(true); },
        [&] { ftp.upload(local("up.bin"), QStringLiteral("up.bin"), FTP::Binary); });
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    EXPECT_GT(seen.done, 0);
    // The total must equal the local file's size even though the upload was never finished.
    EXPECT_EQ(seen.total, big.size());
}

TEST(SlowHttp, ARetrievalReportsItsLengthAndACancelEndsIt) {
    HttpPeer peer;
    ASSERT_TRUE(peer.server->started());
    HTTP http;
    http.setStallTimeout(20000);
    qint64 total = 0;
    // Must spell the same lines as the peer sends: 10 lines of 7 bytes and 30 of 8 make 310. At
    // one every 0.2 s they take about 8 s, so a cancel at 1200 ms falls well inside.
    for (int i = 0; i < 40; ++i) total += QByteArray("line " + QByteArray::number(i) + "\n").size();
    FurthestProgress furthest([&] { return http.Progress(); });
    const TransferProgress& seen = furthest.seen;
    const Cancelled r = cancelDuring(
        1200, [&] { http.setCancelled(true); },
        [&] { http.get(peer.url(QStringLiteral("/slow/40"))); });  // 40 lines, one every 0.2 s
    EXPECT_EQ(r.error, componenterror::Cancelled);
    EXPECT_LT(r.afterCancel, kPrompt);
    EXPECT_GT(seen.done, 0);
    EXPECT_LT(seen.done, total);
    EXPECT_EQ(seen.total, total);
    http.setCancelled(false);
    peer.put(QStringLiteral("page.htm"), "page");
    // Lifting the cancel is enough to make the same HTTP object usable again.
    EXPECT_EQ(errorOf([&] { http.get(peer.url(QStringLiteral("/page.htm"))); }), 0);
}
