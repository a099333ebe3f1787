/*
 * Checks that the old text of a file comes back after a save that overwrites it in place is killed
 * halfway. killEachSave lays out a page for each kind of target, and killAtStop runs this same
 * test program again as a child, limited by a gtest filter. The child is expected to stop itself
 * partway through its save; the parent sees the stop and kills it. After that nextStart runs in
 * the parent with a scripted answer, and the page must hold its old text again.
 */
#include "killed_child.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <testing/scripted_prompts.h>
#include <text_files.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <vector>

extern char** environ;

namespace killedchild {

namespace {
// Whether a user who is neither owner nor group can run PATH: every folder on the way must let
// others through. A build under root's home does not.
bool othersCanRun(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
    // Cuts the path back one folder at a time: for /root/build/t it asks /root/build, then /root.
    // The leading slash ends the loop, so the root folder itself is not asked.
    for (qsizetype slash = path.lastIndexOf('/'); slash > 0;
         slash = path.lastIndexOf('/', slash - 1))
        if (::stat(path.left(slash).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
    return true;
}
}  // namespace

// True means the child was seen stopped, then killed and reaped. On false the reason is in why,
// which must not be null, and the child is not left running.
bool killAtStop(const Run& run, QString* why) {
    // Everything the child needs is made before the fork: between fork and exec only calls
    // that are safe in a copy of a threaded process.
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e) env << QByteArray(*e);
    QList<QPair<QByteArray, QByteArray>> added = run.environment;
    added.append({"WEBSUITE_STOP_IN_PLACE_AT", QByteArray::number(run.fraction, 'f', 6)});
    for (const auto& [name, value] : added) {
        // An inherited entry of the same name is dropped so that the child cannot find the old
        // value first. Later entries win, and the stop fraction was appended last.
        env.removeIf([&](const QByteArray& e) { return e.startsWith(name + '='); });
        env << name + '=' + value;
    }
    // These pointers lead into the bytes held by env, which must stay unchanged until the exec.
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), size_t(self.size() - 1));
    if (n <= 0) {
        *why = QStringLiteral("no path of this program");
        return false;
    }
    self.truncate(n);
    // The second user runs a copy in a folder it can reach when it cannot reach the build.
    std::unique_ptr<QTemporaryDir> reachable;
    if (run.user != uid_t(-1) && !othersCanRun(self)) {
        // Held outside this block because the folder is deleted with the object and must outlast
        // the child. QTemporaryDir makes it for its owner alone, hence the wider modes below.
        reachable =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/child-XXXXXX"));
        // Under its own name: the application's name, and with it its data folder, is that.
        const QString copy = reachable->filePath(QFileInfo(QFile::decodeName(self)).fileName());
        if (!reachable->isValid() || !QFile::copy(QFile::decodeName(self), copy) ||
            ::chmod(QFile::encodeName(reachable->path()).constData(), 0755) != 0 ||
            ::chmod(QFile::encodeName(copy).constData(), 0755) != 0) {
            *why = QStringLiteral("no copy of this program the second user can run");
            return false;
        }
        self = QFile::encodeName(copy);
    }
    QByteArray filter = "--gtest_filter=" + run.filter.toUtf8();
    char* argv[] = {self.data(), filter.data(), nullptr};
    // Looked up before the fork, as getpwuid is not safe in the child of a threaded process.
    gid_t gid = gid_t(-1);
    if (run.user != uid_t(-1))
        if (const passwd* pw = ::getpwuid(run.user)) gid = pw->pw_gid;

