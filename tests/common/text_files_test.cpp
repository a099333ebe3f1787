/*
 * Exercises reading, splitting, appending and saving of files on real temporary directories, and
 * checks the bytes, the error numbers and the file system traces a save leaves behind. Small
 * helpers create files with a given mode, read their lstat data and list leftover temporary files;
 * the tests compare these before and after a save. Equal inodes show that a file was written in
 * place, while an untouched link or mode shows that replacing it did no harm. Cases that need the
 * superuser or a mount are skipped where these are not to be had. The interrupted-save tests run a
 * second process that is killed in mid-write, then ask the parent what can be restored. The backup
 * folder is state shared between tests, so those that set it finish by clearing it.
 */
#include "text_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <interrupted_saves.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <testing/killed_child.h>
#include <testing/scripted_prompts.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <ctime>
#include <thread>

using namespace textfiles;

// CR LF counts as one line end, while a lone LF or CR is one each, so "\n\r" gives two empty
// lines. A final line end starts no further line, and empty input gives no lines at all. NUL is
// ordinary content; the explicit lengths keep QByteArray from stopping at it.
TEST(TextFiles, SplitLinesTakesEveryLineEnd) {
    struct Case {
        QByteArray in;
        QList<QByteArray> out;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n\r", {"", ""}},
        {QByteArray("a\0b\nc", 5), {QByteArray("a\0b", 3), "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.in), c.out) << c.in.toStdString();
}

TEST(TextFiles, WholeWriteRoundTripsEveryByte) {
    QTemporaryDir dir;
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // The tail adds both orders of CR and LF and two bytes that are never valid UTF-8, so a
    // conversion of line ends or of text anywhere on the way would show.
    all += "\r\n\n\r\xff\xfe";
    const QString path = dir.filePath("x.bin");
    ASSERT_TRUE(writeWhole(path, all, false));
    EXPECT_EQ(readWhole(path).value(), all);
    // With true as the third argument a CR LF follows the text; with false the bytes go out
    // exactly as given. writeLines ends each line this way, the last one included.
    ASSERT_TRUE(writeWhole(path, "abc", true));
    EXPECT_EQ(readWhole(path).value(), QByteArray("abc\r\n"));
    ASSERT_TRUE(writeLines(path, {"a", "", "b"}));
    EXPECT_EQ(readWhole(path).value(), QByteArray("a\r\n\r\nb\r\n"));
}

TEST(TextFiles, FailedWritesReportAndKeepTheOldFile) {
    QTemporaryDir dir;
    // The number depends on what is absent: a missing parent directory gives 76, a missing file in
    // an existing directory 53, and a directory opened as a file 75.
    const Result<void> written = writeWhole(dir.filePath("missing/x.txt"), "x", false);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().number, 76);
    EXPECT_EQ(written.failure().description, "Path not found");

    const auto none = readWhole(dir.filePath("none.txt"));
    ASSERT_FALSE(none);
    EXPECT_EQ(none.failure().number, 53);
    EXPECT_EQ(none.failure().description, "File not found");
    const auto lines = readLines(dir.filePath("none.txt"));
    ASSERT_FALSE(lines);
    EXPECT_EQ(lines.failure().number, 53);

    const auto folder = readWhole(dir.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.failure().number, 75);

    // A full device: the old content stays.
    if (QFile::exists("/dev/full")) {
        // /dev/full can be opened but refuses each write with "no space left", so the error has to
        // come from writing and not from opening.
        const Result<void> appended = append("/dev/full", QByteArray(1 << 16, 'x'));
        ASSERT_FALSE(appended);
        EXPECT_EQ(appended.failure().number, 61);
    }
}

namespace {
// lstat describes a symbolic link itself and not its target, which the link test relies on. EXPECT
// is used because ASSERT cannot return from a function with a result; after a failure the caller
// gets a zeroed struct.
struct stat statOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The mode is set by chmod after closing, because the mode of a newly created file is cut by the
// umask and a read-only mode must not get in the way of writing the content. A failed ASSERT here
// leaves only this helper, not the calling test.
void putFile(const QString& path, const QByteArray& content, mode_t mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The save's own temporary files in dir.
QStringList tempFiles(const QString& dir) {
    // A dot, the file's name, ".websuite-", eight lowercase hex digits and ".tmp". The names start
    // with a dot, so without QDir::Hidden the list would always be empty and the checks on it
    // would prove nothing.
    const QRegularExpression name(QStringLiteral("^\\..+\\.websuite-[0-9a-f]{8}\\.tmp$"));
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(name);
}

bool isRoot() { return ::geteuid() == 0; }
// Serves as both user and group id. It must not be 0, because the owner column in the mode test
// uses 0 for the user's own file.
constexpr uid_t kSomeoneElse = 65534;
}  // namespace

TEST(SafeWriter, RefusesAFileTheUserCouldNotWriteDirectly) {
    // The directory would let a rename replace the file; the file's own permission decides.
    // The superuser is refused too, by the file's mode, so this runs the same as root.
    QTemporaryDir dir;
    // None of these modes has a write bit for anybody, which is what makes the refusal the same
    // for root, whom the kernel would let write.
    const struct {
        mode_t mode;
        bool someoneElses;
    } cases[] = {{0444, false}, {0400, false}, {0444, true}, {0555, true}};
    for (const auto& c : cases) {
        if (c.someoneElses && !isRoot()) continue;  // only the superuser can give a file away
        const QString path = dir.filePath("page.htm");
        // The file of the previous round is read-only, so an ordinary user could not open it for
        // writing again in putFile. Removing it needs only write permission on the directory.
        QFile::remove(path);
        putFile(path, "old", c.mode);
        if (c.someoneElses) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kSomeoneElse, kSomeoneElse), 0);
        }
        // The content alone could not tell an untouched file from one replaced by an equal copy; a
        // replacement by rename would bring a new inode number.
        const ino_t before = statOf(path).st_ino;
        const Result<void> written = writeWhole(path, "new", true);
        ASSERT_FALSE(written) << c.mode;
        EXPECT_EQ(written.failure().number, 70);
        EXPECT_EQ(written.failure().description, "Permission denied");
        EXPECT_EQ(readWhole(path).value(), "old");
        EXPECT_EQ(statOf(path).st_ino, before);
        EXPECT_EQ(statOf(path).st_mode & 07777, c.mode);
        EXPECT_EQ(tempFiles(dir.path()), QStringList());
    }
}

