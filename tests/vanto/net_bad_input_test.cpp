// Servers that misbehave and inputs out of proportion, through the operations the program calls:
// each ends with its result or message in bounded time, and the same components then work.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "child_form.h"
#include "documents.h"
#include "mail_account.h"
#include "support/net_peer.h"
#include "support/shown_transfers.h"
#include "support/vanto_fixture.h"
#include "testing/scripted_prompts.h"
#include "transfers.h"
#include "web_preview.h"

namespace {

// Runs the program's FTP, HTTP and mail operations against peers that send garbage, hang up, stay
// silent or are not there, and against huge lines and URLs. Each case checks the failure result
// and the time it took. Then expectEverythingWorks uses the same Transfers object with good peers,
// so anything a failure left behind would show. The last test takes the same kinds of failure
// through the preview of a document window, where they must appear as a message. This stall time
// is set on Transfers before any operation and is what ends a silent exchange.
constexpr int StallMs = 1500;
// A failure must come well before anything but the stall time could end it.
constexpr int Bound = 4 * StallMs;

class BadInputTest : public ::testing::Test {
  protected:
    BadInputTest() : t(WorkingDir(work.path())) { t.setStallTimeout(StallMs); }
    void SetUp() override {
        ASSERT_TRUE(ftp.server->started() && smtp.server->started() && http.server->started());
        ftp.put(QStringLiteral("pub/page.htm"), "<p>remote</p>\r\n");
        http.put(QStringLiteral("page.htm"), "<p>web</p>\n");
        mail.replace({QStringLiteral("me@example.com"), QString()});
        t.setMailAccount(&mail);
    }

    // The good peers answer every operation after whatever came before.
    void expectEverythingWorks(const std::string& after) {
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(t.FetchRemoteText(QStringLiteral("user"), QStringLiteral("secret"),
                                    ftp.server->address(), QStringLiteral("/pub"),
                                    QStringLiteral("page.htm")),
                  "<p>remote</p>\r\n");
        EXPECT_EQ(t.FetchUrlText(http.url(QStringLiteral("/page.htm"))), "<p>web</p>\r\n");
        mail.setRelay(smtp.server->address());
        const qsizetype before = smtp.messages().size();
        EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), "s", "b"), 0);
        EXPECT_EQ(smtp.messages().size(), before + 1);
        EXPECT_FALSE(t.busy() || t.http().busy() || t.smtp().busy());
    }

    QTemporaryDir work;
    ShownTransfers t;
    FtpPeer ftp;
    SmtpPeer smtp;
    HttpPeer http;
    MailAccount mail;
};

// Every operation against a server that answers garbage, closes at once or says nothing, or
// where nothing listens, gives its failure result, and no message box.
TEST_F(BadInputTest, BrokenOrMissingServersFailEveryOperationAndTheNextOneWorks) {
    for (const char* mode : {"garbage", "close", "silent", "none"}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<PeerServer> bad;
        QString address = QStringLiteral("127.0.0.1:%1").arg(unusedPort());
        if (QByteArray(mode) != "none") {
            bad = std::make_unique<PeerServer>(QStringLiteral("raw_peer.py"),
                                               QStringList{"--mode", QString::fromUtf8(mode)});
            ASSERT_TRUE(bad->started());
            address = bad->address();
        }
        ScriptedPrompts noMessages;
        QElapsedTimer clock;

        clock.start();
        EXPECT_EQ(t.FetchRemoteText(QStringLiteral("user"), QStringLiteral("secret"), address,
                                    QStringLiteral("/pub"), QStringLiteral("page.htm")),
                  "");
        EXPECT_LT(clock.restart(), Bound);
        EXPECT_FALSE(t.StoreRemoteText(QStringLiteral("user"), QStringLiteral("secret"), address,
                                       QStringLiteral("/pub"), QStringLiteral("page.htm"))
                         .isEmpty());
        EXPECT_LT(clock.restart(), Bound);
        EXPECT_EQ(t.FetchUrlText(QStringLiteral("http://%1/page.htm").arg(address)), "");
        EXPECT_LT(clock.restart(), Bound);
        mail.setRelay(address);
        const int code = t.SendMail(QStringLiteral("you@example.com"), "s", "b");
        EXPECT_GT(code, 1);
        EXPECT_LT(clock.restart(), Bound);

        expectEverythingWorks(mode);
    }
    EXPECT_EQ(ftp.get(QStringLiteral("pub/page.htm")), "<p>remote</p>\r\n");
}

