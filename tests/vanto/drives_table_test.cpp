// The remote drive table, sites.zvn, stored passwords, drive lists and the mappings dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "directory_cache.h"
#include "drive_list.h"
#include "mappings_dialog.h"
#include "password_store.h"
#include "raw_text.h"
#include "remote_drive_table.h"
#include "support/drives_testing.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "working_dir.h"

using prompts::Answer;

namespace {

// Follows a remote drive's five fields through the parallel lists of RemoteDriveTable, the
// five-line records of sites.zvn, password protection, drive letters and the mappings dialog. The
// dialog works directly on the table it is given: Add, Save and Delete show there at once, while
// the file is written on Close. Tests that touch files do so in a temporary directory, and
// password tests use a temporary key. Files are compared as raw bytes, with "<missing>" standing
// for one that cannot be opened, so that a missing file is not mistaken for an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Every field except the empty password differs from drive to drive, so a list that fell out of
// step with the others would show. Each caller gets its own table to change.
RemoteDriveTable threeDrives() {
    RemoteDriveTable t;
    t.append("one.example", "u1", "", "/one", "First");
    t.append("two.example", "u2", "", "/two", "Second");
    t.append("three.example", "u3", "", "/three", "Third");
    return t;
}

}  // namespace

TEST(SiteFile, FiveLinesPerDriveRoundTripAndShortLastRecord) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    RemoteDriveTable t = threeDrives();
    // The table writes this field as it stands; protecting a password is left to whoever fills the
    // list.
    t.passwordlist[1] = "stored";
    EXPECT_TRUE(t.WriteSiteFile(dir));
    EXPECT_EQ(fileBytes(dir.path("sites.zvn")),
              "one.example\r\nu1\r\n\r\n/one\r\nFirst\r\n"
              "two.example\r\nu2\r\nstored\r\n/two\r\nSecond\r\n"
              "three.example\r\nu3\r\n\r\n/three\r\nThird\r\n");

    RemoteDriveTable back;
    ASSERT_TRUE(back.ReadSiteFile(dir));
    EXPECT_EQ(back.sitelist, t.sitelist);
    EXPECT_EQ(back.passwordlist, t.passwordlist);
    EXPECT_EQ(back.descriptionlist, t.descriptionlist);

    // A record cut short keeps the lists parallel; an empty table is an empty file.
    EXPECT_TRUE(textfiles::writeLines(dir.path("sites.zvn"), {"a", "b", "c", "d", "e", "f", "g"}));
    // Seven lines give a full record from "a" to "e" and a second one with just "f" and "g". Its
    // three other fields are filled with empty strings, so every list has two items.
    ASSERT_TRUE(back.ReadSiteFile(dir));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.drive(1).site, "f");
    EXPECT_EQ(back.drive(1).username, "g");
    EXPECT_EQ(back.descriptionlist.size(), 2);
    EXPECT_TRUE(RemoteDriveTable().WriteSiteFile(dir));
    EXPECT_EQ(fileBytes(dir.path("sites.zvn")), "");

    QFile::remove(dir.path("sites.zvn"));
    // A failed read also empties the table, which still held two drives from the read before.
    EXPECT_FALSE(back.ReadSiteFile(dir));
    EXPECT_EQ(back.count(), 0);
}

TEST(SiteFile, ALineBreakInAFieldCannotShiftTheRecordsBehindIt) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    RemoteDriveTable t = threeDrives();
    t.descriptionlist[0] = "two\r\nlines";
    EXPECT_TRUE(t.WriteSiteFile(dir));
    RemoteDriveTable back;
    ASSERT_TRUE(back.ReadSiteFile(dir));
    ASSERT_EQ(back.count(), 3);
    // Both break characters are dropped. Had they been written, "lines" would have started the
    // second record and become its site in place of "two.example".
    EXPECT_EQ(back.descriptionlist[0], "twolines");
    EXPECT_EQ(back.sitelist[1], "two.example");
}

TEST(SiteFile, WriteFailureReachesTheCaller) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    ASSERT_TRUE(QDir(tmp.path()).mkdir("sites.zvn"));  // a directory where the file should be
    RemoteDriveTable t = threeDrives();
    const Result<void> written = t.WriteSiteFile(dir);
    // This has to stop the test on an unexpected success, because the next lines read the failure.
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().number, 75);
    EXPECT_EQ(written.failure().description, "Path/File access error");
}

