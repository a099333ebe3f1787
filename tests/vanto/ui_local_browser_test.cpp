// The local part of the Open dialog on its own, over a temporary folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "local_browser.h"
#include "text_files.h"

namespace {

// The tests here drive a LocalBrowser directly, without the dialog around it. Folder builds a
// fresh tree on disk, the browser is pointed at it, and texts turns a list widget into its row
// strings so that one expectation covers both content and order. Input reaches the browser through
// its own methods, signals emitted on its child widgets, or a key press; the result is read back
// from its lists, its directory and its chosen file.
QStringList texts(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// The QTemporaryDir member deletes the tree with the object, so each test declares its Folder
// before the browser; the browser is then destroyed first and does not outlast the files it lists.
struct Folder {
    QTemporaryDir tmp;
    Folder() {
        for (const char* f :
             {"index.htm", "Page.HTML", "notes.txt", "README", ".hidden.htm", "sub/inner.htm"}) {
            // The parent is created before the write because sub/ does not exist yet when
            // sub/inner.htm is reached. For the other names the parent is the temporary folder
            // itself, and mkpath accepts an existing folder.
            QDir(tmp.path()).mkpath(QFileInfo(tmp.filePath(f)).path());
            EXPECT_TRUE(textfiles::writeWhole(tmp.filePath(f), "x", false));
        }
        QDir(tmp.path()).mkpath("Assets");
        QDir(tmp.path()).mkpath(".git");
    }
    QString path() const { return QDir(tmp.path()).absolutePath(); }
};

}  // namespace

TEST(LocalBrowser, ListsAFoldersDirectoriesAndTheFilesOfThePattern) {
    Folder folder;
    LocalBrowser b;
    b.setDirectory(folder.path());
    EXPECT_EQ(texts(b.directoryList()), QStringList({"..", ".git", "Assets", "sub"}));
    struct Case {
        const char* why;
        const char* pattern;
        QStringList files;
    };
    // The expected order ignores case: notes.txt comes before Page.HTML and README, which a plain
    // byte comparison would put first.
    const Case cases[] = {
        {"every file, also one without an extension",
         "*.*",
         {".hidden.htm", "index.htm", "notes.txt", "Page.HTML", "README"}},
        {"the extension and what follows it, in any case",
         "*.htm*",
         {".hidden.htm", "index.htm", "Page.HTML"}},
        {"one extension", "*.txt", {"notes.txt"}},
        {"nothing matches", "*.sys", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QComboBox* patterns = b.patternList();
        const int at = patterns->findText(c.pattern);
        ASSERT_GE(at, 0);
        patterns->setCurrentIndex(at);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
        // sends it by hand.
        emit patterns->activated(at);
        EXPECT_EQ(texts(b.fileList()), c.files);
    }
}

TEST(LocalBrowser, WalksInAndOutAndGivesTheChosenFilesPath) {
    Folder folder;
    LocalBrowser b;
    QSignalSpy moved(&b, &LocalBrowser::directoryChanged);
    b.setDirectory(folder.path());
    EXPECT_EQ(b.chosenFile(), "");  // nothing selected

    b.enterDirectory("sub");
    EXPECT_EQ(b.directory(), folder.path() + "/sub");
    EXPECT_EQ(texts(b.directoryList()), QStringList{".."});
    b.fileList()->setCurrentRow(0);
    EXPECT_EQ(b.chosenFile(), QDir::toNativeSeparators(folder.path() + "/sub/inner.htm"));

    b.enterDirectory("missing");  // gone meanwhile: stays where it is
    EXPECT_EQ(b.directory(), folder.path() + "/sub");
    b.enterDirectory("..");
    EXPECT_EQ(b.directory(), folder.path());
    // The three moves are the first setDirectory, the step into sub and the step back out. The
    // refused "missing" adds none, so a signal means that the directory really changed.
    EXPECT_EQ(moved.count(), 3);

    // A root has no way up; a letter without a root lists nothing.
    b.setDirectory(QDir::rootPath());
    EXPECT_FALSE(texts(b.directoryList()).contains(".."));
    b.setDirectory(QString());
    EXPECT_EQ(b.directoryList()->count(), 0);
    EXPECT_EQ(b.fileList()->count(), 0);
    EXPECT_EQ(b.chosenFile(), "");
}

TEST(LocalBrowser, DoubleClickAndEnterActOnTheirRows) {
    Folder folder;
    LocalBrowser b;
    b.show();
    b.setDirectory(folder.path());
    QSignalSpy activated(&b, &LocalBrowser::fileActivated);
    emit b.fileList()->itemDoubleClicked(b.fileList()->item(1));
    EXPECT_EQ(activated.count(), 1);

    QListWidget* dirs = b.directoryList();
    dirs->setFocus();
    // The row is looked up by name, so the test does not depend on where sub is sorted.
    dirs->setCurrentRow(int(texts(dirs).indexOf("sub")));
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(b.directory(), folder.path() + "/sub");
    // Entering sub has refilled the list, so row 0 is now its way back up.
    emit dirs->itemDoubleClicked(dirs->item(0));  // ".."
    EXPECT_EQ(b.directory(), folder.path());
}

TEST(LocalBrowser, TheSliderSharesTheHeightBetweenTheLists) {
    LocalBrowser b;
    QSlider* s = b.slider();
    EXPECT_EQ(s->value(), 4);
    // The starting values lie beyond what is expected, so the first pass has something to compare
    // with. After that each position must give the directory list strictly more height, and the
    // file list strictly less, than the one before.
    int dirs = 0, files = 1 << 30;
    for (int position = 2; position <= 6; ++position) {
        SCOPED_TRACE(position);
        s->setValue(position);
        EXPECT_GT(b.directoryList()->minimumHeight(), dirs);
        EXPECT_LT(b.fileList()->minimumHeight(), files);
        dirs = b.directoryList()->minimumHeight();
        files = b.fileList()->minimumHeight();
    }
    const auto [least, most] = LocalBrowser::paneHeights(6);
    EXPECT_EQ(least, 1380);
    EXPECT_EQ(most, 840);
}