// A listing line of 20 MB ends the listing with the component's message in a message box and
// no entry handed on; the same drive then still downloads.
TEST_F(BadInputTest, AHugeListingLineIsReportedAndTheSessionGoesOn) {
    FtpPeer huge({"--huge-line", QString::number(20 * 1024 * 1024)});
    ASSERT_TRUE(huge.server->started());
    huge.put(QStringLiteral("pub/page.htm"), "<p>after</p>\r\n");
    qsizetype longest = 0;
    int entries = 0;
    RemoteDrive& d =
        t.drive(huge.server->address(), QStringLiteral("user"), QStringLiteral("secret"));
    ASSERT_TRUE(d.logOn().ok());

    ScriptedPrompts script;
    script.message();
    const DriveResult listed = d.listLines(QStringLiteral("/pub"), [&](QByteArrayView entry) {
        ++entries;
        longest = std::max(longest, entry.size());
    });
    ASSERT_FALSE(listed.ok());
    EXPECT_EQ(listed.error->number, componenterror::LineTooLong);
    EXPECT_EQ(script.messages(), QStringList{listed.error->description});
    EXPECT_FALSE(t.watchdog().isActive());
    EXPECT_EQ(entries, 0);
    EXPECT_LE(longest, FTP::MaxListingLine);

    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("page.htm"));
    EXPECT_TRUE(d.download(QStringLiteral("/pub"), QStringLiteral("page.htm"), file, true).ok());
    EXPECT_EQ(textfiles::readWhole(file).value_or(""), "<p>after</p>\r\n");
    EXPECT_EQ(d.directory(), "/pub");
    d.close();
    expectEverythingWorks("the listing");
}

// URLs of 10 kB: the server's answer decides, whether it serves the page or cannot.
TEST_F(BadInputTest, TenKilobyteUrlsGetTheServersAnswer) {
    const QString tenK(10 * 1024, QLatin1Char('a'));
    // Blanks, quotes, a stray % and 8-bit characters must be carried as one request line.
    QString odd;
    while (odd.size() < 10 * 1024) odd += QStringLiteral("a b\"%zz<\u00e9>\t");
    const struct {
        QString url;
        QByteArray text;  // what FetchUrlText gives
        int number;       // what the component throws
    } cases[] = {
        {http.url(QStringLiteral("/page.htm?") + tenK), "<p>web</p>\r\n", 0},
        {http.url(QStringLiteral("/page.htm#") + tenK), "<p>web</p>\r\n", 0},
        {http.url(QStringLiteral("/") + tenK), "", componenterror::UrlNotSatisfied},
        {http.url(QStringLiteral("/") + odd), "", componenterror::UrlNotSatisfied},
        {QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()) + tenK, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.left(60).toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(t.FetchUrlText(c.url), c.text);
        int number = 0;
        try {
            t.http().get(c.url);
        } catch (const ComponentError& e) {
            number = e.number;
            EXPECT_FALSE(e.description.isEmpty());
        }
        if (c.number < 0)
            EXPECT_NE(number, 0);
        else
            EXPECT_EQ(number, c.number);
        EXPECT_LT(clock.elapsed(), Bound);
    }
    expectEverythingWorks("the long URLs");
}

// The preview of a document window reports a failed retrieval with its message and stays
// usable.
TEST(BadInputPreview, ALongUrlOrABrokenOrMissingServerShowsTheErrorMessage) {
    HttpPeer http;
    PeerServer garbage(QStringLiteral("raw_peer.py"), {"--mode", "garbage"});
    PeerServer closing(QStringLiteral("raw_peer.py"), {"--mode", "close"});
    ASSERT_TRUE(http.server->started() && garbage.started() && closing.started());
    http.put(QStringLiteral("page.htm"), "<html><body><p>Shown at last</p></body></html>");
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    w->document().markSaved();
    const QString urls[] = {
        http.url(QStringLiteral("/") + QString(10 * 1024, QLatin1Char('a'))),
        QStringLiteral("http://127.0.0.1:%1/page.htm").arg(unusedPort()),
        QStringLiteral("http://%1/page.htm").arg(garbage.address()),
        QStringLiteral("http://%1/page.htm").arg(closing.address()),
    };
    for (const QString& url : urls) {
        SCOPED_TRACE(url.left(60).toStdString());
        ScriptedPrompts script;
        script.message();
        w->previewBox()->setChecked(false);
        w->document().setPreviewUrl(url);
        QSignalSpy ended(w->preview(), &WebPreview::retrievalEnded);
        w->previewBox()->setChecked(true);
        ASSERT_TRUE(ended.wait(Bound));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith("There has been an error.\r\n\r\n"));
    }
    ScriptedPrompts none;
    w->previewBox()->setChecked(false);
    w->document().setPreviewUrl(http.url(QStringLiteral("/page.htm")));
    QSignalSpy ended(w->preview(), &WebPreview::retrievalEnded);
    w->previewBox()->setChecked(true);
    ASSERT_TRUE(ended.wait(Bound));
    EXPECT_TRUE(w->preview()->toPlainText().contains("Shown at last"));
}

}  // namespace
