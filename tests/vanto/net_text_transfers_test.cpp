// Text transfers through a server that converts line ends badly (pure-ftpd sends a CR LF page
// in ASCII as CR CR LF, and stores an ASCII upload with LF), in a drive's two modes; and the
// choice in Remote Drive Mappings, kept beside the site file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "child_form.h"
#include "document_dialogs.h"
#include "document_save.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "mappings_dialog.h"
#include "net_common.h"
#include "open_dialog.h"
#include "password_store.h"
#include "remote_browser.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "remote_open.h"
#include "support/drives_testing.h"
#include "support/net_prompts.h"
#include "support/pure_ftpd.h"
#include "support/vanto_fixture.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "transfers.h"
#include "working_dir.h"

namespace {

// Checks text transfers against a server whose ASCII conversion alters line ends, with the drive
// first in ASCII mode and then in exact bytes. The fixture lists the server in a drive table, sets
// the mode from the test parameter and hands the table to the transfer object before a download or
// save starts. The other tests take the repair on a plain file, the choice in the mappings dialog
// with its way to disk and back, and the path from the open action to the status bar.
struct Mode {
    const char* name;
    bool exact;
    QByteArray stored;  // what a save of "x\r\ny" leaves on the server
};

class TextThroughPureFtpd : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        t.setStallTimeout(10000);
        drives.append(server.address(), "user", QString(), "/", "pure");
        // The drive was appended to an empty table, so it has index 0.
        drives.setExactText(0, GetParam().exact);
        t.setDriveTable(&drives);
    }
    PureFtpd server;
    QTemporaryDir tmp;
    // Members are built in the order of declaration, so tmp has to stay above t, whose initializer
    // reads its path.
    Transfers t{WorkingDir(tmp.path())};
    RemoteDriveTable drives;
    AcceptingPrompts prompts;
};

TEST_P(TextThroughPureFtpd, APageOpensWithItsLineEndsAndIsSavedWithThem) {
    const Mode m = GetParam();
    server.put("pub/page.htm", "<p>\r\none\r\n</p>\r\n");
    bool repaired = false;
    RemoteOpenEvents events;
    events.lineEndsRepaired = [&] { repaired = true; };
    // A false result means that no error came back. Anything else stops the test here, before the
    // transfer file is read.
    ASSERT_FALSE(
        DownloadRemoteText(t, {server.address(), "user", "secret", "/pub", "page.htm"}, events));
    EXPECT_EQ(textfiles::readWhole(t.workingDir().transferFile()).value_or("<none>"),
              "<p>\r\none\r\n</p>\r\n");
    EXPECT_EQ(repaired, !m.exact);  // exact bytes need no repair

    // The text saved has no line end after y, yet both expected results have one: the save
    // completes the last line. "x\r\ny" arrives as "x\ny\n" in ASCII and as "x\r\ny\r\n" in exact
    // bytes.
    const RemoteSaveResult r =
        SaveRemoteDocument(t, {server.address(), "user", "secret", "/pub", "page.htm"}, "x\r\ny");
    ASSERT_TRUE(r.ok()) << r.error->description.toStdString();
    EXPECT_EQ(server.get("pub/page.htm"), m.stored);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextThroughPureFtpd,
                         ::testing::Values(Mode{"Ascii", false, "x\ny\n"},
                                           Mode{"ExactBytes", true, "x\r\ny\r\n"}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             // Names the two runs Ascii and ExactBytes in the test report instead
                             // of 0 and 1.
                             return std::string(info.param.name);
                         });

TEST(LineEndRepair, OnlyATextWhoseEveryLineEndIsDoubledIsRepaired) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("t");
    // A file is rewritten when it has at least one LF and CR CR stands before each LF. A last line
    // without a line end does not prevent it ("a\r\r\nb"), a single plain CR LF does, and CRs with
    // no LF after them are left alone.
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"a\r\r\nb\r\r\n", "a\r\nb\r\n"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\r\r\nb\r\n", "a\r\r\nb\r\n"},  // one plain line end: the CR is the page's
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"no line end\r\r", "no line end\r\r"},
        {"\n", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // With false as the last argument the bytes are written as given, so the cases without a
        // final line end reach the repair unchanged.
        ASSERT_TRUE(textfiles::writeWhole(file, c.in, false));
        // The return value has to tell whether the file was changed, so the expected value is
        // derived from the two columns.
        EXPECT_EQ(Transfers::repairDoubledLineEnds(file), c.in != c.out);
        EXPECT_EQ(textfiles::readWhole(file).value_or("<none>"), c.out);
    }
}

