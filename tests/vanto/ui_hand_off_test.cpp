// A later start on a run's working directory hands that run its files, and only through a
// directory of the user's own.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "handed_files.h"
#include "testing/planted_hand_off.h"

namespace {
bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}
}  // namespace

TEST(VantoHandedFiles, WaitForTheWindowAndForAnyQuestionToBeAnswered) {
    QWidget window;
    QStringList opened;
    HandedFiles handed(&window);
    QObject::connect(&handed, &HandedFiles::filesHanded,
                     [&](const QStringList& paths) { opened += paths; });

    // Handed over while the run still starts up.
    handed.receive({"/d/a.htm"});
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());

    // Ready, but a question is open: the document must not open underneath it.
    QDialog question;
    QTimer::singleShot(0, &question, [&] {
        handed.setReady();
        handed.receive({"/d/b.htm"});
        spinUntil([] { return false; }, 500);
        EXPECT_TRUE(opened.isEmpty());
        question.accept();
    });
    question.exec();
    EXPECT_TRUE(spinUntil([&] { return opened.size() == 2; }, 3000));
    EXPECT_EQ(opened, (QStringList{"/d/a.htm", "/d/b.htm"}));

    // A disabled window (a save under way) holds them back too.
    window.setEnabled(false);
    handed.receive({"/d/c.htm"});
    spinUntil([] { return false; }, 400);
    EXPECT_EQ(opened.size(), 2);
    window.setEnabled(true);
    EXPECT_TRUE(spinUntil([&] { return opened.size() == 3; }, 3000));
}