    const pid_t pid = ::fork();
    if (pid < 0) {
        *why = QStringLiteral("fork failed");
        return false;
    }
    if (pid == 0) {
        // Groups go first and the user last: after setuid the process may no longer change its
        // groups. A failure here exits with 126 and a failed exec with 127, which the message
        // below shows as the raw wait status, 32256 or 32512.
        if (run.user != uid_t(-1) &&
            (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(run.user) != 0))
            ::_exit(126);
        ::execve(self.constData(), argv, envp.data());
        ::_exit(127);
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        // WUNTRACED reports a stopped child as well as an ended one; WNOHANG returns at once, so
        // the loop can also watch its time limit.
        const pid_t r = ::waitpid(pid, &status, WUNTRACED | WNOHANG);
        if (r == pid && WIFSTOPPED(status)) {
            // The half-saved file can be looked at here while the child holds still. SIGKILL then
            // ends it without letting it run any cleanup.
            if (run.whileStopped) run.whileStopped();
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return true;
        }
        if (r == pid) {
            *why = QStringLiteral("the child ended without stopping (status %1)").arg(status);
            return false;
        }
        if (clock.elapsed() > 60000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            *why = QStringLiteral("the child did not stop within a minute");
            return false;
        }
        QThread::msleep(5);
    }
}

// Gives uid_t(-1) when not run as root or when the account cannot be made. The account is kept, so
// later calls find it and skip useradd.
uid_t otherUser() {
    if (::geteuid() != 0) return uid_t(-1);
    const char* name = "websuite-test";
    if (!::getpwnam(name) &&
        std::system("useradd --system --no-create-home --shell /usr/sbin/nologin websuite-test "
                    ">/dev/null 2>&1") != 0)
        return uid_t(-1);
    const passwd* pw = ::getpwnam(name);
    return pw ? pw->pw_uid : uid_t(-1);
}

QByteArray numberedLines(const char* word, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += word + QByteArray(" line ") + QByteArray::number(i) + "\r\n";
    return text;
}

const char* nameOf(InPlace kind) {
    switch (kind) {
        case InPlace::HardLink:
            return "a hard-linked file";
        case InPlace::KeptOwner:
            return "a file whose owner is kept";
        case InPlace::UnwritableFolder:
            return "a file in a folder that cannot be written";
    }
    return "";
}

namespace {
QByteArray name(const QString& path) { return QFile::encodeName(path); }
}  // namespace

// A target that cannot be set up says why in skipped instead of failing, and the caller must look
// there first. With no second user the constructor leaves before it creates anything.
InPlaceTarget::InPlaceTarget(InPlace k, const QString& root, const QByteArray& old)
    : kind(k), folder(root + QStringLiteral("/site")), path(folder + QStringLiteral("/page.htm")) {
    if (kind == InPlace::KeptOwner) {
        user = otherUser();
        if (user == uid_t(-1)) {
            skipped = QStringLiteral("needs root and a second user (useradd)");
            return;
        }
    }
    QDir().mkpath(folder);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size()) skipped = "cannot write";
    f.close();
    // Modes are set after the page exists, since a folder with mode 0555 would refuse a new file.
    // The second name made by link shows whether a save kept the file itself: a new file put under
    // the first name would have a link count of 1.
    switch (kind) {
        case InPlace::HardLink:
            ::link(name(path).constData(), name(folder + QStringLiteral("/other.htm")).constData());
            break;
        case InPlace::KeptOwner:
            // The other user may write the file and its folder, but cannot give a new file
            // this owner.
            ::chmod(name(root).constData(), 0755);
            ::chmod(name(folder).constData(), 0777);
            ::chmod(name(path).constData(), 0666);
            break;
        case InPlace::UnwritableFolder:
            ::chmod(name(folder).constData(), 0555);
            break;
    }
}

// Makes the folder writable again so that the temporary folder around it can be removed; a target
// must therefore be destroyed before its root.
InPlaceTarget::~InPlaceTarget() { ::chmod(name(folder).constData(), 0755); }

void InPlaceTarget::giveToChild(const QString& dir) const {
    QDir().mkpath(dir);
    if (user != uid_t(-1) && ::chown(name(dir).constData(), user, gid_t(-1)) != 0)
        ADD_FAILURE() << "cannot give " << dir.toStdString() << " to the other user";
}

