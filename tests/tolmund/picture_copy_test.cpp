// Picture copy, the path split it relies on, and the paragraph import's file reading.
#include <complete_page.h>
#include <file.h>
#include <gtest/gtest.h>
#include <interview.h>
#include <picture_copy.h>
#include <picture_page.h>
#include <text_import.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/tolmund_testing.h"

namespace {

// The i / 251 term makes pieces differ from each other. 16384 is a multiple of 256, so with i * 7
// alone every piece would hold the same bytes and a repeated or swapped piece would go unnoticed.
// With it, byte 0 is 0 and byte 16384 is 65.
QByteArray Pattern(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) b[i] = char((i * 7 + i / 251) & 0xff);
    return b;
}

// A file that records the size of every read and write, and can fail a chosen write.
class RecordingFile : public CFile {
  public:
    // reads holds the sizes asked for, not the sizes returned. A refused write is logged as a
    // negative count, so it can't pass for one that reached the file.
    QList<qint64> reads, writes;
    // Counts from 0. The default of -1 never equals a list size, so no write fails unless a test
    // sets this.
    int failWrite = -1;  // the index of the write that fails

    Result<qint64> Read(char* buffer, qint64 count) override {
        Result<qint64> n = CFile::Read(buffer, count);
        reads << count;
        return n;
    }
    Result<void> Write(const char* buffer, qint64 count) override {
        // The size before appending is the index of the current write: with failWrite = 1 the
        // first write goes through and the second is refused before it touches the disk.
        if (writes.size() == failWrite) {
            writes << -count;
            return Failure{61, QStringLiteral("Disk full")};
        }
        writes << count;
        return CFile::Write(buffer, count);
    }
};

