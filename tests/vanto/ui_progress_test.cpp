// The progress window of transfers and its Cancel, end to end through the dialogs, the save and
// the preview, against slow and silent peers.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "apply_overlay.h"
#include "directory_cache.h"
#include "mail_account.h"
#include "mail_dialog.h"
#include "progress_window.h"
#include "revisions.h"
#include "save_dialog.h"
#include "saving.h"
#include "support/net_prompts.h"
#include "support/opendlg_fixture.h"
#include "support/overlayui_fixture.h"
#include "text_files.h"
#include "upload_dialog.h"
#include "web_preview.h"

namespace {

constexpr int kPrompt = 1500;  // ms a cancelled transfer may take to end

// Watches the progress window: how often it showed, what it said, and, when asked to, presses
// its Cancel as the user would once it shows.
class Watcher : public QObject {
  public:
    // The poll runs from a timer, so it works because the transfers keep handling events while
    // they wait. Shows are counted by the event filter instead, as a window up for less than 20 ms
    // could fall between two polls.
    explicit Watcher(ProgressWindow& w, bool pressCancel) : m_w(w), m_press(pressCancel) {
        m_clock.start();
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start();
        m_w.installEventFilter(this);
    }
    // The window must outlive the watcher, because the filter is taken off it here.
    ~Watcher() override { m_w.removeEventFilter(this); }

    int shows = 0;
    // Times count from the watcher's construction, and -1 means that it has not happened, so a
    // test for 0 or more proves that the window was seen or that Cancel was pressed.
    qint64 shownAt = -1;
    qint64 cancelledAt = -1;
    // The last readings stay after the window hides, so tests can check them once the transfer is
    // over. The title text is read on each poll that finds the window visible; the byte text and
    // the bar freeze when Cancel is pressed.
    QString what, bytes;
    bool bar = false;
    int barMaximum = 0;
    // ms from the press of Cancel to now.
    qint64 sinceCancel() const { return cancelledAt < 0 ? -1 : m_clock.elapsed() - cancelledAt; }

    // Returning false lets the window handle its own events as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &m_w && e->type() == QEvent::Show) ++shows;
        return false;
    }

  private:
    // Runs on each poll. The first sight of the window fixes shownAt, and a reading or a press
    // follows 300 ms later at the earliest: seen at 1000, it is read and cancelled at the first
    // poll from 1300 on.
    void look() {
        if (!m_w.isVisible()) return;
        if (shownAt < 0) shownAt = m_clock.elapsed();
        what = m_w.what->text();
        // Read once the bytes have started to move.
        if (m_clock.elapsed() - shownAt < 300 && cancelledAt < 0) return;
        if (cancelledAt < 0) {
            bytes = m_w.bytes->text();
            bar = m_w.bar->isVisible();
            barMaximum = m_w.bar->maximum();
        }
        if (m_press && cancelledAt < 0) {
            // The time is taken before the click, so it includes the handling of the click, and a
            // poll that runs during it finds Cancel already pressed and does not press again.
            cancelledAt = m_clock.elapsed();
            QTest::mouseClick(m_w.cancelButton, Qt::LeftButton);
        }
    }

    ProgressWindow& m_w;
    bool m_press;
    QElapsedTimer m_clock;
    QTimer m_poll;
};

// A document recorded as page name in /pub on host, with text not yet saved.
ChildForm* remoteDocument(Documents& docs, const QString& host, const QString& name,
                          const QByteArray& text) {
    // Nothing is transferred here: the page is neither fetched nor created on the host, so a test
    // that needs an old version puts it on the peer itself. The location is recorded in the
    // document and then with the document list.
    ChildForm* doc = docs.newDocument();
    doc->textbox->setBytes(text);
    doc->document().markChanged();
    doc->document().setLocation(
        DocumentLocation::remote(host, "user", ProtectPassword("secret"), "/pub", name));
    docs.setLocation(doc, name);
    return doc;
}