TEST(SafeWriter, AReplacedFileKeepsModeOwnerAndGroup) {
    QTemporaryDir dir;
    // A save through a new file has to set the mode itself: under a umask of 022, for example, a
    // file created with 0666 ends up as 0644. The cases with another owner need root, since only
    // root can hand a file over.
    const struct {
        mode_t mode;
        uid_t owner;  // 0 for the user's own file
    } cases[] = {{0600, 0},           {0640, 0}, {0755, 0}, {0666, 0}, {0664, kSomeoneElse},
                 {0602, kSomeoneElse}};
    for (const auto& c : cases) {
        if (c.owner && !isRoot()) continue;
        const QString path = dir.filePath("page.htm");
        QFile::remove(path);
        putFile(path, "old", c.mode);
        const QByteArray name = QFile::encodeName(path);
        if (c.owner) {
            ASSERT_EQ(::chown(name.constData(), c.owner, c.owner), 0);
        }
        const struct stat before = statOf(path);
        ASSERT_TRUE(writeWhole(path, "new", false)) << c.mode;
        const struct stat after = statOf(path);
        EXPECT_EQ(readWhole(path).value(), "new");
        // The mask 07777 keeps the permission, set-id and sticky bits and drops the file type,
        // which st_mode also holds.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
}

TEST(SafeWriter, WritesThroughSymbolicLinks) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sub");
    const QString real = dir.filePath("real.htm");
    putFile(real, "old", 0640);
    // A relative link, a link to that link, and one whose file does not exist yet.
    ASSERT_EQ(::symlink("../real.htm", QFile::encodeName(dir.filePath("sub/rel.htm")).constData()),
              0);
    // An absolute link to the relative one, so the save has to follow two steps: chain.htm to
    // sub/rel.htm to real.htm. The relative step counts from the link's own directory, sub, and
    // not from the working directory.
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("sub/rel.htm")).constData(),
                        QFile::encodeName(dir.filePath("chain.htm")).constData()),
              0);
    // Saving through this link must create new.htm beside it, and the link stays a link.
    ASSERT_EQ(::symlink("new.htm", QFile::encodeName(dir.filePath("dangling.htm")).constData()), 0);
    const struct {
        const char *link, *file;
    } cases[] = {
        {"sub/rel.htm", "real.htm"}, {"chain.htm", "real.htm"}, {"dangling.htm", "new.htm"}};
    for (const auto& c : cases) {
        // The text names the link used, so the second write to real.htm cannot pass on what the
        // first one left there.
        const QByteArray text = QByteArray("through ") + c.link;
        ASSERT_TRUE(writeWhole(dir.filePath(c.link), text, false)) << c.link;
        EXPECT_TRUE(S_ISLNK(statOf(dir.filePath(c.link)).st_mode)) << c.link;
        EXPECT_EQ(readWhole(dir.filePath(c.file)).value(), text);
        // The temporary file could lie beside the link or beside its target, so both directories
        // are searched.
        EXPECT_EQ(tempFiles(dir.path()) + tempFiles(dir.filePath("sub")), QStringList());
    }
    EXPECT_EQ(statOf(real).st_mode & 07777, 0640);
}