TEST(DriveTable, DeleteMovesTheDrivesBehindAndKeepsTheCurrentOne) {
    RemoteDriveTable t = threeDrives();
    t.makeCurrent(2);
    t.deleteDrive(0);
    EXPECT_EQ(t.sitelist, QStringList({"two.example", "three.example"}));
    EXPECT_EQ(t.usernamelist, QStringList({"u2", "u3"}));
    // The current drive is kept by identity, not by index: "three.example" was at 2 and is at 1
    // once drive 0 has gone.
    EXPECT_EQ(t.current(), 1);
    EXPECT_EQ(t.currentSite(), "three.example");
    // This deletes the current drive itself. No neighbour takes its place; the index becomes -1
    // and the current site an empty string.
    t.deleteDrive(1);
    EXPECT_EQ(t.current(), -1);
    EXPECT_EQ(t.currentSite(), "");
    const int gen = t.generation();
    EXPECT_EQ(t.addDrive("new.example"), 1);
    // Only a difference is checked, so nothing here may rely on the size of the step.
    EXPECT_NE(t.generation(), gen);
    // Adding by site alone must extend the other lists too, or reading the new drive's password
    // would run past the end.
    EXPECT_EQ(t.drive(1).password, "");
}

// The key is a member, so each test gets a new one whose file does not exist until a password is
// protected.
class PasswordTest : public ::testing::Test {
  protected:
    TemporaryKey key;
};

TEST_F(PasswordTest, ProtectedFormIsOneBase64LineThatRevealsTheSameAndNeverHoldsThePlainText) {
    EXPECT_FALSE(QFile::exists(key.path()));  // created on first use only
    // An empty password stays empty and needs no key, hence no key file appears.
    EXPECT_EQ(ProtectPassword(""), "");
    EXPECT_FALSE(QFile::exists(key.path()));
    // The samples cover plain ASCII, letters outside ASCII, and a text long enough to show whether
    // the Base64 form is ever broken into lines.
    for (const QString& plain :
         {QString("secret"), QString("p\u00e4ss w\u00f6rd"), QString(200, 'x')}) {
        const QString stored = ProtectPassword(plain);
        EXPECT_FALSE(stored.contains(plain));
        EXPECT_FALSE(stored.contains('\n'));
        EXPECT_TRUE(passwordstore::looksProtected(stored));
        EXPECT_NE(stored, ProtectPassword(plain));  // fresh nonce each time
        EXPECT_EQ(RevealPassword(stored), plain);
    }
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(key.path()).constData(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(key.path()).size(), 32);
}

TEST_F(PasswordTest, ValuesThatAreNotProtectedDataArePlainPasswords) {
    ProtectPassword("make the key");
    // Flips the lowest bit of the last decoded byte and encodes again. The result is still proper
    // Base64 of the right length, so only opening it can reveal the change.
    const QString tampered = [] {
        QByteArray raw = QByteArray::fromBase64(ProtectPassword("secret").toLatin1());
        raw[raw.size() - 1] = char(raw[raw.size() - 1] ^ 1);
        return QString::fromLatin1(raw.toBase64());
    }();
    const struct {
        QString stored;
        QString plain;
    } rows[] = {
        {"", ""},
        {"secret", "secret"},
        {"@@not base64!!", "@@not base64!!"},
        {"QUJD", "QUJD"},                                  // valid base64, far too short for a box
        {QString(60, 'A') + "=", QString(60, 'A') + "="},  // not the canonical form
        {tampered, ""},  // protected data that does not open: ask instead
    };
    // Text without the protected form is returned unchanged, which keeps plain passwords from
    // older files working. Text that has the form but does not open gives an empty string, so the
    // stored form is never taken for the password.
    for (const auto& r : rows)
        EXPECT_EQ(RevealPassword(r.stored), r.plain) << r.stored.toStdString();
}

TEST_F(PasswordTest, AnotherUsersSiteFileAsksForThePasswordInsteadOfFailing) {
    // Must be protected before the second key is created, since creating that key makes it the one
    // in use.
    const QString mine = ProtectPassword("secret");
    TemporaryKey other;  // another account: another key
    EXPECT_EQ(RevealPassword(mine), "");
    EXPECT_EQ(RevealPassword(ProtectPassword("theirs")), "theirs");
}