// Hidden files are included so that a leftover with a leading dot is noticed; directories are left
// out. A directory that does not exist gives an empty list.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// A window of its own over a bare Transfers, as the session sets it up.
class ProgressOfTransfers : public ::testing::Test {
  protected:
    ProgressOfTransfers() : t(WorkingDir(work.path())) {
        // Twenty seconds is longer than these tests should need, so a slow peer is not taken for a
        // stalled one and Cancel is what ends a transfer.
        t.setStallTimeout(20000);
        window.follow(t);
    }
    // The order of these members matters: the directory exists before the transfers that use its
    // path, and the window is destroyed before the transfers it follows.
    QTemporaryDir work;
    Transfers t;
    ProgressWindow window;
};

TEST_F(ProgressOfTransfers, ASlowRetrievalShowsItsBytesAndBarAQuickOneShowsNothing) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    http.put(QStringLiteral("quick.htm"), "quick");
    {
        // The block removes this watcher before the next one is set on the same window.
        Watcher watch(window, false);
        EXPECT_EQ(t.FetchUrlText(http.url(QStringLiteral("/quick.htm"))), "quick");
        EXPECT_EQ(watch.shows, 0);
    }
    Watcher watch(window, false);
    const QString slow = http.url(QStringLiteral("/slow/8"));  // 8 lines, one every 0.2 s
    const QByteArray text = t.FetchUrlText(slow);
    // Eight lines at 0.2 s take about 1.6 s, long enough for the window to come up and be read.
    EXPECT_EQ(text.size(), 8 * 8);  // "line N\r\n"
    EXPECT_EQ(watch.shows, 1);
    // The 100 ms of slack allows for timers that fire a little early.
    EXPECT_GE(watch.shownAt, ProgressWindow::ShowDelay - 100);
    EXPECT_EQ(watch.what, QStringLiteral("Retrieving ") + slow);
    EXPECT_TRUE(watch.bar);
    // The bar counts 7 bytes a line, 56 in total, while the returned text has 64, because its
    // lines end in two characters.
    EXPECT_EQ(watch.barMaximum, 8 * 7);
    // How many bytes had arrived at the reading depends on timing, so just the total is compared.
    EXPECT_TRUE(watch.bytes.endsWith(QStringLiteral(" of 56 bytes"))) << watch.bytes.toStdString();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressOfTransfers, AQuestionAskedMeanwhileIsNotCoveredByTheWindow) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started());
    // A modal question comes up before the window would show and stays for a second.
    QDialog question;
    // The question is shown and not executed, so it returns at once and the fetch below can start
    // while it is up.
    question.setWindowModality(Qt::ApplicationModal);
    bool coveredWhileAsked = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (question.isVisible() && window.isVisible()) coveredWhileAsked = true;
    });
    look.start(20);
    // These timers fire while FetchUrlText is waiting for data. The question comes up at 200 ms
    // and goes at 1200 ms.
    QTimer::singleShot(200, [&] { question.show(); });
    QTimer::singleShot(1200, [&] { question.hide(); });
    Watcher watch(window, false);
    // Ten lines take about 2 s, which leaves some 800 ms after the question has gone for the
    // window to show.
    t.FetchUrlText(http.url(QStringLiteral("/slow/10")));
    EXPECT_FALSE(coveredWhileAsked);
    EXPECT_EQ(watch.shows, 1);
    // The window may not come before the question leaves at 1200 ms, less 100 ms for timer slack.
    EXPECT_GE(watch.shownAt, 1100);
}

TEST_F(ProgressOfTransfers, ATextDownloadOfUnknownSizeShowsBytesWithoutABar) {
    // At 20,000 bytes a second the 60,000 bytes below take about three seconds, so the window has
    // time to appear.
    FtpPeer peer({QStringLiteral("--rate"), QStringLiteral("20000")});
    ASSERT_TRUE(peer.server->started());
    const QByteArray page(60000, 'p');
    peer.put(QStringLiteral("pub/page.htm"), page);
    Watcher watch(window, false);
    EXPECT_EQ(t.FetchRemoteText(QStringLiteral("user"), QStringLiteral("secret"),
                                peer.server->address(), QString(), QStringLiteral("page.htm")),
              page);
    EXPECT_EQ(watch.shows, 1);
    EXPECT_EQ(watch.what, "Opening page.htm");
    EXPECT_FALSE(watch.bar);
    EXPECT_TRUE(watch.bytes.endsWith(QStringLiteral(" bytes"))) << watch.bytes.toStdString();
    // A text with a total would also end in " bytes", so the missing " of " is what shows that no
    // size is given.
    EXPECT_FALSE(watch.bytes.contains(QStringLiteral(" of "))) << watch.bytes.toStdString();
}