// A rename would split a hard link, leaving the other name with the old text, and a locked
// directory cannot take a new name. The old text has 1000 bytes: the 300000 byte text must grow
// the file, and the one byte and empty texts must cut it, or old bytes would remain at the end.
TEST(SafeWriter, WritesInPlaceWhereARenameWouldChangeTheFile) {
    const struct {
        const char* what;
        bool hardLink, lockedDirectory;
        QByteArray newText;
    } cases[] = {
        {"hard link, longer", true, false, QByteArray(300000, 'n')},
        {"hard link, shorter", true, false, "n"},
        {"directory not writable, longer", false, true, QByteArray(300000, 'n')},
        {"directory not writable, shorter", false, true, "n"},
        {"both, empty", true, true, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString sub = dir.filePath("site");
        QDir().mkpath(sub);
        const QString path = sub + "/page.htm", other = dir.filePath("other.htm");
        putFile(path, QByteArray(1000, 'o'), 0664);
        if (c.hardLink) {
            ASSERT_EQ(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                0);
        }
        // The superuser may write into any directory, but a directory with no write
        // permission is treated as locked all the same.
        if (c.lockedDirectory) {
            // Locked only after the page is in it, since an ordinary user could not create the
            // file afterwards. The mode is set back at the end of the round so that QTemporaryDir
            // can delete the contents.
            ASSERT_EQ(::chmod(QFile::encodeName(sub).constData(), 0555), 0);
        }
        const struct stat before = statOf(path);
        EXPECT_TRUE(writeWhole(path, c.newText, false)) << c.what;
        const struct stat after = statOf(path);
        EXPECT_EQ(readWhole(path).value(), c.newText) << c.what;
        // The same inode is the proof of writing in place; with a hard link, the count of 2 and
        // the new text under the other name confirm that the two still share one file.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode & 07777, 0664) << c.what;
        if (c.hardLink) {
            EXPECT_EQ(after.st_nlink, 2u) << c.what;
            EXPECT_EQ(readWhole(other).value(), c.newText) << c.what;
        }
        EXPECT_EQ(tempFiles(sub), QStringList()) << c.what;
        // A page in a locked directory is completed elsewhere first, so the system's temporary
        // folder must be free of leftovers too.
        EXPECT_TRUE(
            QDir::temp().entryList({".page.htm.websuite-*"}, QDir::Hidden | QDir::Files).isEmpty())
            << c.what;
        ::chmod(QFile::encodeName(sub).constData(), 0755);
    }
}

TEST(SafeWriter, WritesFifosAndDevicesDirectly) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    const QByteArray fifoName = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(fifoName.constData(), 0644), 0);

    // With no reader the save fails at once rather than waiting for one.
    const Result<void> unread = writeWhole(fifo, "x", false);
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.failure().number, 75);

    QByteArray received;
    // Opening a FIFO for reading blocks until a writer opens it, hence the separate thread.
    // readAll then runs until the writer closes its end, and received may be looked at only after
    // join.
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly)) received = f.readAll();
    });
    // The reader must have the FIFO open before the writer tries it.
    bool ok = false;
    // A save that comes before the reader fails as above, so it is tried up to 500 times with 10
    // ms between, about five seconds in all.
    for (int i = 0; i < 500 && !ok; ++i) {
        ok = writeWhole(fifo, "through the pipe", true).ok();
        if (!ok) QThread::msleep(10);
    }
    if (!ok) {
        // Lets a reader still waiting for a writer go.
        const int fd = ::open(fifoName.constData(), O_WRONLY | O_NONBLOCK);
        // Opening and closing the write end is enough to wake a reader still blocked in open;
        // without it the join below would wait forever. O_NONBLOCK keeps this call itself from
        // waiting if the reader has gone.
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(received, "through the pipe\r\n");
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

    // A device node (the superuser may make one): written, never replaced by a plain file.
    const QString device = dir.filePath("null");
    const QByteArray deviceName = QFile::encodeName(device);
    // Making a device node takes a privilege most users lack. The skip stands at the end so that
    // the FIFO checks have run by then.
    if (::mknod(deviceName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::access(deviceName.constData(), W_OK) != 0)
        GTEST_SKIP() << "no device node can be made here";
    EXPECT_TRUE(writeWhole(device, "into the device", true));
    EXPECT_TRUE(S_ISCHR(statOf(device).st_mode));
    EXPECT_EQ(tempFiles(dir.path()), QStringList());
}

TEST(SafeWriter, WritingBehindKeepsEveryByteAndTellsOfAFailure) {
    QTemporaryDir dir;
    // Pieces of uneven sizes cross the blocks the writer hands on.
    QByteArray expected;
    {
        ReplacingFile file(dir.filePath("behind.bin"));
        ASSERT_TRUE(file.open());
        WriteBehind behind(file);
        // The sizes jump about: 1, 7920, 15839 and so on, wrapping at 300000, until 9 MiB are
        // passed. The letter changes with each piece, so lost or swapped blocks show in the
        // comparison.
        for (int i = 0; expected.size() < (9 << 20); ++i) {
            const QByteArray piece(1 + (i * 7919) % 300000, char('a' + i % 26));
            // The piece is destroyed at the end of each round, so write must be done with the
            // caller's buffer when it returns.
            ASSERT_TRUE(behind.write(piece.constData(), piece.size()));
            expected += piece;
        }
        // finish comes before commit, because the file may take its final name only once the bytes
        // still waiting have been written.
        ASSERT_TRUE(behind.finish());
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(readWhole(dir.filePath("behind.bin")).value(), expected);

    // A device that takes nothing: the writes fail once the writer has met it.
    ReplacingFile full(QStringLiteral("/dev/full"));
    // Opening succeeds here, as the device fails only on writing.
    ASSERT_TRUE(full.open());
    WriteBehind behind(full);
    bool refused = false;
    // Early calls may still return true, since the failure is met behind the caller's back; up to
    // 64 MiB are offered. Whether a write was refused is not asserted: finish must report the
    // failure in either case.
    for (int i = 0; i < 64 && !refused; ++i) refused = !behind.write(expected.constData(), 1 << 20);
    EXPECT_FALSE(behind.finish());
    EXPECT_EQ(behind.error().number, 61);  // disk full
    EXPECT_FALSE(behind.error().description.isEmpty());
}

TEST(SafeWriter, ALargeReplacedFileLeavesNoSecondName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.htm");
    const QByteArray old(9 << 20, 'o');
    ASSERT_TRUE(textfiles::writeWhole(path, old, false));
    // A reader of the old file keeps reading it whole.
    QFile reader(path);
    // Opened before the replacement, so it holds on to the old inode. Had the save overwritten the
    // file in place, this reader would see the new text.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(textfiles::writeWhole(path, "new", false));
    EXPECT_EQ(textfiles::readWhole(path).value(), "new");
    EXPECT_EQ(reader.readAll(), old);
    // The old file's second name goes in the background.
    QStringList names;
    // Polls for up to two seconds, since the removal may end after writeWhole has returned.
    for (int i = 0; i < 200; ++i) {
        names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (names.size() == 1) break;
        QThread::msleep(10);
    }
    EXPECT_EQ(names, QStringList{"big.htm"});
}

TEST(SafeWriter, TemporaryFilesAreNamedAndStaleOnesRemoved) {
    QTemporaryDir dir;
    const time_t twoHoursAgo = ::time(nullptr) - 7200;
    // The content is written first, because writing sets the modification time to now; utimes then
    // moves both the access and the modification time two hours back.
    auto make = [&](const QString& name, bool old) {
        putFile(dir.filePath(name), "left", 0644);
        if (!old) return;
        const struct timeval times[2] = {{twoHoursAgo, 0}, {twoHoursAgo, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(dir.filePath(name)).constData(), times), 0);
    };
    // A file goes only if it is old and its whole name fits the pattern. A missing leading dot, an
    // added ".bak" or uppercase hex digits are each enough to keep it.
    const struct {
        const char* name;
        bool old, removed;
    } cases[] = {
        {".a.htm.websuite-0123abcd.tmp", true, true},
        {".sites.zvn.websuite-00000000.tmp", true, true},
        {".b.htm.websuite-89abcdef.tmp", false, false},  // another save may still be writing
        {".c.htm.tmp0123abcd", true, false},             // not the suite's
        {"d.htm.websuite-0123abcd.tmp", true, false},
        {".e.htm.websuite-0123abcd.tmp.bak", true, false},
        {".f.htm.websuite-0123ABCD.tmp", true, false},
    };
    for (const auto& c : cases) make(c.name, c.old);
    // Another user's leftover is not ours to remove.
    const QString someoneElses = ".g.htm.websuite-0123abcd.tmp";
    make(someoneElses, true);
    // Without root the file stays the user's own and is therefore removed as stale, which is why
    // the check at the end expects it to exist exactly when isRoot() holds.
    if (isRoot()) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(someoneElses)).constData(), kSomeoneElse,
                          kSomeoneElse),
                  0);
    }

    const QStringList before = tempFiles(dir.path());
    {
        ReplacingFile file(dir.filePath("x.htm"));
        ASSERT_TRUE(file.open());
        const QStringList during = tempFiles(dir.path());
        QStringList added;
        // Names are compared and not counts, as opening the file may add its own temporary file
        // and remove stale ones at the same time.
        for (const QString& n : during)
            if (!before.contains(n)) added << n;
        ASSERT_EQ(added.size(), 1);
        EXPECT_TRUE(added[0].startsWith(".x.htm.websuite-")) << added[0].toStdString();
        ASSERT_TRUE(file.write("x"));
        ASSERT_TRUE(file.commit());
    }
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
    EXPECT_EQ(QFile::exists(dir.filePath(someoneElses)), isRoot());
    EXPECT_EQ(readWhole(dir.filePath("x.htm")).value(), "x");
}