#ifdef VANTO_BIN
namespace {
// Runs of a copy of the program whose own directory, the default working directory, is a
// temporary one (the build's bin/ stays clean).
class VantoHandOff : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* d : {"prog", "docs", "run", "tmp", "home"})
            ASSERT_TRUE(QDir().mkpath(file(d)));
        ::chmod(QFile::encodeName(file("run")).constData(), 0700);
        ::chmod(QFile::encodeName(file("tmp")).constData(), 01777);
        ASSERT_TRUE(QFile::copy(VANTO_BIN, program()));
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prepare(file("prog"));
        put(file("docs/a.htm"), "<p>a</p>\r\n");
        put(file("docs/b.htm"), "<p>b</p>\r\n");
    }
    void TearDown() override {
        for (auto& p : runs) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    QString program() const { return file("prog/vanto"); }
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A working directory whose start asks nothing.
    static void prepare(const QString& work) {
        ASSERT_TRUE(QDir().mkpath(work));
        put(work + "/email.zvn", "me@example.org\r\nrelay.example.org\r\n");
        put(work + "/sites.zvn", "");
    }
    QString fallback() const { return file("tmp/vanto-") + QString::number(::geteuid()); }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", file("run"));
        env.insert("TMPDIR", file("tmp"));
        env.insert("HOME", file("home"));
        env.insert("XDG_DATA_HOME", file("home/data"));
        env.insert("XDG_CONFIG_HOME", file("home/config"));
        return env;
    }
    QProcess* start(const QStringList& args, const QProcessEnvironment& env,
                    const QString& cwd = {}) {
        runs.push_back(std::make_unique<QProcess>());
        QProcess* p = runs.back().get();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(cwd.isEmpty() ? file("docs") : cwd);
        p->start(program(), args);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    QProcess* start(const QStringList& args = {}) { return start(args, environment()); }
    // A run that holds its working directory and listens for later starts. Its current
    // directory is not the later starts' one.
    QProcess* startListening(const QStringList& args, const QString& work) {
        QProcess* p = start(args, environment(), file("home"));
        const QString socket = file("run/") + handOffLockName(work) + ".files";
        EXPECT_TRUE(spinUntil([&] { return QFile::exists(socket); }, 10000)) << qPrintable(work);
        return p;
    }
    static bool stillRuns(QProcess* p) {
        spinUntil([p] { return p->state() != QProcess::Running; }, 1500);
        return p->state() == QProcess::Running;
    }
    static void expectHandedOver(QProcess* p, const char* what) {
        EXPECT_TRUE(p->waitForFinished(10000)) << what;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(p->exitCode(), 0) << what << ": " << p->readAllStandardError().toStdString();
    }
    QByteArray recent() const {
        QFile f(file("prog/recent.zvn"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> runs;
    std::vector<std::unique_ptr<PlantedHandOff>> planted;
};
}  // namespace

TEST_F(VantoHandOff, ALaterStartOnTheSameWorkingDirectoryHandsOverItsFilesAndEnds) {
    QProcess* first = startListening({}, file("prog"));
    const struct {
        const char* what;
        QStringList args;
    } later[] = {
        {"files named alone, relative to its own directory", {"a.htm"}},
        {"files after --open", {"--open", file("docs/b.htm")}},
        {"no files: the running one is only brought forward", {}},
    };
    for (const auto& c : later) expectHandedOver(start(c.args), c.what);
    // The running one opened them: opening is what puts a document on the recent list.
    EXPECT_TRUE(spinUntil(
        [&] {
            const QByteArray r = recent();
            return r.contains(QFile::encodeName(file("docs/a.htm"))) &&
                   r.contains(QFile::encodeName(file("docs/b.htm")));
        },
        10000))
        << recent().toStdString();
    EXPECT_TRUE(stillRuns(first)) << first->readAllStandardError().toStdString();
}

TEST_F(VantoHandOff, DifferentWorkingDirectoriesStaySeparateRuns) {
    prepare(file("w1"));
    prepare(file("w2"));
    ASSERT_TRUE(QFile::link(file("w1"), file("link")));
    QProcess* one = startListening({file("w1")}, file("w1"));
    QProcess* two = start({file("w2")});
    EXPECT_TRUE(stillRuns(two)) << two->readAllStandardError().toStdString();
    // The same directory by other names is the same run.
    const struct {
        const char* what;
        QString name;
    } same[] = {
        {"relative", "../w1"},
        {"through a symbolic link", file("link")},
        {"with a trailing separator", file("w1") + "/"},
    };
    for (const auto& c : same) expectHandedOver(start({c.name}), c.what);
    EXPECT_TRUE(stillRuns(one));
}

// Planted by the same user (another program, a mistake): not ours alone, so not used.
TEST_F(VantoHandOff, ADirectoryThatIsNotPrivateIsNotUsed) {
    const QString lock = handOffLockName(file("prog"));
    const struct {
        const char* what;
        QString dir;  // where the lock and socket are planted
        mode_t mode;
        bool linked;      // the fallback is a symbolic link to dir
        bool runtimeSet;  // dir is the runtime directory
    } cases[] = {
        {"a symbolic link to a private directory", file("elsewhere"), 0700, true, false},
        {"a directory anyone may enter", fallback(), 0755, false, false},
        {"a directory anyone may write to", fallback(), 0777, false, false},
        {"a runtime directory anyone may write to", file("shared-run"), 0777, false, true},
    };
    for (const auto& c : cases) {
        planted.clear();
        QFile::remove(fallback());
        QDir(fallback()).removeRecursively();
        QDir(c.dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.dir));
        ::chmod(QFile::encodeName(c.dir).constData(), c.mode);
        planted.push_back(std::make_unique<PlantedHandOff>(c.dir + "/" + lock));
        ASSERT_TRUE(planted.back()->live()) << c.what;
        if (c.linked) {
            ASSERT_TRUE(QFile::link(c.dir, fallback()));
        }
        QProcessEnvironment env = environment();
        if (c.runtimeSet)
            env.insert("XDG_RUNTIME_DIR", c.dir);
        else
            env.remove("XDG_RUNTIME_DIR");
        // Without hand-off every start is a run of its own: the planted lock is not obeyed
        // and the planted socket hears nothing.
        QProcess* p = start({"--open", file("docs/a.htm")}, env);
        EXPECT_TRUE(stillRuns(p)) << c.what << ": " << p->readAllStandardError().toStdString();
        EXPECT_EQ(planted.back()->received, QByteArray()) << c.what;
        p->kill();
        p->waitForFinished(5000);
    }
}

// Another local user owns the runtime directory and the one vanto would make, and plants a
// lock and a socket in each.
TEST_F(VantoHandOff, AnotherUsersDirectoryIsNotUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second local user can only be made as root; run as root for this case";
    const QByteArray name = "vanto-other-" + QByteArray::number(::getpid());
    ASSERT_EQ(QProcess::execute("useradd", {"--system", "--no-create-home", "--shell",
                                            "/usr/sbin/nologin", QString::fromLatin1(name)}),
              0);
    struct Remove {
        QString name;
        ~Remove() { QProcess::execute("userdel", {name}); }
    } removed{QString::fromLatin1(name)};
    const passwd* other = ::getpwnam(name.constData());
    ASSERT_NE(other, nullptr);
    const uid_t uid = other->pw_uid;
    const gid_t gid = other->pw_gid;
    const QString lock = handOffLockName(file("prog"));
    for (const QString& d : {fallback(), file("run")}) {
        ASSERT_TRUE(QDir().mkpath(d));
        ::chmod(QFile::encodeName(d).constData(), 0700);
        planted.push_back(std::make_unique<PlantedHandOff>(d + "/" + lock));
        ASSERT_TRUE(planted.back()->live()) << d.toStdString();
        for (const QString& path : {d, d + "/" + lock, d + "/" + lock + ".files"})
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0)
                << path.toStdString();
    }
    QProcess* p = start({file("docs/a.htm")});
    EXPECT_TRUE(stillRuns(p)) << p->readAllStandardError().toStdString();
    for (const auto& planting : planted) EXPECT_EQ(planting->received, QByteArray());
}
#endif