TEST_F(PasswordTest, LooseKeyFilePermissionsAreTightened) {
    ProtectPassword("x");
    ASSERT_EQ(chmod(QFile::encodeName(key.path()).constData(), 0644), 0);
    passwordstore::setKeyPath(key.path());  // forget the loaded key
    // Protecting again loads the key from the loosened file, and that use is what brings its mode
    // back to 0600.
    EXPECT_EQ(RevealPassword(ProtectPassword("y")), "y");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(key.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DriveList, LettersEntriesAndAddressesForEachDialogKind) {
    RemoteDriveTable t = threeDrives();
    // The word "URL" in a description must not make the entry a web entry; the kind has to come
    // from the label in brackets.
    t.descriptionlist[1] = "My URL collection";
    const QStringList local{"A", "C", "D"};
    // Remote letters go on behind the last local letter and do not fill gaps: with A, C and D
    // taken the first remote drive is E, although B is free.
    const DriveList open = BuildDriveList(DialogKind::Open, local, t);
    EXPECT_EQ(open.entries,
              QStringList({"A: [Local Drive]", "C: [Local Drive]", "D: [Local Drive]",
                           "E: (First) [Remote Drive]", "F: (My URL collection) [Remote Drive]",
                           "G: (Third) [Remote Drive]", "H: World Wide Web Site [Remote URL]"}));
    // Runs parallel to the entries and holds the drive's table index as text. It is empty for
    // local drives and the web entry, for which entryDriveIndex gives -1.
    EXPECT_EQ(open.address, QStringList({"", "", "", "0", "1", "2", ""}));
    EXPECT_EQ(entryKind(open.entries[0]), EntryKind::Local);
    EXPECT_EQ(entryKind(open.entries[4]), EntryKind::Remote);
    EXPECT_EQ(entryKind(open.entries[6]), EntryKind::Url);
    EXPECT_EQ(entryDriveIndex(open, 4), 1);
    EXPECT_EQ(entryDriveIndex(open, 6), -1);
    EXPECT_EQ(entryLetters(open.entries[5]), "G");

    const DriveList save = BuildDriveList(DialogKind::Save, local, t);
    // Three local and three remote drives; the web entry is offered for opening but not for
    // saving.
    EXPECT_EQ(save.entries.size(), 6);
    EXPECT_EQ(save.entries.last(), "G: (Third) [Remote Drive]");
    const DriveList upload = BuildDriveList(DialogKind::Upload, local, t);
    EXPECT_EQ(upload.entries,
              QStringList({"E: (First) [Remote Drive]", "F: (My URL collection) [Remote Drive]",
                           "G: (Third) [Remote Drive]"}));
    EXPECT_EQ(upload.address, QStringList({"0", "1", "2"}));

    QStringList all;
    for (char c = 'A'; c <= 'Z'; ++c) all << QString(QChar(c));
    const DriveList full = BuildDriveList(DialogKind::Open, all, t);
    // Behind Z the letters start again doubled. With 26 local drives, entry 26 is AA, and the web
    // entry behind three remote drives is entry 29, DD.
    EXPECT_EQ(full.entries[26], "AA: (First) [Remote Drive]");
    EXPECT_EQ(full.entries[27], "BB: (My URL collection) [Remote Drive]");
    EXPECT_EQ(full.entries[29], "DD: World Wide Web Site [Remote URL]");
    EXPECT_EQ(entryLetters(full.entries[27]), "BB");
    // Gives the same letters from a drive index alone, without building a list; the two ways must
    // agree.
    EXPECT_EQ(remoteDriveLetters(all, 1), "BB");
    EXPECT_EQ(remoteDriveLetters(local, 0), "E");
}

class MappingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        drives = threeDrives();
        EXPECT_TRUE(drives.WriteSiteFile(dir));
        QDir().mkpath(dir.path("cache"));
    }
    QTemporaryDir tmp;
    // Must stay behind the temporary directory, because members are initialised in order of
    // declaration and this one takes its path.
    WorkingDir dir{tmp.path()};
    TemporaryKey key;
    RemoteDriveTable drives;
    QStringList local{"A", "C", "D"};
};