namespace {
// A small file system of its own, mounted for the test where the system lets it.
class SmallDisk {
  public:
    // Mounting needs privileges and may fail without any message, so a test must ask mounted()
    // first. Otherwise path() leads to an ordinary temporary directory and fill() would fill the
    // real disk.
    explicit SmallDisk(const char* size) {
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    // The body runs before m_dir is destroyed, so the directory is unmounted by the time
    // QTemporaryDir removes it.
    ~SmallDisk() {
        if (m_mounted) ::umount(QFile::encodeName(m_dir.path()).constData());
    }
    bool mounted() const { return m_mounted; }
    QString path(const char* name) const { return m_dir.filePath(name); }
    // Fills the disk up to the last byte.
    void fill() {
        QFile f(path("filler"));
        // Unbuffered, so that write returns what the disk really took. With a buffer the loop
        // would see success for bytes that had not reached the disk. It ends on 0 or on -1.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (f.write(block) > 0) {
        }
    }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
}  // namespace

TEST(SafeWriter, AnAppendIsWholeOrNotAtAll) {
    SmallDisk disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    const QString index = disk.path("revision.zvn");
    ASSERT_TRUE(append(index, "one\r\nfile1\r\n"));
    // Room for part of the next record only.
    putFile(disk.path("room"), QByteArray(8192, 'r'), 0644);
    disk.fill();
    QFile::remove(disk.path("room"));

    // The record is 20009 bytes long and removing "room" freed 8192, so an append can start but
    // not finish. The part already written must be taken back, leaving the 12 bytes of the first
    // record.
    const QByteArray record = QByteArray(20000, 't') + "\r\nfile2\r\n";
    const Result<void> full = append(index, record);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.failure().number, 61);
    EXPECT_EQ(readWhole(index).value(), "one\r\nfile1\r\n");

