// A homepage with a non-ASCII name made by tolmund, given a picture and a link in folvar,
// published with vanto's remote save over FTP, then served by nginx and shown in headless
// Chromium: what a visitor sees must be the name, the picture and the link text.
#include <component_error.h>
#include <document_save.h>
#include <ftp.h>
#include <gtest/gtest.h>
#include <interview.h>
#include <net_common.h>
#include <testing/scripted_prompts.h>
#include <text_files.h>
#include <title_page.h>
#include <transfers.h>
#include <unistd.h>
#include <working_dir.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "complete_page.h"
#include "dlg_graphiclink.h"
#include "dlg_links.h"
#include "frmFolvarin.h"
#include "frmTemplate.h"
#include "support/net_peer.h"

using prompts::Answer;

namespace {

// The second search covers folders that an ordinary user's PATH may lack, /usr/sbin among them.
// The result is empty when both searches fail, which the test checks before it starts.
QString program(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"});
    return path;
}

// An unreadable file gives a visible text instead of an empty array, so that a failed comparison
// or a printed log shows what happened.
QByteArray readFile(const QString& path) {
    return textfiles::readWhole(path).value_or("<missing>");
}

// nginx serving root on 127.0.0.1 with a configuration and logs of its own.
class Nginx {
  public:
    // Each @ in the configuration stands for dir and is replaced in one go at the end. By then
    // root is already part of the text, so neither path may contain an @ of its own.
    Nginx(const QString& root, const QString& dir) : m_dir(dir) {
        m_port = unusedPort();
        // Without a daemon or a master process, nginx stays the very process that m_process
        // started, so terminate() and kill() in the destructor reach the server itself.
        QByteArray conf =
            "daemon off;\nmaster_process off;\npid @/nginx.pid;\n"
            "error_log @/error.log;\nevents {}\nhttp {\n"
            "  access_log @/access.log;\n";
        // Otherwise nginx would use its built-in temporary folders, which an ordinary user may not
        // be able to create or write.
        for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            conf += QByteArray("  ") + temp + "_temp_path @/" + temp + ";\n";
        // No charset from the server: the page has to name its own.
        conf +=
            "  types { text/html htm html; image/png png; }\n"
            "  server { listen 127.0.0.1:" +
            QByteArray::number(m_port) + "; root " + root.toUtf8() + "; }\n}\n";
        conf.replace('@', dir.toUtf8());
        EXPECT_TRUE(textfiles::writeWhole(dir + "/nginx.conf", conf, false));
        // The -e option covers the time before the configuration is read, when nginx would
        // otherwise open its built-in error log.
        m_process.start(program("nginx"),
                        {"-p", dir, "-c", dir + "/nginx.conf", "-e", dir + "/error.log"});
    }
    ~Nginx() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits until it answers.
    bool ready() {
        // Starting the process does not mean that it listens yet. A refused connection returns at
        // once, so the pause keeps the loop from spinning; each try uses a new socket.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            if (s.waitForConnected(200)) return true;
            QThread::msleep(50);
        }
        return false;
    }
    QString url(const QString& file) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(file);
    }
    QByteArray accessLog() const { return readFile(m_dir + "/access.log"); }
    QByteArray errors() const { return readFile(m_dir + "/error.log"); }

  private:
    QString m_dir;
    int m_port = 0;
    QProcess m_process;
};

// One headless Chromium run on a fresh profile; its standard output.
QByteArray chromium(const QString& profile, const QStringList& action, const QString& url) {
    QStringList args{"--headless",
                     "--disable-gpu",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--user-data-dir=" + profile};
    // Chromium refuses to start as root with its sandbox on, which is the usual case in a
    // container.
    if (geteuid() == 0) args << "--no-sandbox";
    QDir().mkpath(profile);
    QProcess p;
    p.start(program("chromium"), args + action + QStringList{url});
    // A timeout is recorded as a failure but does not end the test: the caller still gets whatever
    // was printed until then.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "chromium did not finish";
    }
    return p.readAllStandardOutput();
}