TEST(TextTransferChoice, IsSavedPerDriveBesideTheSiteFileAndSftpIsAlwaysExact) {
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    RemoteDriveTable drives;
    drives.append("ftp.example.com", "u", {}, {}, "one");
    drives.append("sftp://files.example.com", "u", {}, {}, "two");
    drives.append("other.example.com", "u", {}, {}, "three");
    {
        // The dialog lives in this inner block, so it is gone before the saved files are read
        // back.
        ScriptedPrompts script;
        MappingsDialog m(drives, {"C"}, dir);
        QComboBox* mode = m.findChild<QComboBox*>("texttransfers");
        ASSERT_NE(mode, nullptr);
        // The SFTP row comes first, so that moving to row 0 also shows that the box is enabled
        // again and its text goes back to ASCII.
        m.sitelist->setCurrentRow(1);
        EXPECT_FALSE(mode->isEnabled());
        EXPECT_EQ(mode->currentText(), "exact bytes");
        m.sitelist->setCurrentRow(0);
        EXPECT_TRUE(mode->isEnabled());
        EXPECT_EQ(mode->currentText(), "ASCII");
        // Index 1 is "exact bytes", as the table read back below confirms for this drive.
        mode->setCurrentIndex(1);
        m.save();
        m.closeDialog();
    }
    // sites.zvn keeps its five lines per drive.
    EXPECT_EQ(textfiles::readLines(dir.path("sites.zvn")).value_or(QList<QByteArray>()).size(), 15);
    // A fresh table has no modes of its own, so what it answers after the read came from the disk.
    RemoteDriveTable again;
    ASSERT_TRUE(again.ReadSiteFile(dir));
    EXPECT_TRUE(again.exactText("ftp.example.com"));
    EXPECT_TRUE(again.exactText("sftp://files.example.com"));
    EXPECT_FALSE(again.exactText("other.example.com"));
    // A table from before the choice existed: every FTP drive is ASCII.
    QFile::remove(RemoteDriveTable::textModesPath(RemoteDriveTable::siteFilePath(dir)));
    // The same table is read again while it still holds exact bytes for the first drive. The read
    // has to reset that mode and not just leave it when the file of modes is absent.
    ASSERT_TRUE(again.ReadSiteFile(dir));
    EXPECT_FALSE(again.exactText("ftp.example.com"));
}

TEST(TextThroughTheOpenDialog, APageOpensWithCrLfAndTheStatusBarSaysWhy) {
    TemporaryKey key;
    PureFtpd server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    server.put("pub/page.htm", "<p>\r\none\r\n</p>\r\n");
    VantoFixture app;
    MainWindow& w = *app.w;
    w.session().setLocalDrives(QStringList{"C"});
    w.session().driveTable().append(server.address(), "user", ProtectPassword("secret"), "",
                                    "pure");
    // Adds the dialogs object only when the window has none, so that there are never two from this
    // test.
    if (!w.findChild<DocumentDialogs*>()) new DocumentDialogs(w.session(), w.actions());
    ScriptedPrompts script;
    // The handler has to be registered before the action is triggered, since it runs while the
    // dialog is shown inside trigger().
    script.dialog([&](QDialog& d) {
        OpenDocumentDialog& o = static_cast<OpenDocumentDialog&>(d);
        o.browser()->nocache->setChecked(true);
        o.browser()->drive->setCurrentIndex(1);
        // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test
        // emits it by hand. Index 1 is the remote drive, after the local C at 0.
        emit o.browser()->drive->activated(1);
        o.browser()->remotepath->setText("/pub");
        o.refresh()->click();
        const int file = o.browser()->ftplist->findRow("page.htm");
        EXPECT_GE(file, 0);
        o.browser()->ftplist->setCurrentRow(file);
        o.okButton()->click();
        return d.result();
    });
    w.actions().open->trigger();
    const auto windows = w.documents().windows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->textbox->bytes(), "<p>\r\none\r\n</p>\r\n");
    EXPECT_EQ(windows[0]->statusBar()->currentMessage(),
              "The server sent every line end as CR CR LF; the page was read with CR LF.");
}

}  // namespace