    // With room again the same record goes in whole.
    QFile::remove(disk.path("filler"));
    EXPECT_TRUE(append(index, record));
    EXPECT_EQ(readWhole(index).value(), "one\r\nfile1\r\n" + record);
}

TEST(SafeWriter, AFullDiskLeavesAFileWrittenInPlaceWhole) {
    // In a directory the user may not write, the text is completed elsewhere and then copied
    // in: a longer text that does not fit leaves the old one, a shorter one fits.
    const struct {
        // The old text has 5000 bytes. The three bytes of "new" fit in the space the page already
        // holds, while 100000 bytes need room the full disk does not have.
        QByteArray text;
        bool fits;
    } cases[] = {{QByteArray(100000, 'n'), false}, {"new", true}};
    for (const auto& c : cases) {
        SmallDisk disk("256k");
        if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        const QString site = disk.path("site"), path = site + "/page.htm";
        QDir().mkpath(site);
        putFile(path, QByteArray(5000, 'o'), 0644);
        disk.fill();
        // The locked directory is what forces the write in place; the page and its directory had
        // to exist before, while there was still room and permission.
        ASSERT_EQ(::chmod(QFile::encodeName(site).constData(), 0555), 0);
        const Result<void> written = writeWhole(path, c.text, false);
        EXPECT_EQ(written.ok(), c.fits);
        EXPECT_EQ(readWhole(path).value(), c.fits ? c.text : QByteArray(5000, 'o'));
        if (!c.fits && !written) {
            EXPECT_EQ(written.failure().number, 61);
        }
        ::chmod(QFile::encodeName(site).constData(), 0755);
    }
}

