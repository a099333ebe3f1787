// The hand-off to the running copy goes only through a directory of the user's own.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "folvar_fixture.h"
#include "testing/planted_hand_off.h"

namespace {
// Runs the event loop of the test while waiting, so that Qt objects living in this process can do
// their work meanwhile. After the time is up the condition is asked once more, and that answer is
// returned.
bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Gives each test a temporary directory of its own as TMPDIR and runs the real program as a
// separate process. Tests plant locks and sockets, held by this process, where the program might
// look, then check that nothing arrives there.
class FolvarHandOff : public FolvarTest {
  protected:
    QString tmp() const { return file("tmp"); }
    // Where folvar keeps its lock without a runtime directory.
    QString fallback() const { return tmp() + "/folvar-" + QString::number(::geteuid()); }
    void SetUp() override {
        FolvarTest::SetUp();
        // The mode is set separately because mkpath is subject to the umask. 01777 is the mode of
        // a shared temporary directory: anyone may write, and the sticky bit keeps users from
        // removing each other's files.
        ASSERT_TRUE(QDir().mkpath(tmp()));
        ::chmod(QFile::encodeName(tmp()).constData(), 01777);
        put(file("page.htm"), "<p>the victim's page</p>");
    }
    // Without XDG_RUNTIME_DIR the program has to fall back to TMPDIR, which points into the test's
    // own directory. The configuration goes there too, so the user's settings are neither read nor
    // changed.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", tmp());
        env.insert("XDG_CONFIG_HOME", file("config"));
        return env;
    }
    void plant(const QString& dir) {
        planted.push_back(std::make_unique<PlantedHandOff>(dir + "/folvar.lock"));
        // The planted side must really be in operation; if it were dead, a program that ignores it
        // would prove nothing.
        ASSERT_TRUE(planted.back()->live()) << dir.toStdString();
    }
    // Starts folvar with the page: it must keep its window open and hand nothing to the
    // planted sockets.
    void expectAWindowOfItsOwn(const QProcessEnvironment& env, const char* what) {
        QProcess victim;
        victim.setProcessEnvironment(env);
        victim.start(FOLVAR_BIN, {file("page.htm")});
        ASSERT_TRUE(victim.waitForStarted(5000)) << what;
        // Running into the time limit is the good outcome here. A copy that handed its page over
        // would end by itself, and the loop also gives the planted sockets time to take in
        // whatever is sent.
        spinUntil([&] { return victim.state() != QProcess::Running; }, 1500);
        EXPECT_EQ(victim.state(), QProcess::Running)
            << what << ": " << victim.readAllStandardError().toStdString();
        for (const auto& p : planted) EXPECT_EQ(p->received, QByteArray()) << what;
        victim.kill();
        victim.waitForFinished(5000);
    }
    // Owns the planted locks and sockets; they stay in place until the vector is cleared or the
    // fixture goes.
    std::vector<std::unique_ptr<PlantedHandOff>> planted;
};
}  // namespace

TEST_F(FolvarHandOff, WithoutARuntimeDirectoryItMakesOneOfItsOwnAndHandsOffThere) {
    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(FOLVAR_BIN, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The second copy is started only once this entry exists; started earlier, it could race the
    // first one for the lock.
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(fallback() + "/folvar.lock.files"); }, 10000));
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a suitable directory would fail the
    // check below. The mode must be exactly 0700, with nothing for group or others.
    ASSERT_EQ(::lstat(QFile::encodeName(fallback()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(FOLVAR_BIN, {file("page.htm")});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The second copy must end by itself with code 0 while the first keeps running: that is how a
    // completed hand-off looks from outside.
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

// Planted by the same user (another program, a mistake): not ours alone, so not used.
TEST_F(FolvarHandOff, ADirectoryThatIsNotPrivateIsNotUsed) {
    // Each row spoils one condition. The first has a private directory, mode 0700, but reached
    // through a link; the next two open the fallback to others by 0755 and 0777; the last does the
    // same to a runtime directory that is set.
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
        {"a runtime directory anyone may write to", file("runtime"), 0777, false, true},
    };
    for (const auto& c : cases) {
        // The planted objects go first, before the directories that hold their files are cleared
        // away.
        planted.clear();
        // After the linked case the fallback is a symbolic link, and this removes the link itself.
        // On a real directory it does nothing, and the recursive removal on the next line does the
        // work.
        QFile::remove(fallback());
        QDir(fallback()).removeRecursively();
        QDir(c.dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.dir));
        ::chmod(QFile::encodeName(c.dir).constData(), c.mode);
        plant(c.dir);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(c.dir, fallback()));
        }
        QProcessEnvironment env = environment();
        if (c.runtimeSet) env.insert("XDG_RUNTIME_DIR", c.dir);
        expectAWindowOfItsOwn(env, c.what);
    }
}

// Another local user owns the directory folvar would make, and plants a lock and a socket in
// every place of the shared temporary directory where a copy might look.
TEST_F(FolvarHandOff, AnotherUsersDirectoryIsNotUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second local user can only be made as root; run as root for this case";
    // The process number keeps the account name apart from that of another run on the same
    // machine.
    const QByteArray name = "folvar-other-" + QByteArray::number(::getpid());
    ASSERT_EQ(QProcess::execute("useradd", {"--system", "--no-create-home", "--shell",
                                            "/usr/sbin/nologin", QString::fromLatin1(name)}),
              0);
    // Deletes the account when the test is left, also through a failed assertion further down. It
    // is set up only after useradd has succeeded.
    struct Remove {
        QString name;
        ~Remove() { QProcess::execute("userdel", {name}); }
    } removed{QString::fromLatin1(name)};
    const passwd* other = ::getpwnam(name.constData());
    ASSERT_NE(other, nullptr);
    // Copied out at once: getpwnam and getpwuid may return the same static record, so the call for
    // the current user below can overwrite this one.
    const uid_t uid = other->pw_uid;
    const gid_t gid = other->pw_gid;
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    // lchown changes the entry itself and does not follow a symbolic link.
    const auto own = [&](const QString& path) {
        return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
    };
    plant(tmp());
    // The second path is the one Qt itself uses for a runtime directory when XDG_RUNTIME_DIR is
    // not set: "runtime-" and the user's name under the temporary directory.
    for (const QString& dir :
         {fallback(), tmp() + "/runtime-" + QString::fromLocal8Bit(me->pw_name)}) {
        ASSERT_TRUE(QDir().mkpath(dir));
        ::chmod(QFile::encodeName(dir).constData(), 0700);
        plant(dir);
        // The directory and both planted entries change hands, so that ownership is consistently
        // the other user's. The mode stays 0700, which leaves the owner as the only thing wrong.
        for (const QString& path : {dir, dir + "/folvar.lock", dir + "/folvar.lock.files"})
            ASSERT_TRUE(own(path)) << path.toStdString();
    }
    for (const QString& path : {tmp() + "/folvar.lock", tmp() + "/folvar.lock.files"})
        ASSERT_TRUE(own(path)) << path.toStdString();
    expectAWindowOfItsOwn(environment(), "another user's directory");
}