class Files : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so every test starts with its own empty directory,
    // which is removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(Files, CopyBinaryFileCopiesEveryByteInPiecesOf16384) {
    struct Row {
        qsizetype size;
        QList<qint64> writes;
    };
    // The sizes sit on the edges of a piece: an empty file causes no write at all, an exact 16384
    // is not followed by an empty write, and 16385 leaves a last piece of one byte.
    const Row rows[] = {{0, {}},
                        {1, {1}},
                        {16384, {16384}},
                        {16385, {16384, 1}},
                        {3 * 16384 + 10, {16384, 16384, 16384, 10}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        const QByteArray data = Pattern(r.size);
        WriteBytes(path("src.gif"), data);
        ASSERT_TRUE(CopyBinaryFile(path("src.gif"), path("dst.gif")));
        EXPECT_EQ(ReadBytes(path("dst.gif")), data);

        // CopyBinaryFile takes only paths, so the piece sizes are observed one level down, by
        // handing CopyFileData files that record the calls.
        RecordingFile in, out;
        ASSERT_TRUE(in.Open(path("src.gif"), CFile::modeRead));
        ASSERT_TRUE(out.Open(path("dst2.gif"), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(CopyFileData(in, out));
        ASSERT_TRUE(out.Close());
        EXPECT_EQ(out.writes, r.writes);
        // A full piece is asked for even near the end: at size 16385 the second read still asks
        // for 16384 though one byte is left.
        for (qint64 asked : in.reads) EXPECT_EQ(asked, 16384);
        EXPECT_EQ(ReadBytes(path("dst2.gif")), data);
    }
}

TEST_F(Files, CopyBinaryFileEmptiesAnExistingDestination) {
    // The old content is longer than the new six bytes, so a destination that was not emptied
    // would show a tail of 'o'.
    WriteBytes(path("dst.gif"), QByteArray(50000, 'o'));
    WriteBytes(path("src.gif"), "GIF89a");
    ASSERT_TRUE(CopyBinaryFile(path("src.gif"), path("dst.gif")));
    EXPECT_EQ(ReadBytes(path("dst.gif")), "GIF89a");
}

TEST_F(Files, CopyBinaryFileFailures) {
    WriteBytes(path("src.gif"), "GIF89a");
    // This case has to come first: the check after it needs a dst.gif that no earlier call could
    // have created.
    EXPECT_FALSE(CopyBinaryFile(path("missing.gif"), path("dst.gif")));
    EXPECT_FALSE(QFile::exists(path("dst.gif"))) << "nothing is created for a missing source";
    EXPECT_FALSE(CopyBinaryFile(path("src.gif"), path("no/dir/dst.gif")));
    // A directory is refused both as the source and, in the next call, as the destination.
    EXPECT_FALSE(CopyBinaryFile(dir.path(), path("dst.gif")));
    EXPECT_FALSE(CopyBinaryFile(path("src.gif"), dir.path()));
}

TEST_F(Files, FailedWriteKeepsWhatWasWritten) {
    const QByteArray data = Pattern(40000);
    WriteBytes(path("src.gif"), data);
    RecordingFile in, out;
    ASSERT_TRUE(in.Open(path("src.gif"), CFile::modeRead));
    ASSERT_TRUE(out.Open(path("dst.gif"), CFile::modeCreate | CFile::modeWrite));
    // 40000 bytes go out as 16384, 16384 and 7232. Refusing index 1 leaves just the first piece in
    // the file.
    out.failWrite = 1;
    const Result<void> copied = CopyFileData(in, out);
    ASSERT_FALSE(copied);
    // The number made up in RecordingFile::Write must come through CopyFileData unchanged.
    EXPECT_EQ(copied.failure().number, 61);
    out.Abort();
    EXPECT_EQ(ReadBytes(path("dst.gif")), data.left(16384));
}

TEST_F(Files, CopyingAFileOntoItselfLeavesItWhole) {
    const QByteArray data = Pattern(20000);
    WriteBytes(path("me.gif"), data);
    // The directory must exist, because POSIX systems resolve "sub/.." through the real entry.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The two spellings name one file, so comparing the strings would not reveal it. Emptying the
    // destination on opening would destroy the source before it was read.
    ASSERT_TRUE(CopyBinaryFile(path("me.gif"), path("sub/../me.gif")));
    EXPECT_EQ(ReadBytes(path("me.gif")), data);
}

TEST_F(Files, ReadTextFileTakesAtMost32768BytesUpToTheFirstZero) {
    struct Row {
        const char* name;
        QByteArray content;
        QByteArray expected;
    };
    // The 'z' is at index 32767, the last byte inside the limit, so a cut one byte too early or
    // too late changes the result.
    const QByteArray big = QByteArray(40000, 'a').replace(32767, 1, "z");
    // Contents with a zero byte are given an explicit length, since QByteArray built from a bare
    // literal stops at the first zero.
    const Row rows[] = {
        {"40000 bytes", big, big.left(32768)},
        {"exactly 32768", QByteArray(32768, 'b'), QByteArray(32768, 'b')},
        {"zero byte inside", QByteArray("line one\r\nli\0ne two", 19), "line one\r\nli"},
        {"zero byte first", QByteArray("\0abc", 4), ""},
        {"zero after the limit", QByteArray(32768, 'c') + QByteArray(1, '\0') + "d",
         QByteArray(32768, 'c')},
        {"line ends kept", "a\nb\rc\r\nd", "a\nb\rc\r\nd"},
        {"latin-1 bytes kept", "caf\xe9", "caf\xe9"},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteBytes(path("text.txt"), r.content);
        EXPECT_EQ(ReadTextFile(path("text.txt")), r.expected);
    }
    // A missing file, a directory and an empty name all give an empty result, the same as an empty
    // file does.
    EXPECT_TRUE(ReadTextFile(path("missing.txt")).isEmpty());
    EXPECT_TRUE(ReadTextFile(dir.path()).isEmpty());
    EXPECT_TRUE(ReadTextFile(QString()).isEmpty());
}

TEST(PathSplit, DriveDirectoryNameAndExtension) {
    struct Row {
        const char* path;
        bool dos;
        const char *drive, *dir, *fname, *ext;
    };
    // The drive keeps its colon, the directory its trailing separator and the extension its dot,
    // so joining the four parts gives the path back. Only the last dot of the name counts, and a
    // dot in a directory doesn't. In the POSIX style backslash and colon are ordinary characters.
    const Row rows[] = {
        {"C:\\Pics\\Me.GIF", true, "C:", "\\Pics\\", "Me", ".GIF"},
        {"c:/web/home.htm", true, "c:", "/web/", "home", ".htm"},
        {"home.htm", true, "", "", "home", ".htm"},
        {"C:me.gif", true, "C:", "", "me", ".gif"},
        {"\\a.b\\noext", true, "", "\\a.b\\", "noext", ""},
        {"", true, "", "", "", ""},
        {"/home/u/Pics/Me.GIF", false, "", "/home/u/Pics/", "Me", ".GIF"},
        {"C:\\Pics\\Me.GIF", false, "", "", "C:\\Pics\\Me", ".GIF"},
        {"pics/me.tar.gz", false, "", "pics/", "me.tar", ".gz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const PathParts p =
            SplitPath(QString::fromLatin1(r.path), r.dos ? PathStyle::Dos() : PathStyle::Posix());
        EXPECT_EQ(p.drive, r.drive);
        EXPECT_EQ(p.dir, r.dir);
        EXPECT_EQ(p.fname, r.fname);
        EXPECT_EQ(p.ext, r.ext);
    }
}

const char* const kCopyQuestion =
    "Some WEB viewers can't resolve DOS pathnames properly. Is it ok to make a copy of the image "
    "file you selected and place it in the same directory as your WEB page?";

class PreparePicture : public Files {
  protected:
    void SetUp() override {
        QDir d(dir.path());
        d.mkdir(QStringLiteral("Art"));
        d.mkdir(QStringLiteral("Web"));
        WriteBytes(path("Art/me.gif"), Pattern(20000));
        // Fixes the style so the results don't hang on the one CInterview starts with.
        // DosNamesIgnoreCase replaces it.
        iv.m_pathStyle = PathStyle::Posix();
    }
    // Sets what the user would have entered. It leaves m_strImageLocation alone, which
    // PreparePicture fills in.
    void Picture(const QString& image, const QString& page) {
        iv.m_pPicture->m_bIncludePicture = true;
        iv.m_pPicture->m_strImage = image;
        iv.m_pComplete->m_strFileName = page;
    }
    CInterview iv;
};

TEST_F(PreparePicture, NothingWithoutThePictureBox) {
    ScriptedPrompts script;
    Picture(path("Art/me.gif"), path("Web/home.htm"));
    iv.m_pPicture->m_bIncludePicture = false;
    iv.PreparePicture();
    // The full path stays, where a prepared picture would be cut to its bare name.
    EXPECT_EQ(iv.m_pPicture->m_strImage, path("Art/me.gif"));
    EXPECT_FALSE(QFile::exists(path("Web/me.gif")));
}

TEST_F(PreparePicture, BesideThePageNoQuestion) {
    ScriptedPrompts script;
    Picture(path("Art/me.gif"), path("Art/home.htm"));
    iv.PreparePicture();
    EXPECT_TRUE(iv.m_pPicture->m_bIncludePicture);
    EXPECT_EQ(iv.m_pPicture->m_strImage, "me.gif");
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, path("Art/me.gif"));
}

TEST_F(PreparePicture, DosNamesIgnoreCase) {
    iv.m_pathStyle = PathStyle::Dos();
    ScriptedPrompts script;
    // The directories differ only in case, which counts as the same place in the DOS style. The
    // test creates no such picture, so this path succeeds without one.
    Picture("C:\\Pics\\Me.GIF", "c:\\pics\\home.htm");
    iv.PreparePicture();
    EXPECT_EQ(iv.m_pPicture->m_strImage, "Me.GIF");
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, "C:\\Pics\\Me.GIF");
}

TEST_F(PreparePicture, CaseSensitiveNamesKeepTheirCase) {
    // On a file system that tells cases apart, Art and art are different directories, and the
    // copy goes to the page's directory as it is spelled.
    ScriptedPrompts script;
    script.message(prompts::Answer::Yes);
    Picture(path("Art/me.gif"), path("Web/home.htm"));
    iv.PreparePicture();
    ASSERT_EQ(script.messages(), QStringList{kCopyQuestion});
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, path("Web/me.gif"));
}