TEST_F(ProgressOfTransfers, CancelEndsAMailStillWaitingForTheRelayWithoutAReport) {
    // This peer never answers, so the mail waits on the connection until Cancel ends it.
    PeerServer silent(QStringLiteral("raw_peer.py"),
                      {QStringLiteral("--mode"), QStringLiteral("silent")});
    ASSERT_TRUE(silent.started());
    const EmailSettings settings{QStringLiteral("me@example.com"), silent.address()};
    MailAccount account;
    account.replace(settings);
    t.setMailAccount(&account);
    ScriptedPrompts script;  // no message may come
    // If the dialog never came up, both values would stay -1 and fail the checks below.
    int code = -1;
    qint64 afterCancel = -1;
    // Created before the handler is queued, because the handler reads it.
    Watcher watch(window, true);
    script.dialog([&](QDialog& d) {
        auto& m = static_cast<MailDialog&>(d);
        m.too->setEditText(QStringLiteral("you@example.com"));
        m.mailButton->click();
        // The click returns once the sending has ended, so the time is read here; after
        // emailDocument it would also include closing the dialog.
        afterCancel = watch.sinceCancel();
        // The code is read while the dialog still exists.
        code = m.lastCode();
        return m.result();
    });
    mail::emailDocument(t, settings, QStringLiteral("/docs/page.htm"), "body",
                        work.filePath("addrs.zvn"));
    EXPECT_EQ(code, componenterror::Cancelled);
    EXPECT_GE(afterCancel, 0);
    EXPECT_LT(afterCancel, kPrompt);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_FALSE(window.isVisible());
}

// The open dialog and the save against an FTP peer that moves 20 KB a second.
class CancelThroughTheDialogs : public ::testing::Test {
  protected:
    CancelThroughTheDialogs() : f({QStringLiteral("--rate"), QStringLiteral("20000")}) {}
    // A fatal assertion cannot be used in a constructor, so the check is made here, where a
    // failure also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString(); }
    // The window belonging to the session is watched, since that is the one the dialogs and the
    // save report to.
    ProgressWindow& window() { return f.w.session().progressWindow(); }

    OpenDlgFixture f;
};

TEST_F(CancelThroughTheDialogs, ACancelledTextOpenOpensNoWindowAndLeavesNoFile) {
    // 400,000 bytes at 20,000 a second would take 20 s, so returning within 1.5 s of the press
    // shows that the transfer was cut short and did not run out.
    f.peer.put("pub/big.htm", QByteArray(400000, 'b'));
    f.chooseSite();
    ASSERT_EQ(f.files(), QStringList{"big.htm"});
    f.select("big.htm");
    ScriptedPrompts script;
    Watcher watch(window(), true);
    // The click returns after the download has ended, which lets the next lines measure the
    // cancel.
    f.open().OKClick();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_EQ(watch.what, "Opening big.htm");
    EXPECT_TRUE(f.windows().isEmpty());
    EXPECT_FALSE(QFile::exists(f.app.dir.transferFile()));
    // Besides the transfer file itself, no file with "local" in its name may stay behind in the
    // temporary directory.
    EXPECT_EQ(filesIn(f.app.tmp.path()).filter("local"), QStringList{});
    EXPECT_TRUE(f.open().isVisible());
    EXPECT_EQ(f.b().statusText(), "Idle");
    // The dialog has to be usable again after a cancel, with its button enabled and its status
    // idle.
    EXPECT_TRUE(f.open().okButton()->isEnabled());
    EXPECT_FALSE(window().isVisible());
    // Nothing is left in a cancelled state: the same file opens now the user waits.
    f.peer.put("pub/big.htm", "small now");
    // The watcher presses Cancel just once, so it does not disturb this second open.
    f.open().OKClick();
    ASSERT_EQ(f.windows().size(), 1);
    EXPECT_EQ(f.windows()[0]->textbox->bytes(), "small now");
}