void InPlaceTarget::expectKeptAsIt(const QByteArray& old) const {
    struct stat st;
    ASSERT_EQ(::stat(name(path).constData(), &st), 0);
    switch (kind) {
        case InPlace::HardLink: {
            EXPECT_EQ(st.st_nlink, 2u);
            QFile other(folder + QStringLiteral("/other.htm"));
            ASSERT_TRUE(other.open(QIODevice::ReadOnly));
            EXPECT_TRUE(other.readAll() == old) << "the second name has the old text too";
            break;
        }
        case InPlace::KeptOwner:
            // The owner must still be the user running the tests, not the one the child ran as.
            EXPECT_EQ(st.st_uid, ::geteuid());
            EXPECT_EQ(st.st_mode & 07777, 0666u);
            break;
        case InPlace::UnwritableFolder:
            break;
    }
    // The killed save's own temporary file may stay: the next save there removes it once stale.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.websuite-backup-*")}, QDir::Files),
              QStringList())
        << "no backup left beside it";
}

// The filter must name a test that saves over the page given in KILL_PAGE; prepare adds what else
// that test needs in its environment. Three kinds at three fractions make up to nine runs, each in
// a new temporary folder.
void killEachSave(
    const char* filter, const QByteArray& old,
    const std::function<Environment(const InPlaceTarget&, const QString& root)>& prepare,
    const std::function<void(const QString& root, ScriptedPrompts& script)>& nextStart) {
    for (InPlace kind : {InPlace::HardLink, InPlace::KeptOwner, InPlace::UnwritableFolder}) {
        for (double fraction : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(std::string(nameOf(kind)) + " at " + std::to_string(fraction));
            QTemporaryDir root;
            InPlaceTarget target(kind, root.path(), old);
            if (!target.skipped.isEmpty()) {
                std::printf("skipped %s: %s\n", nameOf(kind), qPrintable(target.skipped));
                // What prevents one fraction prevents the others of this kind too.
                break;
            }
            const QString home = root.filePath(QStringLiteral("home"));
            target.giveToChild(home);
            const QByteArray homeName = QFile::encodeName(home);
            Run run{QString::fromLatin1(filter), prepare(target, root.path()), fraction,
                    target.user};
            run.environment << QPair<QByteArray, QByteArray>{"KILL_PAGE",
                                                             QFile::encodeName(target.path)};
            for (const char* name : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
                run.environment << QPair<QByteArray, QByteArray>{name, homeName};
            QString why;
            ASSERT_TRUE(killAtStop(run, &why)) << why.toStdString();
            // Text equal to old would mean the kill came before the save wrote anything, and the
            // recovery below would prove nothing.
            EXPECT_TRUE(textfiles::readWhole(target.path) != old) << "killed after it began";

            // The program's own folder is found through the same variable at its next start.
            qputenv("XDG_DATA_HOME", homeName);
            ScriptedPrompts script;
            script.message(prompts::Answer::Yes);
            nextStart(root.path(), script);
            EXPECT_TRUE(script.done());
            ASSERT_FALSE(script.shown().empty());
            const QString backups = QDir(textfiles::backupFolder()).absolutePath();
            const QString& asked = script.shown()[0].text;
            // The backup is expected beside the page, except where that folder cannot be written;
            // then it lies in the program's backup folder. Just the start of the message is
            // compared, so the end of the backup's name is left open.
            EXPECT_TRUE(
                asked.startsWith(QStringLiteral("Saving ") + target.path +
                                 QStringLiteral(" was interrupted. Its previous text is "
                                                "kept in ") +
                                 (kind == InPlace::UnwritableFolder ? backups : target.folder) +
                                 QStringLiteral("/page.htm.websuite-backup-")))
                << asked.toStdString();
            EXPECT_TRUE(textfiles::readWhole(target.path) == old);
            target.expectKeptAsIt(old);
            EXPECT_EQ(QDir(backups).entryList({QStringLiteral("*.websuite-backup-*")}, QDir::Files),
                      QStringList());
            qunsetenv("XDG_DATA_HOME");
        }
    }
}

}  // namespace killedchild