TEST_F(MappingsTest, OpensOnTheLastSiteAndAddNewAppendsADrive) {
    MappingsDialog m(drives, local, dir);
    EXPECT_EQ(m.windowTitle(), "Remote Drive Mappings");
    EXPECT_EQ(m.sitelist->count(), 3);
    EXPECT_EQ(m.sitelist->currentRow(), 2);
    // Opening the dialog also moves the table's current drive to the selected row.
    EXPECT_EQ(drives.current(), 2);
    EXPECT_EQ(m.description->text(), "Third");
    EXPECT_TRUE(m.description->isEnabled());
    EXPECT_EQ(m.password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(m.saveButton->isDefault());

    int changes = 0;
    QObject::connect(&m, &MappingsDialog::driveTableChanged, [&] { ++changes; });
    {
        ScriptedPrompts s;
        // An empty answer counts as giving up: no drive is added and no change is reported.
        s.input("");
        m.addButton->click();
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].text, "Type in the site's FTP address");
        EXPECT_EQ(drives.count(), 3);
        EXPECT_EQ(changes, 0);
    }
    {
        ScriptedPrompts s;
        s.input("four.example");
        m.addButton->click();
    }
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(drives.count(), 4);
    EXPECT_EQ(drives.sitelist[3], "four.example");
    // The new drive is selected at once, so the boxes filled in below belong to it.
    EXPECT_EQ(m.sitelist->currentRow(), 3);
    EXPECT_EQ(m.description->text(), "");

    // Save stores the password protected and writes nothing until Close.
    m.description->setText("Fourth");
    m.username->setText("u4");
    m.password->setText("pw4");
    m.defdir->setText("/four");
    m.saveButton->click();
    EXPECT_EQ(drives.descriptionlist[3], "Fourth");
    EXPECT_NE(drives.passwordlist[3], "pw4");
    EXPECT_EQ(RevealPassword(drives.passwordlist[3]), "pw4");
    EXPECT_FALSE(fileBytes(dir.path("sites.zvn")).contains("four.example"));
    m.closeButton->click();
    const QByteArray written = fileBytes(dir.path("sites.zvn"));
    EXPECT_TRUE(written.contains("four.example\r\nu4\r\n"));
    EXPECT_FALSE(written.contains("pw4"));
}

TEST_F(MappingsTest, DeletingDrive1Of3MovesDrive2UpEverywhere) {
    // Cached listings of the drives that take new letters.
    for (const char* name : {"Epub.cache", "Fpub.cache", "Gpub.cache", "Dx.cache"})
        EXPECT_TRUE(textfiles::writeLines(dir.path(QString("cache\\") + name), {"/pub"}));
    MappingsDialog m(drives, local, dir);
    int changes = 0;
    QObject::connect(&m, &MappingsDialog::driveTableChanged, [&] { ++changes; });
    // The remote drives are E, F and G, and row 1 is F.
    m.sitelist->setCurrentRow(1);
    m.deleteButton->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(drives.sitelist, QStringList({"one.example", "three.example"}));
    EXPECT_EQ(drives.defaultdirlist, QStringList({"/one", "/three"}));
    EXPECT_EQ(m.sitelist->count(), 2);
    // The selection stays on the same row, which now shows the drive that moved up.
    EXPECT_EQ(m.sitelist->currentRow(), 1);
    EXPECT_EQ(m.description->text(), "Third");
    EXPECT_TRUE(QFile::exists(dir.path("cache\\Epub.cache")));
    // F belonged to the deleted drive and G to the one that is now F, so both listings would show
    // the wrong site. E keeps its letter, and D is a local drive.
    EXPECT_FALSE(QFile::exists(dir.path("cache\\Fpub.cache")));
    EXPECT_FALSE(QFile::exists(dir.path("cache\\Gpub.cache")));
    EXPECT_TRUE(QFile::exists(dir.path("cache\\Dx.cache")));

    QTest::keyClick(&m, Qt::Key_Escape);  // the cancel button is Close
    EXPECT_EQ(
        fileBytes(dir.path("sites.zvn")),
        "one.example\r\nu1\r\n\r\n/one\r\nFirst\r\nthree.example\r\nu3\r\n\r\n/three\r\nThird\r\n");
    RemoteDriveTable back;
    ASSERT_TRUE(back.ReadSiteFile(dir));
    const DriveList rebuilt = BuildDriveList(DialogKind::Open, local, back);
    // Index 4 follows three local drives and E. The third drive now has letter F and address 1.
    EXPECT_EQ(rebuilt.entries[4], "F: (Third) [Remote Drive]");
    EXPECT_EQ(rebuilt.address[4], "1");

    // Deleting the rest disables the boxes; Delete and Save with nothing selected do nothing.
    m.sitelist->setCurrentRow(0);
    m.deleteButton->click();
    // Works without selecting again, because the dialog selects a remaining drive after each
    // deletion.
    m.deleteButton->click();
    EXPECT_EQ(drives.count(), 0);
    EXPECT_FALSE(m.description->isEnabled());
    m.deleteButton->click();
    m.saveButton->click();
    // One deletion above and two here; the clicks with nothing selected report no change.
    EXPECT_EQ(changes, 3);
}