TEST_F(PreparePicture, OtherDirectoryYesCopies) {
    ScriptedPrompts script;
    script.message(prompts::Answer::Yes);
    Picture(path("Art/me.gif"), path("Web/home.htm"));
    iv.PreparePicture();
    // Stops the test here if nothing was shown, before shown()[0] indexes an empty list.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, kCopyQuestion);
    EXPECT_EQ(script.shown()[0].title, "Create Copy of Image File");
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Question);
    EXPECT_EQ(script.shown()[0].buttons, prompts::Buttons::YesNo);
    EXPECT_TRUE(iv.m_pPicture->m_bIncludePicture);
    EXPECT_EQ(iv.m_pPicture->m_strImage, "me.gif");
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, path("Web/me.gif"));
    // 20000 bytes need two pieces, so this also covers a copy that goes round the loop more than
    // once.
    EXPECT_EQ(ReadBytes(path("Web/me.gif")), Pattern(20000));
}

TEST_F(PreparePicture, OtherDirectoryNoLeavesThePictureOut) {
    ScriptedPrompts script;
    script.message(prompts::Answer::No);
    Picture(path("Art/me.gif"), path("Web/home.htm"));
    iv.PreparePicture();
    EXPECT_FALSE(iv.m_pPicture->m_bIncludePicture);
    EXPECT_FALSE(QFile::exists(path("Web/me.gif")));
}