TEST_F(CancelThroughTheDialogs, ACancelledBinaryDownloadKeepsTheFileThereAndOpensNothing) {
    f.peer.put("pub/photo.jpg", QByteArray(400000, 'j'));
    const QString temp = f.app.dir.path("temp\\");
    QDir().mkpath(temp);
    // A file of the same name is put there first, to show that a cancelled download does not
    // replace it or cut it short.
    ASSERT_TRUE(textfiles::writeWhole(temp + "photo.jpg", "the photo before", false));
    f.chooseSite();
    f.select("photo.jpg");
    f.open().binary()->setChecked(true);
    ScriptedPrompts script;
    script.message(prompts::Answer::Yes);  // overwrite the one in the temporary directory
    Watcher watch(window(), true);
    f.open().OKClick();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    // The fallback text tells a missing file apart from one whose contents changed.
    EXPECT_EQ(textfiles::readWhole(temp + "photo.jpg").value_or("<none>"), "the photo before");
    // A partial download under another name would show up here.
    EXPECT_EQ(filesIn(temp), QStringList{"photo.jpg"});
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(script.messages().size(), 1);  // the overwrite question, nothing after it
    EXPECT_TRUE(f.open().isVisible());
}

TEST_F(CancelThroughTheDialogs, ACancelledSaveLeavesThePageWholeAndTheDocumentUnsaved) {
    f.peer.put("pub/page.htm", "the old page");
    ChildForm* doc = remoteDocument(f.w.documents(), f.peer.server->address(), "page.htm",
                                    QByteArray(400000, 'n'));
    // The panel gets a known text, so the check at the end can tell that it is back once the save
    // is over.
    doc->setPanel(1, "Remote (E:/pub)");
    ScriptedPrompts script;  // a cancel reports nothing
    Watcher watch(window(), true);
    f.w.saving().SaveActiveDocument();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_EQ(watch.what, "Saving page.htm");
    EXPECT_TRUE(watch.bar);  // an upload knows its size
    EXPECT_FALSE(doc->document().isSaved());
    // The old page must be whole, so the new bytes may not go straight over it; the listing below
    // shows that they leave nothing beside it either.
    EXPECT_EQ(f.peer.get("pub/page.htm"), "the old page");
    EXPECT_EQ(filesIn(f.peer.path("pub")), QStringList{"page.htm"});  // no scratch file
    EXPECT_EQ(doc->panel(1), "Remote (E:/pub)");
    // The main window must take input again after the cancel.
    EXPECT_TRUE(f.w.isEnabled());
    // Waiting comes first, because a revision still being written would be missed and the check
    // for none would pass too early.
    WaitForRevisions();
    EXPECT_TRUE(QDir(f.app.dir.path("revision")).entryList({"[0-9]*"}, QDir::Files).isEmpty());
}

TEST_F(CancelThroughTheDialogs, ASaveToAServerThatNeverAnswersShowsTheWindowFromTheLogOn) {
    PeerServer silent(QStringLiteral("raw_peer.py"),
                      {QStringLiteral("--mode"), QStringLiteral("silent")});
    ASSERT_TRUE(silent.started());
    f.w.transfers().setStallTimeout(5000);  // ends the test, not the save under it
    ChildForm* doc = remoteDocument(f.w.documents(), silent.address(), "page.htm", "new");
    // With a stamp recorded, the save looks at the file on the server before it uploads, so the
    // window has to be up during that step and not just once bytes move.
    doc->document().setFileStamp(
        FileStamp{true, 3, QDateTime::currentDateTimeUtc()});  // checked first
    ScriptedPrompts script;                                    // a cancel reports nothing
    Watcher watch(window(), true);
    f.w.saving().SaveActiveDocument();
    EXPECT_GE(watch.shownAt, 0);
    // The delay counts from the start of the save. The 300 ms cover the polling and a busy
    // machine.
    EXPECT_LT(watch.shownAt, ProgressWindow::ShowDelay + 300);
    EXPECT_EQ(watch.what, "Saving page.htm");
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_TRUE(f.w.isEnabled());
}