TEST_F(MappingsTest, ShowMappingsRunsThroughThePromptsAndReportsChanges) {
    int changes = 0;
    ScriptedPrompts s;
    // The steps are queued first and run when showMappings opens its dialog. The cast relies on
    // that being a MappingsDialog.
    s.dialog([](QDialog& d) {
        auto& m = static_cast<MappingsDialog&>(d);
        m.sitelist->setCurrentRow(0);
        m.deleteButton->click();
        m.closeButton->click();
        return d.result();
    });
    showMappings(nullptr, drives, local, dir, [&] { ++changes; });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(drives.count(), 2);
    EXPECT_TRUE(fileBytes(dir.path("sites.zvn")).startsWith("two.example\r\n"));
}

// Site files written by older versions hold Latin-1 and other bytes that are not UTF-8; the
// program rewrites the file at every exit and after every change of any drive.
class ForeignBytesTest : public MappingsTest {
  protected:
    // Replaces the base fixture's set-up, so the table holds the two drives read from this file
    // instead of the usual three.
    void SetUp() override {
        ASSERT_TRUE(textfiles::writeWhole(dir.path("sites.zvn"), kFile, false));
        ASSERT_TRUE(drives.ReadSiteFile(dir));
    }
    // A legacy plain password, a Latin-1 user and description, a cut UTF-8 letter in the
    // directory; the second drive is all ASCII.
    static constexpr const char* kLatin1Drive =
        "ftp.example\r\nj\xfcrgen\r\np\xe4ss\xdfwort\r\n/pub/\xc3\r\nSite \xe9t\xe9\r\n";
    const QByteArray kFile =
        QByteArray(kLatin1Drive) + "two.example\r\nu2\r\n\r\n/two\r\nSecond\r\n";
};

TEST_F(ForeignBytesTest, UntouchedFieldsKeepTheirBytesThroughEveryRewrite) {
    EXPECT_TRUE(drives.WriteSiteFile(dir));  // what every exit does
    EXPECT_EQ(fileBytes(dir.path("sites.zvn")), kFile);
    // Encoding turns the text back into its raw bytes, which shows that the Latin-1 letters were
    // not lost in decoding.
    EXPECT_EQ(rawtext::encode(RevealPassword(drives.passwordlist[0])), "p\xe4ss\xdfwort");

    // Changing the other drive leaves this one's lines as they were.
    {
        MappingsDialog m(drives, local, dir);
        m.sitelist->setCurrentRow(1);
        m.description->setText("Zweite");
        m.saveButton->click();
        m.closeButton->click();
    }
    QByteArray written = fileBytes(dir.path("sites.zvn"));
    // The old plain password is part of these lines. Saving one drive must not convert the
    // password of another.
    EXPECT_TRUE(written.startsWith(kLatin1Drive)) << written.toPercentEncoding().toStdString();
    EXPECT_TRUE(written.contains("\r\nZweite\r\n"));

    // Saving the drive itself unchanged through the boxes: the password is now stored
    // protected, and reveals the bytes it had.
    {
        MappingsDialog m(drives, local, dir);
        m.sitelist->setCurrentRow(0);
        m.saveButton->click();
        m.closeButton->click();
    }
    written = fileBytes(dir.path("sites.zvn"));
    const QList<QByteArray> lines = written.split('\n');
    // The lines are indexed up to 4 below. Splitting at the line feed leaves the carriage return
    // on each of them.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[1], "j\xfcrgen\r");
    EXPECT_EQ(lines[3], "/pub/\xc3\r");
    EXPECT_EQ(lines[4], "Site \xe9t\xe9\r");
    EXPECT_FALSE(written.contains("p\xe4ss"));
    RemoteDriveTable back;
    ASSERT_TRUE(back.ReadSiteFile(dir));
    // Read through a new table, so the bytes have passed through protection, the file and
    // decoding.
    EXPECT_EQ(rawtext::encode(RevealPassword(back.passwordlist[0])), "p\xe4ss\xdfwort");
}