TEST(SafeWriter, AFullDiskTakesTheBackupOfAHardLinkedFileElsewhere) {
    // The old text needs room for its copy: beside the file, or else in the program's folder.
    for (bool folderOnTheFullDisk : {false, true}) {
        SmallDisk disk("256k");
        if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        QTemporaryDir elsewhere;
        // The save tries beside the file first and finds no room, so this folder decides the
        // outcome: on the other disk the backup succeeds and the page is written, on the full one
        // the save fails with 61 and the old text stays.
        setBackupFolder(folderOnTheFullDisk ? disk.path("backup") : elsewhere.path());
        const QString path = disk.path("page.htm");
        putFile(path, QByteArray(20000, 'o'), 0644);
        // The second name forces a write in place, and with it the need for a backup of the old
        // text.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(disk.path("other.htm")).constData()),
                  0);
        disk.fill();
        // Room for the new text and a record, not for the copy of the old text.
        QFile filler(disk.path("filler"));
        // Frees 8192 bytes: enough for "new" and a small record, too little for a copy of the
        // 20000 old bytes.
        ASSERT_TRUE(filler.resize(filler.size() - 8192));
        const Result<void> written = writeWhole(path, "new", false);
        EXPECT_EQ(written.ok(), !folderOnTheFullDisk);
        EXPECT_EQ(readWhole(path).value(), folderOnTheFullDisk ? QByteArray(20000, 'o') : "new");
        if (folderOnTheFullDisk && !written) {
            EXPECT_EQ(written.failure().number, 61);
        }
        // No backup may remain in either place, whether the save succeeded or failed.
        EXPECT_EQ(QDir(disk.path("")).entryList({"*.websuite-backup-*"}, QDir::Files),
                  QStringList());
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList());
        setBackupFolder({});
    }
}