TEST_F(CancelThroughTheDialogs, ACancelledBinaryUploadLeavesTheFileOnTheServerWhole) {
    f.peer.put("pub/photo.jpg", "the photo on the server");
    const QString temp = f.app.dir.path("temp\\");
    QDir().mkpath(temp);
    ASSERT_TRUE(textfiles::writeWhole(temp + "photo.jpg", QByteArray(400000, 'p'), false));
    ScriptedPrompts script;
    Watcher watch(window(), true);
    // The handler queues more answers on the same script while the dialog is up, each just before
    // the click that asks for it.
    script.dialog([&](QDialog& d) {
        auto& u = static_cast<UploadFileDialog&>(d);
        script.openFile(temp + "photo.jpg").input("photo.jpg");
        u.choose->click();
        u.browser->drive->setCurrentIndex(0);
        // Setting the index in code does not emit activated, which a user's pick would, so the
        // test emits it by hand.
        emit u.browser->drive->activated(0);
        script.message(prompts::Answer::Yes);  // replace the one on the server
        u.okButton->click();
        return d.result();
    });
    f.w.actions().upload->trigger();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_EQ(watch.what, "Uploading photo.jpg");
    EXPECT_EQ(f.peer.get("pub/photo.jpg"), "the photo on the server");
    EXPECT_EQ(filesIn(f.peer.path("pub")), QStringList{"photo.jpg"});
    // The question about replacing is the sole message; the cancel adds no report.
    EXPECT_EQ(script.messages(), QStringList{"photo.jpg already exists on E:. Replace it?"});
}

TEST_F(CancelThroughTheDialogs, ACancelledSaveAsLeavesTheDocumentWhereItWas) {
    f.peer.put("pub/new.htm", "the old page");
    // Needed before the save: the new document has no name yet, so saving it has to bring up this
    // dialog.
    installSaveDialog(f.w.session());
    ChildForm* doc = f.w.documents().newDocument();
    doc->textbox->setBytes(QByteArray(400000, 'n'));
    doc->document().markChanged();
    // The caption and the list of locations are noted before the save, to show afterwards that the
    // attempt recorded nothing.
    const QString caption = doc->caption();
    const QStringList locations = f.w.documents().filenamelist();
    ScriptedPrompts script;
    Watcher watch(window(), true);
    bool stayedOpen = false;
    QString status;
    script.dialog([&](QDialog& dlg) {
        auto& d = static_cast<SaveDocumentDialog&>(dlg);
        d.browser->drive->setCurrentIndex(3);  // E, the site
        emit d.browser->drive->activated(3);
        d.remotefilename->setText("new.htm");
        script.message(prompts::Answer::Yes);
        d.ok->click();
        // Both values are read before Cancel is clicked, as that closes the dialog and would hide
        // whether the failed save had done so.
        stayedOpen = d.isVisible();
        status = d.browser->statusText();
        d.cancel->click();
        return d.result();
    });
    f.w.saving().SaveActiveDocument();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_EQ(watch.what, "Saving new.htm");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(status, "Idle");
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_EQ(doc->caption(), caption);
    // The name typed in the dialog must not become the document's location unless the save
    // succeeds.
    EXPECT_TRUE(doc->document().location().name.isEmpty());
    EXPECT_EQ(f.w.documents().filenamelist(), locations);
    EXPECT_EQ(f.peer.get("pub/new.htm"), "the old page");
    EXPECT_EQ(filesIn(f.peer.path("pub")), QStringList{"new.htm"});
    EXPECT_EQ(script.messages(), QStringList{"new.htm already exists on E:. Replace it?"});
}