// A folvar main window over a settings store in dir; closed without questions.
struct Folvar {
    std::unique_ptr<frmFolvarin> w;
    explicit Folvar(const QString& dir) {
        // This has to come before the window is made, because setPath does not affect QSettings
        // objects that already exist. It applies to the whole process and stays in force after
        // this object is gone.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
        w = std::make_unique<frmFolvarin>();
        w->show();
    }
    // The body runs before w is destroyed, so each document already carries the value it has after
    // a save when its window goes away.
    ~Folvar() {
        for (frmTemplate* doc : w->documents()) doc->Tag = QStringLiteral("False");
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void trigger(const char* action) {
        QAction* a = w->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        QCoreApplication::processEvents();
    }
    void click(const char* button) {
        auto* b = w->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
};

TEST(PublishedPage, ShowsItsNameItsPictureAndItsLinkText) {
    for (const char* needed : {"nginx", "chromium"})
        ASSERT_FALSE(program(needed).isEmpty()) << needed << " is not installed";
    QTemporaryDir work;
    QDir(work.path()).mkpath("site");
    QDir(work.path()).mkpath("pictures");
    QDir(work.path()).mkpath("vanto");
    QDir(work.path()).mkpath("nginx");
    const QString page = work.filePath("site/home.htm");
    // The picture starts outside the page's folder, so a me.png found in site later has to come
    // from folvar's copy.
    const QString picture = work.filePath("pictures/me.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture, "PNG"));
    // The literal is split because a hex escape takes every hex digit that follows: joined, \x96
    // would swallow the "be" of "berg".
    const QString name = QString::fromUtf8(
        "\xc3\x85sa \xc3\x96"
        "berg");
    const QString linkText = QString::fromUtf8("Mina v\xc3\xa4nner");
    ScriptedPrompts script;

    // tolmund writes the homepage.
    {
        CInterview iv;
        iv.m_pTitle->m_strTitle = name;
        iv.m_pComplete->m_strFileName = page;
        ASSERT_TRUE(iv.WritePage());
    }

    // folvar adds the picture (copied beside the page) and a link, and saves.
    {
        Folvar f(work.filePath("settings"));
        script.openFile(page);
        f.trigger("mnuOpen");
        frmTemplate* doc = f.w->activeDocument();
        ASSERT_NE(doc, nullptr);
        // The caret goes right behind the heading, counted in bytes. The check for -1 matters:
        // added to the 7 bytes of the heading's end, it would give position 6, inside the page's
        // first markup.
        const QByteArray heading = "</H1>\r\n";
        const qsizetype at = doc->txtInput->bytes().indexOf(heading);
        ASSERT_GE(at, 0);
        doc->txtInput->setCaretPos(at + heading.size());

        f.click("SScmdImage");
        auto* image = f.w->findChild<frmGraphicLink*>();
        ASSERT_NE(image, nullptr);
        // Both answers are queued before the click, since the prompts are answered while the click
        // is being handled.
        script.openFile(picture).message(Answer::Yes);
        image->picOpen->click();
        EXPECT_EQ(image->txtURL->text(), "me.png");
        image->cmdOK->click();

        f.click("SScmdLink");
        auto* link = f.w->findChild<frmLinks*>();
        ASSERT_NE(link, nullptr);
        // Nothing creates friends.htm; the link is only shown, not followed.
        link->txtURL->setText("friends.htm");
        link->txtText->setText(linkText);
        link->cmdOK->click();
        f.trigger("mnuSave");
        EXPECT_EQ(doc->Tag, "False");
        // Objects given to deleteLater are normally freed by a running event loop. There is none
        // here, so their deletion is forced while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(readFile(work.filePath("site/me.png")), readFile(picture));

    // vanto publishes the page and the picture.
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    {
        Transfers t{WorkingDir(work.filePath("vanto"))};
        t.setStallTimeout(10000);
        const RemoteLocation at{peer.server->address(), "user", "secret", "/pub", "home.htm"};
        const RemoteSaveResult saved = SaveRemoteDocument(t, at, readFile(page));
        ASSERT_TRUE(saved.ok()) << saved.error->description.toStdString();
        // Within this block the name picture means the upload's result and hides the path, which
        // is meant again after the block. The save above was given only the page's text, so the
        // picture needs its own upload.
        const DriveResult picture =
            t.drive(at.host, at.user, at.password)
                .upload(at.directory, "me.png", work.filePath("site/me.png"), false);
        EXPECT_TRUE(picture.ok()) << picture.error->description.toStdString();
    }
    ASSERT_EQ(peer.get("pub/me.png"), readFile(picture));

    // nginx serves it, Chromium shows it.
    Nginx nginx(peer.path("pub"), work.filePath("nginx"));
    ASSERT_TRUE(nginx.ready()) << nginx.errors().toStdString();
    const QString url = nginx.url("home.htm");
    const QString dom =
        QString::fromUtf8(chromium(work.filePath("profile-dom"), {"--dump-dom"}, url));
    // Chromium prints the parsed document, where tag names are lower case even though the page was
    // written with H1. The name comes out right only if the page declares its own encoding, as
    // nginx sends none.
    EXPECT_TRUE(dom.contains("<h1>" + name + "</h1>")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("<a href=\"friends.htm\">" + linkText + "</a>")) << dom.toStdString();

    const QString shot = work.filePath("shot.png");
    chromium(work.filePath("profile-shot"), {"--screenshot=" + shot, "--window-size=400,300"}, url);
    const QImage seen(shot);
    ASSERT_FALSE(seen.isNull()) << "no screenshot";
    // Only exact red counts, and the solid 40 by 40 picture gives 1600 such pixels. Shown smaller,
    // cut off or blended with another colour, it would fall short.
    int redPixels = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixelColor(x, y) == QColor(Qt::red)) ++redPixels;
    EXPECT_GE(redPixels, 40 * 40) << "the picture was not shown";
    EXPECT_TRUE(nginx.accessLog().contains("\"GET /me.png HTTP/1.1\" 200"))
        << nginx.accessLog().toStdString();
}

}  // namespace