namespace {
// The parent fills the page with kOld and the child writes kNew over it, so the parent can tell an
// untouched or restored page from one that was partly overwritten.
const QByteArray kOld = killedchild::numberedLines("old", 50000);
const QByteArray kNew = killedchild::numberedLines("new text", 50000);
}  // namespace

// The child: one write of the page, stopped in place and killed.
TEST(SafeWriter, InPlaceWriteInChild) {
    // In an ordinary run KILL_PAGE is not set and this test skips itself. The parent below starts
    // it by name with the paths in the environment.
    const QString page = qEnvironmentVariable("KILL_PAGE");
    if (page.isEmpty()) GTEST_SKIP() << "the child of the tests below";
    setBackupFolder(qEnvironmentVariable("KILL_BACKUPS"));
    EXPECT_TRUE(writeWhole(page, kNew, false));
    // Reached only if writeWhole returned, which means that the child was not killed during the
    // write.
    ADD_FAILURE() << "the write was not stopped";
}

TEST(SafeWriter, AKilledWriteInPlaceIsOfferedBack) {
    // Yes restores the old text and No keeps the damaged page; both drop the backup. If the
    // restore fails, a second message says so and the backup has to survive, as it is the only
    // copy left under a known name.
    const struct {
        const char* what;
        prompts::Answer answer;
        bool targetMadeAFolder;
        QByteArray left;  // the page afterwards; empty: not the old text
        int messages;
        bool backupKept;
    } cases[] = {
        {"Yes", prompts::Answer::Yes, false, kOld, 1, false},
        {"No", prompts::Answer::No, false, {}, 1, false},
        {"Yes, but the page became a folder", prompts::Answer::Yes, true, {}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString backups = root.filePath("backups");
        setBackupFolder(backups);
        killedchild::InPlaceTarget target(killedchild::InPlace::HardLink, root.path(), kOld);
        QString why;
        bool runningWasLeftAlone = false;
        ASSERT_TRUE(killedchild::killAtStop(
            {"SafeWriter.InPlaceWriteInChild",
             {{"KILL_PAGE", target.path.toUtf8()},
              {"KILL_BACKUPS", backups.toUtf8()},
              {"TMPDIR", root.path().toUtf8()}},
             0.5,
             uid_t(-1),
             [&] {
                 // Runs while the child is stopped but alive: its record is already in the folder,
                 // yet the write must not be offered. After the kill the same record must yield
                 // one interrupted write.
                 runningWasLeftAlone = interruptedWrites().isEmpty() &&
                                       QDir(backups).entryList({"*.record"}).size() == 1;
             }},
            &why))
            << why.toStdString();
        EXPECT_TRUE(runningWasLeftAlone) << "a write still running is not offered";

        const QList<InterruptedWrite> left = interruptedWrites();
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left[0].target, target.path);
        // The copy of the text lies beside the page, while the record that points to it is in the
        // backup folder.
        EXPECT_TRUE(left[0].backup.startsWith(target.folder + "/page.htm.websuite-backup-"));
        // Compared inside EXPECT_TRUE, so a failure does not print texts of 50000 lines.
        EXPECT_TRUE(readWhole(left[0].backup) == kOld);
        if (c.targetMadeAFolder) {
            // A folder in the page's place makes the restore fail for root as well, which a change
            // of permissions would not.
            ASSERT_TRUE(QFile::remove(target.path));
            ASSERT_TRUE(QDir().mkpath(target.path));
        }
        // The answers must be queued before the offer is made, in the order the messages appear;
        // the second message only needs to be dismissed.
        ScriptedPrompts script;
        script.message(c.answer);
        if (c.messages > 1) script.message();
        offerInterruptedSaves(nullptr);
        // An ASSERT, because the lines below index into the shown messages.
        ASSERT_EQ(script.shown().size(), size_t(c.messages));
        EXPECT_EQ(script.shown()[0].text,
                  "Saving " + target.path + " was interrupted. Its previous text is kept in " +
                      left[0].backup +
                      ".\r\n\r\nRestore the previous text? No deletes the kept copy.");
        if (!c.left.isEmpty()) {
            EXPECT_TRUE(readWhole(target.path) == c.left);
            target.expectKeptAsIt(kOld);
        } else if (!c.targetMadeAFolder) {
            EXPECT_TRUE(readWhole(target.path) != kOld) << "No leaves the page as it is";
        }
        if (c.messages > 1) {
            EXPECT_EQ(script.shown()[1].text, target.path +
                                                  " could not be restored; its previous text is "
                                                  "still in " +
                                                  left[0].backup +
                                                  ".\r\n\r\nPath/File access error 75");
        }
        EXPECT_EQ(QFile::exists(left[0].backup), c.backupKept);
        // A backup that could not be restored keeps its record too, so it is offered again next
        // time.
        EXPECT_EQ(interruptedWrites().size(), c.backupKept ? 1 : 0);
        setBackupFolder({});
    }
}

TEST(SafeWriter, ABackupKilledBeforeItWasWholeIsDroppedUnasked) {
    // The target is touched only once its backup is whole, so such a backup has nothing to give.
    QTemporaryDir dir;
    setBackupFolder(dir.filePath("backups"));
    QDir().mkpath(dir.filePath("backups"));
    const QString page = dir.filePath("page.htm"), backup = page + ".websuite-backup-0000abcd";
    putFile(page, "old text", 0644);
    putFile(backup, "old", 0600);
    // The record holds the page's path and the backup's path, each ended by a NUL, and is named
    // after the backup with ".record" added. The backup has only the first three of the page's
    // eight bytes, like a copy cut short.
    putFile(dir.filePath("backups/page.htm.websuite-backup-0000abcd.record"),
            QFile::encodeName(page) + '\0' + QFile::encodeName(backup) + '\0', 0600);
    // The call does the clearing up itself: it reports nothing, and afterwards both the partial
    // backup and its record are gone while the page is as it was.
    EXPECT_TRUE(interruptedWrites().isEmpty());
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(QDir(dir.filePath("backups")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(readWhole(page).value(), "old text");
    setBackupFolder({});
}
