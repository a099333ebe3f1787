// The author's job through vanto's windows: make a site, publish it to sshd, edit two pages and
// a picture, see exactly those as changed, and see a colleague's edit flagged before it would
// be overwritten.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "child_form.h"
#include "documents.h"
#include "main_actions.h"
#include "password_store.h"
#include "publish_window.h"
#include "ssh_host_keys.h"
#include "support/file_times.h"
#include "support/secure_peers.h"
#include "support/vanto_fixture.h"

namespace {

// Opening a file for writing creates no folders, so the parent path is made first. Old content is
// truncated. A failed assertion leaves only this helper: the test is marked as failed but runs on.
void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A missing file gives a text of its own, so a comparison can tell it from an empty one.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The rows the table shows: path and state.
QMap<QString, QString> rows(const PublishSiteWindow& p) {
    // Keyed by path, the result compares equal whatever order the table lists its rows in.
    QMap<QString, QString> out;
    for (int r = 0; r < p.table->rowCount(); ++r)
        out.insert(p.table->item(r, PublishSiteWindow::Path)->text(),
                   p.table->item(r, PublishSiteWindow::State)->text());
    return out;
}

// HOME, the password key and the known hosts all point into a temporary folder while a test runs,
// so the files of whoever starts it are neither used nor changed.
class PublishWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
        QDir().mkpath(tmp.filePath(QStringLiteral("home/.ssh")));
        passwordstore::setKeyPath(tmp.filePath(QStringLiteral("config/password.key")));
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("config/known_hosts")));
        ASSERT_TRUE(sshd.started()) << sshd.errors().toStdString();
        // The server's host key is on file before the first connection, so the test's script holds
        // no answer for an unknown host.
        write(SshHostKeys::suiteFile(), sshd.knownHostsLine().toUtf8() + '\n');
        const QString key = tmp.filePath(QStringLiteral("home/.ssh/id_ed25519"));
        ASSERT_TRUE(QFile::copy(sshd.userKey(), key));
        // QFile::copy carries the source's permissions over, and OpenSSH refuses a private key
        // that others can read.
        QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        // Both paths are set outside the fixture object and would otherwise still point into the
        // deleted temporary folder when the next test starts.
        passwordstore::setKeyPath({});
        SshHostKeys::setSuiteFile({});
    }
    QString local(const QString& rel) const { return tmp.filePath(QStringLiteral("site/") + rel); }
    QString server(const QString& rel) const { return sshd.root() + QStringLiteral("/www/") + rel; }

    QTemporaryDir tmp;
    Sshd sshd;

  private:
    QByteArray m_oldHome;
};