// A listing the user cancels leaves no cache file and shows what the dialog showed before.
TEST(CancelAListing, TheListsStayAsTheyWereAndNoCacheIsWritten) {
    // The rate is a tenth of the one used above, because a listing is far smaller than the 400,000
    // byte files and must still be running when Cancel is pressed.
    OpenDlgFixture f({QStringLiteral("--rate"), QStringLiteral("2000")});
    ASSERT_TRUE(f.started());
    for (int i = 0; i < 150; ++i) f.peer.put(QStringLiteral("pub/sub/file%1.htm").arg(i), "x");
    f.peer.put("pub/one.htm", "1");
    f.chooseSite();
    ASSERT_EQ(f.files(), QStringList{"one.htm"});
    // The cache may already hold listings from choosing the site, so the test compares with this
    // snapshot instead of expecting nothing.
    const QStringList cacheBefore = filesIn(f.app.dir.path("cache"));
    ScriptedPrompts script;
    Watcher watch(f.w.session().progressWindow(), true);
    f.enter("sub");
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_EQ(watch.what, "Reading the directory /pub/sub");
    EXPECT_EQ(f.files(), QStringList{"one.htm"});
    // The path and the file list have to go back together, or the dialog would show the files of
    // one directory under the name of another.
    EXPECT_EQ(f.b().path(), "/pub");
    EXPECT_EQ(f.b().statusText(), "Idle");
    EXPECT_EQ(filesIn(f.app.dir.path("cache")), cacheBefore);
    EXPECT_TRUE(script.messages().isEmpty());
}

class CancelOverHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.started());
        ASSERT_TRUE(http.server->started());
    }
    OpenDlgFixture f;
    HttpPeer http;
};

TEST_F(CancelOverHttp, ACancelledUrlOpensNoWindow) {
    f.choose(4);
    // Fifty lines at 0.2 s take about 10 s, so the page cannot finish before the cancel.
    f.open().url()->setEditText(http.url(QStringLiteral("/slow/50")));
    ScriptedPrompts script;
    Watcher watch(f.w.session().progressWindow(), true);
    f.open().OKClick();
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_TRUE(f.windows().isEmpty());
    EXPECT_TRUE(f.open().isVisible());
    EXPECT_EQ(f.b().statusText(), "Idle");
    EXPECT_TRUE(f.open().okButton()->isEnabled());
}

TEST_F(CancelOverHttp, ACancelledPreviewGivesTheTextBack) {
    ChildForm* doc = f.w.documents().newDocument();
    doc->textbox->setBytes("<p>page</p>");
    doc->document().setPreviewUrl(http.url(QStringLiteral("/stall")));
    // Noted before the tick, which changes the panel while the page is being fetched.
    const QString panel = doc->panel(1);
    ScriptedPrompts script;  // no error for a cancel
    Watcher watch(f.w.session().progressWindow(), true);
    doc->previewBox()->setChecked(true);
    // Ticking returns before the retrieval ends. This wait runs the event loop, in which the
    // watcher's timer sees the window and presses Cancel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !doc->preview()->busy(); }, 5000));
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);
    EXPECT_EQ(watch.what, QStringLiteral("Getting ") + doc->document().previewUrl());
    // The box is cleared along with the view; left ticked, it would claim a preview while the text
    // is showing.
    EXPECT_FALSE(doc->previewBox()->isChecked());
    EXPECT_TRUE(doc->textbox->isVisible());
    EXPECT_FALSE(doc->preview()->isVisible());
    EXPECT_EQ(doc->panel(1), panel);
    EXPECT_EQ(doc->textbox->bytes(), "<p>page</p>");
    EXPECT_FALSE(f.w.session().progressWindow().isVisible());
}

// Uploads that fail leave no scratch file behind, and the watchdog names the document.
TEST(UploadScratch, AFailedUploadRemovesItsScratchFileWhileTheServerAnswers) {
    TemporaryKey key;
    QTemporaryDir root;
    // The directory has to exist before the page is written into it and the peer serves it.
    QDir(root.path()).mkpath("pub");
    EXPECT_TRUE(textfiles::writeWhole(root.filePath("pub/page.htm"), "the old page", false));
    // The document below has 1,048,576 bytes, 16 times the 65,536 after which the peer breaks off,
    // so the upload fails in the middle of the file.
    PeerServer peer("ftp_save_peer.py", {"--root", root.path(), "--drop-stor-after", "65536"});
    ASSERT_TRUE(peer.started());
    VantoFixture app;
    app.w->transfers().setStallTimeout(5000);
    ChildForm* doc =
        remoteDocument(app.w->documents(), peer.address(), "page.htm", QByteArray(1 << 20, 'n'));
    AcceptingPrompts accept;
    app.w->saving().SaveActiveDocument();
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_EQ(accept.messages.size(), 2);  // the component's description, the save's report
    // The failed upload must clean up on the server after its data has been cut off, leaving the
    // old page alone in the directory.
    EXPECT_EQ(filesIn(root.filePath("pub")), QStringList{"page.htm"});
    EXPECT_EQ(textfiles::readWhole(root.filePath("pub/page.htm")).value_or(""), "the old page");
}

