// Where vanto keeps its working files when the command line names no directory.
#include "working_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Builds small directory trees in a temporary folder and checks whether WorkingDir::choose answers
// with the program's directory, the per-user data directory or the one from the command line. Both
// tests turn on the test mode of QStandardPaths before anything asks for a location, so the
// expected path and the chosen one meet in the test location and the user's real data stays out of
// it.
QString dataDir() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
}  // namespace

TEST(WorkingDirChoice, ProgramDirectoryOrPerUserData) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    struct Case {
        const char* why;
        const char* programDir;
        const char* desktopDir;  // created beside it when set
        bool perUser;
    } cases[] = {
        {"a build tree's bin/ stays the working directory", "build/bin", nullptr, false},
        {"a directory of its own", "vanto", nullptr, false},
        {"an installed prefix, writable as root is", "usr/bin", "usr/share/applications", true},
        {"a prefix installed by a user", "opt/suite/bin", "opt/suite/share/applications", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(root.mkpath(c.programDir));
        if (c.desktopDir) {
            ASSERT_TRUE(root.mkpath(c.desktopDir));
        }
        const QString program = root.filePath(c.programDir);
        const QString chosen = WorkingDir::choose({}, program);
        EXPECT_EQ(chosen, c.perUser ? dataDir() : program) << c.why;
        if (c.perUser) {
            // The test never creates this directory itself, so the caller may count on it being
            // there once choose returns.
            EXPECT_TRUE(QDir(chosen).exists()) << c.why;
        }
    }
    // A command line still names the directory, also for an installed copy.
    EXPECT_EQ(WorkingDir::choose({"/srv/my", "pages"}, root.filePath("usr/bin")), "/srv/my pages");
}

TEST(WorkingDirChoice, ReadOnlyProgramDirectoryUsesPerUserData) {
    // Permission bits do not stop root from writing, so the directory below would not be read-only
    // for it.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir tmp;
    const QString program = QDir(tmp.path()).filePath("bin");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(WorkingDir::choose({}, program), dataDir());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