TEST_F(PreparePicture, MissingPictureYesLeavesItOutSilently) {
    ScriptedPrompts script;
    script.message(prompts::Answer::Yes);
    Picture(path("Art/gone.gif"), path("Web/home.htm"));
    iv.PreparePicture();
    // The question comes before the missing file is noticed. The count of one shows that the
    // failed copy adds no message of its own and only clears the flag.
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(iv.m_pPicture->m_bIncludePicture);
    EXPECT_FALSE(QFile::exists(path("Web/gone.gif")));
}

TEST_F(PreparePicture, PageWithoutDirectoryGetsTheCopyBesideIt) {
    InDirectory cwd(path("Web"));
    ScriptedPrompts script;
    script.message(prompts::Answer::Yes);
    Picture(path("Art/me.gif"), "home.htm");
    iv.PreparePicture();
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(iv.m_pPicture->m_strImage, "me.gif");
    // The page has no directory part, so the copy's location is relative too and depends on the
    // current directory, here Web.
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, "me.gif");
    EXPECT_EQ(ReadBytes(path("Web/me.gif")), Pattern(20000));
}

TEST_F(PreparePicture, EmptyLocationAndPageWithoutDirectory) {
    ScriptedPrompts script;
    // Both directory parts are empty and therefore equal, so no question is asked and the picture
    // stays included.
    Picture(QString(), "home.htm");
    iv.PreparePicture();
    EXPECT_TRUE(iv.m_pPicture->m_bIncludePicture);
    EXPECT_EQ(iv.m_pPicture->m_strImage, "");
    EXPECT_EQ(iv.m_pPicture->m_strImageLocation, "");
}

TEST_F(PreparePicture, RunsAgainFromWhereThePictureLies) {
    // The first run left the bare name; a second Done (after a failed write) with another page
    // directory copies from where the picture was placed, not from the current directory.
    InDirectory cwd(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Other"));
    {
        ScriptedPrompts script;
        script.message(prompts::Answer::Yes);
        Picture(path("Art/me.gif"), path("Web/home.htm"));
        iv.PreparePicture();
        ASSERT_EQ(iv.m_pPicture->m_strImage, "me.gif");
    }
    {
        ScriptedPrompts script;
        script.message(prompts::Answer::Yes);
        // Only the page changes. Calling Picture() again would put the full path back and hide
        // what the first run left behind.
        iv.m_pComplete->m_strFileName = path("Other/home.htm");
        iv.PreparePicture();
        EXPECT_TRUE(iv.m_pPicture->m_bIncludePicture);
        EXPECT_EQ(iv.m_pPicture->m_strImage, "me.gif");
        EXPECT_EQ(iv.m_pPicture->m_strImageLocation, path("Other/me.gif"));
        EXPECT_EQ(ReadBytes(path("Other/me.gif")), Pattern(20000));
    }
    {
        // The same page directory again: no question.
        ScriptedPrompts script;
        // The picture's location and the page are now both in Other. Judging by the bare "me.gif"
        // would give an empty directory, which differs, and would bring up the question.
        iv.PreparePicture();
        EXPECT_EQ(iv.m_pPicture->m_strImageLocation, path("Other/me.gif"));
    }
}

}  // namespace