TEST(UploadScratch, TheTimeOutMessageNamesTheDocument) {
    TemporaryKey key;
    FtpPeer peer({QStringLiteral("--rate"), QStringLiteral("20000")});
    ASSERT_TRUE(peer.server->started());
    peer.put("pub/large.htm", "the old page");
    VantoFixture app;
    Transfers& t = app.w->transfers();
    t.setStallTimeout(20000);
    // The upload needs about 20 s, so with 300 ms the watchdog speaks long before it could finish.
    t.setWatchdogInterval(300);
    ChildForm* doc = remoteDocument(app.w->documents(), peer.server->address(), "large.htm",
                                    QByteArray(400000, 'l'));
    AcceptingPrompts accept;
    // The user gives up once told.
    accept.onMessage = [&](const QString&) { t.cancel(); };
    app.w->saving().SaveActiveDocument();
    ASSERT_FALSE(accept.messages.isEmpty());
    // Just the first message is compared; others may follow it.
    EXPECT_EQ(accept.messages[0],
              "The current transfer of large.htm appears to have timed out.\r\n\r\nPlease try "
              "again.");
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_EQ(peer.get("pub/large.htm"), "the old page");
    EXPECT_EQ(filesIn(peer.path("pub")), QStringList{"large.htm"});
}

// An overlay whose run the user cancels in one transfer ends its other transfers at once and
// leaves the document as it was.
TEST(CancelAnOverlayRun, TheTransfersAfterTheCancelledOneEndAndNothingIsInserted) {
    HttpPeer http;
    ASSERT_TRUE(http.server->started()) << http.server->errors().toStdString();
    const QByteArray slow = http.url(QStringLiteral("/slow/50")).toUtf8();
    OverlayUiFixture f([&](OverlayUiFixture& fx) {
        // Two slow retrievals in one overlay, with a, b and c around them, so that any part
        // inserted despite the cancel would be seen in the text.
        fx.writeOverlay("1001", "a$U$[*" + slow + "*]b$U$[*" + slow + "*]c");
    });
    f.w->transfers().setStallTimeout(20000);
    ChildForm* doc = f.document("the page");
    f.w->documents().activate(doc);
    // Marked saved first, so that an insertion, even one taken back, could show as a change.
    doc->document().markSaved();
    ScriptedPrompts script;
    Watcher watch(f.w->session().progressWindow(), true);
    ApplyOverlay(f.w->session(), "1001");
    EXPECT_GE(watch.cancelledAt, 0);
    EXPECT_LT(watch.sinceCancel(), kPrompt);  // the second retrieval did not wait its turn
    // A second show would mean that the other retrieval brought the window up again.
    EXPECT_EQ(watch.shows, 1);
    EXPECT_EQ(doc->textbox->bytes(), "the page");
    EXPECT_TRUE(doc->document().isSaved());
    // The next run is not cancelled.
    http.put(QStringLiteral("quick.htm"), "quick");
    f.writeOverlay("1002", "[$U$[*" + http.url(QStringLiteral("/quick.htm")).toUtf8() + "*]]");
    // An empty selection at the start sets the place for the insertion and replaces nothing: the
    // marker becomes quick, the outer brackets stay, and the result is "[quick]the page".
    doc->textbox->selectBytes(0, 0);
    ApplyOverlay(f.w->session(), "1002");
    EXPECT_EQ(doc->textbox->bytes(), "[quick]the page");
}