// Prompts are answered in the order they are queued, and the publish window's handler sets off all
// the later ones while it is still running: addSite() takes the site dialog, the first upload a
// message, the second the conflict dialog and a message, Mirror its confirmation. A step added to
// the handler needs its answer queued at the matching place.
TEST_F(PublishWindow, TheAuthorsJob) {
    VantoFixture f;
    f.w->session().driveTable().append(sshd.address(), Sshd::userName(), {}, {},
                                       QStringLiteral("web"));
    write(local("index.html"), "<p>home</p>");
    write(local("about.html"), "<p>about</p>");
    // The length is given because the data ends in a NUL, at which a plain C string would stop.
    // The CR LF inside would also show up a transfer that converted line ends.
    write(local("img/me.png"), QByteArray("\x89PNG\r\n\x1a\n\0", 9));
    write(local("style.css"), "p {}");
    // An hour ahead, so an edit made within the same second as the upload still gets a clearly
    // different time.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);

    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        // The cast is unchecked: it relies on the queue order to bring the right dialog here.
        auto& p = static_cast<PublishSiteWindow&>(d);
        p.addSite();
        EXPECT_EQ(p.sitelist->count(), 1);
        p.compare();
        EXPECT_EQ(p.counts->text(),
                  "new here: 4, new there: 0, changed here: 0, changed there: 0, changed on both "
                  "sides: 0, same: 0");
        EXPECT_TRUE(p.note->text().contains("does not exist yet"));
        p.act(SiteAction::Upload);
        EXPECT_EQ(read(server("img/me.png")), QByteArray("\x89PNG\r\n\x1a\n\0", 9));
        p.compare();
        EXPECT_EQ(p.table->rowCount(), 0);  // "same" is hidden
        EXPECT_TRUE(p.counts->text().endsWith("same: 4"));

        // Two pages and the picture edited here; the style sheet by a colleague.
        write(local("index.html"), "<p>home, better</p>");
        write(local("about.html"), "<p>about me</p>");
        write(local("img/me.png"), QByteArray("\x89PNG\r\n\x1a\n\0\1", 10));
        // The times are set after the writes, since writing a file stamps it with the present
        // time.
        for (const char* rel : {"index.html", "about.html", "img/me.png"})
            setFileTime(local(rel), later);
        write(server("style.css"), "p { color: red }");
        setFileTime(server("style.css"), later);
        p.compare();
        EXPECT_EQ(rows(p), (QMap<QString, QString>{{"about.html", "changed here"},
                                                   {"img/me.png", "changed here"},
                                                   {"index.html", "changed here"},
                                                   {"style.css", "changed there"}}));

        // Before the upload the colleague edits the home page too: it is flagged, not ticked,
        // and ticking it asks first.
        write(server("index.html"), "<p>home, by a colleague</p>");
        // Ten minutes after the local edits, so the server's copy differs both from the one last
        // uploaded and from the local one.
        setFileTime(server("index.html"), later.addSecs(600));
        p.compare();
        EXPECT_EQ(rows(p).value("index.html"), "changed on both sides");
        for (int r = 0; r < p.table->rowCount(); ++r) {
            QTableWidgetItem* tick = p.table->item(r, PublishSiteWindow::Include);
            if (p.table->item(r, PublishSiteWindow::Path)->text() != "index.html") continue;
            EXPECT_EQ(tick->checkState(), Qt::Unchecked);
            tick->setCheckState(Qt::Checked);
        }
        // Three files are up for sending: the picture and about.html go, index.html is skipped in
        // the conflict dialog. The style sheet changed only on the server and must stay the
        // colleague's.
        p.act(SiteAction::Upload);
        EXPECT_EQ(read(server("index.html")), "<p>home, by a colleague</p>");
        EXPECT_EQ(read(server("about.html")), "<p>about me</p>");
        EXPECT_EQ(read(server("style.css")), "p { color: red }");

        // Mirror names exactly what it would delete; cancelled, nothing goes.
        write(server("old/gone.html"), "old");
        p.compare();
        p.act(SiteAction::Mirror);
        EXPECT_EQ(read(server("old/gone.html")), "old");
        return 0;
    });
    script.dialog([&](QDialog& d) {
        auto& s = static_cast<SiteDialog&>(d);
        s.name->setText("Home page");
        s.localFolder->setText(tmp.filePath("site"));
        s.remoteFolder->setText(sshd.root() + "/www");
        s.connections->setValue(2);
        // The one drive appended to the session's table is the only choice.
        EXPECT_EQ(s.drive->count(), 1);
        s.okButton->click();
        return d.result();
    });
    script.message();  // the first upload's summary
    script.dialog([](QDialog& d) {
        auto& c = static_cast<ConflictDialog&>(d);
        c.skip->click();
        return d.result();
    });
    script.message();  // the second upload's summary
    script.dialog([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mirrorconfirm");
        auto* list = d.findChild<QListWidget*>("doomed");
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "old/gone.html");
        d.reject();
        return d.result();
    });
    f.w->actions().publishSite->trigger();
    const QStringList m = script.messages();
    // Only the two uploads report; a cancelled Mirror adds no message. The indexing below needs
    // this size.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], "Sent 4, downloaded 0, deleted 0, skipped 0, failed 0.");
    EXPECT_EQ(m[1],
              "Sent 2, downloaded 0, deleted 0, skipped 1, failed 0.\r\n\r\nSkipped index.html: "
              "Changed on both sides; skipped.");
    // The site and its record outlive the window.
    PublishSites sites;
    // Fresh objects read from disk, so what counts is what was saved, not what the window held.
    ASSERT_TRUE(sites.read(f.dir));
    ASSERT_EQ(sites.sites.size(), 1);
    EXPECT_EQ(sites.sites[0].connections, 2);
    EXPECT_EQ(sites.sites[0].driveSite, sshd.address());
    SiteState state;
    ASSERT_TRUE(state.read(SiteState::filePath(f.dir, "Home page")));
    // One entry for each uploaded file. The skipped index.html keeps its entry from the first
    // upload, and old/gone.html, never sent from here, has none.
    EXPECT_EQ(state.entries.size(), 4);
}

}  // namespace
