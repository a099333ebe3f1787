#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "edit_box.h"

namespace {
QString writeTemp(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// Every byte value, line ends of each kind and a UTF-8 letter cut in two.
QByteArray awkward(qsizetype size) {
    QByteArray out;
    out.reserve(size + 300);
    for (int i = 0; out.size() < size; ++i) {
        out += char(i % 256);
        if (i % 97 == 0) out += "\r\n";
        if (i % 89 == 0) out += "\xc3";
    }
    return out;
}
}  // namespace

TEST(EditBoxLoad, FilesComeInByteForByte) {
    QTemporaryDir dir;
    // Below the loader size, just above it, and over several pieces of the streamed read.
    for (qsizetype size :
         {qsizetype(0), qsizetype(1000), EditBox::kLoaderThreshold + 1, qsizetype(9 << 20) + 7}) {
        const QByteArray text = awkward(size);
        const QString path = writeTemp(dir, "doc.htm", text);
        EditBox box;
        box.show();
        const Result<void> loaded = box.loadFile(path);
        ASSERT_TRUE(loaded) << loaded.failure().description.toStdString();
        EXPECT_EQ(box.byteLength(), text.size()) << size;
        EXPECT_TRUE(box.bytesView() == text) << size;
        EXPECT_EQ(box.caretPos(), 0);
        box.setFocus();
        QTest::keyClicks(&box, "z");
        box.undo();
        EXPECT_TRUE(box.bytesView() == text) << "nothing before the load to undo, " << size;
    }
}

TEST(EditBoxLoad, AFailedReadLeavesTheBoxAsItWas) {
    QTemporaryDir dir;
    EditBox box;
    box.setBytes("kept");
    for (const QString& path : {dir.filePath("missing.htm"), dir.path()}) {
        const Result<void> loaded = box.loadFile(path);
        ASSERT_FALSE(loaded) << path.toStdString();
        EXPECT_NE(loaded.failure().number, 0) << path.toStdString();
    }
    EXPECT_EQ(box.bytes(), QByteArray("kept"));
    EXPECT_FALSE(EditBox::readFile(dir.filePath("missing.htm"), 0).ok());
}

TEST(EditBoxLoad, LineEndsOfAStreamedFile) {
    QTemporaryDir dir;
    // The CR of a CR LF ends one piece of the read and its LF starts the next.
    QByteArray lfOnly = QByteArray(63, 'a').append('\n').repeated(1 << 16);
    QByteArray split = lfOnly;
    split[(4 << 20) - 1] = '\r';
    lfOnly += "\nb\n";
    split += "\nb\n";
    for (const auto& [text, enter] :
         {std::pair{lfOnly, QByteArray("\n")}, std::pair{split, QByteArray("\r\n")}}) {
        EditBox box;
        box.show();
        ASSERT_TRUE(box.loadFile(writeTemp(dir, "lines.htm", text)));
        box.setFocus();
        box.setCaretPos(box.byteLength());
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.bytesAt(text.size(), 10), enter);
    }
}

TEST(EditBoxLoad, StyleMemoryOnlyWhereAsked) {
    QTemporaryDir dir;
    const QByteArray text = awkward(EditBox::kLoaderThreshold * 2);
    const QString path = writeTemp(dir, "doc.htm", text);
    EditBox box;
    box.show();
    // By default no text keeps a style byte per text byte, small or large, set or loaded.
    box.setBytes("small");
    EXPECT_FALSE(box.hasStyleMemory());
    ASSERT_TRUE(box.loadFile(path));
    EXPECT_FALSE(box.hasStyleMemory());
    box.setStyleMemoryLimit(text.size());
    ASSERT_TRUE(box.loadFile(path));
    EXPECT_TRUE(box.hasStyleMemory());
    box.setBytes("small");
    EXPECT_TRUE(box.hasStyleMemory());
    box.setStyleMemoryLimit(text.size() - 1);
    ASSERT_TRUE(box.loadFile(path));
    EXPECT_FALSE(box.hasStyleMemory());

    // Switching keeps text, selection and read-only state.
    box.setReadOnly(true);
    box.selectBytes(10, 5);
    box.setStyleMemory(true);
    EXPECT_TRUE(box.hasStyleMemory());
    EXPECT_TRUE(box.bytesView() == text);
    EXPECT_EQ(box.selectionStart(), 10);
    EXPECT_EQ(box.selectionLength(), 5);
    EXPECT_TRUE(box.isReadOnly());
    box.setStyleMemory(false);
    EXPECT_FALSE(box.hasStyleMemory());
    EXPECT_TRUE(box.bytesView() == text);
}

TEST(EditBoxLoad, LongLinesAreWindowedWhereverTheyAre) {
    constexpr qint64 L = EditBox::kLongLine;
    const QByteArray shortLines = QByteArray("<p>a short line</p>\r\n").repeated((5 << 20) / 20);
    const QByteArray longLine = QByteArray("<b>x</b> ").repeated(L / 9 + 100);
    const struct Case {
        const char* name;
        QByteArray text;
        qint64 hiddenAt;  // a place far in a long line, or -1 when none is long
    } cases[] = {
        {"a minified page", longLine + "\r\n" + shortLines, L},
        // Past the first piece the file is read in: found once the whole text is in.
        {"a long line after megabytes of short ones", shortLines + longLine, shortLines.size() + L},
        {"lines ended by CR alone", QByteArray(1000, 'a').append('\r').repeated(1000), -1},
        {"short lines only", shortLines, -1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeTemp(dir, "doc.htm", c.text);
        EditBox box;
        box.show();
        box.setReadOnly(true);
        ASSERT_TRUE(box.loadFile(path));
        EXPECT_TRUE(box.bytesView() == c.text);
        EXPECT_TRUE(box.isReadOnly());
        EXPECT_EQ(box.hasStyleMemory(), c.hiddenAt >= 0);
        if (c.hiddenAt >= 0)
            EXPECT_EQ(box.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                        static_cast<unsigned long>(c.hiddenAt)) &
                          0xff,
                      EditBox::kHiddenStyle);
    }
}

TEST(EditBoxLoad, FirstEditsFitTheLoadedBuffer) {
    // A buffer sized to the text alone is copied whole at the first insertion that does not fit:
    // the text would move to a new buffer.
    QTemporaryDir dir;
    const QByteArray text = QByteArray("<p>line of a page</p>\r\n").repeated(200000);
    const QString path = writeTemp(dir, "doc.htm", text);
    for (const char* how : {"loaded", "built", "replaced"}) {
        SCOPED_TRACE(how);
        EditBox box;
        box.show();
        if (how == std::string("loaded")) {
            ASSERT_TRUE(box.loadFile(path));
        } else if (how == std::string("built")) {
            EditBox::TextBuilder b(text.size(), false);
            ASSERT_TRUE(b.append(text));
            auto built = b.finish();
            ASSERT_TRUE(built.has_value());
            box.setLoaded(std::move(*built));
        } else {
            box.setBytes("x");
            auto replaced = EditBox::replacedText(text, "line", "line", false);
            ASSERT_TRUE(replaced.has_value());
            box.replaceAllAsEdit(std::move(*replaced));
        }
        auto start = [&] { return box.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER); };
        const long before = start();
        box.setFocus();
        box.setCaretPos(text.size() / 2);
        QTest::keyClicks(&box, "abcdefgh");
        EXPECT_EQ(start(), before);
        QByteArray typed = text;
        typed.insert(text.size() / 2, "abcdefgh");
        EXPECT_TRUE(box.bytesView() == typed);
        box.undo();  // the typing is one step
        EXPECT_TRUE(box.bytesView() == text);
    }
}
