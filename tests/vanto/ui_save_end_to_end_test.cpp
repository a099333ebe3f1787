// The whole editing cycle against the FTP save peer: open a remote page through the open
// dialog, change it with an overlay from the popup menu, save it back; and a page that carries
// its overlay, expanded on every save and shown as its source when opened again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "apply_overlay.h"
#include "document_dialogs.h"
#include "open_dialog.h"
#include "overlay_files.h"
#include "overlay_menus.h"
#include "raw_text.h"
#include "remote_name_list.h"
#include "support/savedlg_fixture.h"

namespace {

QByteArray markup(qsizetype n, const QByteArray& type) {
    return "<VANTO LENGTH=\"" + QByteArray::number(n) + "\" TYPE=\"" + type + "\"></VANTO>";
}

class EditingCycle : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fx.peer.server->started()) << fx.peer.server->errors().toStdString();
        MainWindow& w = fx.w();
        dialogs = w.findChild<DocumentDialogs*>();
        if (!dialogs) dialogs = new DocumentDialogs(w.session(), w.actions());
        // One popup overlay that wraps the selection.
        const WorkingDir& dir = w.workingDir();
        ASSERT_TRUE(overlayfiles::writeGroups(dir, {{"Pages", "0111GR"}}));
        ASSERT_TRUE(overlayfiles::writeGroupFile(dir, "0111GR", {{"Bold", "1001"}}));
        ASSERT_TRUE(overlayfiles::writeOverlay(dir, "1001", "<b>$T$</b>"));
        ASSERT_TRUE(textfiles::writeLines(dir.path("popupgrp.zvn"), {"0111GR"}));
        w.session().overlayMenus().fillPopup(dir);
        ASSERT_EQ(w.popupMenu()->actions().size(), 2);
    }

    // Opens name from /pub of drive E through File Open; the new window. The cache of /pub
    // was written before the saves, so a page saved since is listed only from the server.
    ChildForm* openFromE(const QString& name, bool noCache = false) {
        const int before = int(fx.w().documents().windows().size());
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            OpenDocumentDialog& o = static_cast<OpenDocumentDialog&>(d);
            o.browser()->nocache->setChecked(noCache);
            o.browser()->drive->setCurrentIndex(SaveDialogFixture::kDriveE);
            emit o.browser()->drive->activated(SaveDialogFixture::kDriveE);
            const int row = o.browser()->ftplist->findRow(name);
            EXPECT_GE(row, 0) << name.toStdString();
            o.browser()->ftplist->setCurrentRow(row);
            o.okButton()->click();
            return d.result();
        });
        fx.w().actions().open->trigger();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        const auto windows = fx.w().documents().windows();
        return windows.size() > before ? windows.last() : nullptr;
    }

    SaveDialogFixture fx;
    DocumentDialogs* dialogs = nullptr;
};

}  // namespace

TEST_F(EditingCycle, OpenApplyAnOverlaySaveBack) {
    fx.peer.put("pub/index.htm", "<html>\r\nold words\r\n</html>\r\n");
    ChildForm* doc = openFromE("index.htm");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), "E:/pub/index.htm");
    ASSERT_EQ(doc->textbox->bytes(), "<html>\r\nold words\r\n</html>\r\n");

    // CTRL-click pops the overlay menu up; its entry wraps the selection.
    fx.w().documents().activate(doc);
    doc->textbox->selectBytes(8, 9);  // "old words"
    QTest::mouseClick(doc->textbox->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QMenu* popup = fx.w().popupMenu();
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    doc->textbox->selectBytes(8, 9);
    popup->actions().at(1)->trigger();
    ASSERT_EQ(doc->textbox->bytes(), "<html>\r\n<b>old words</b>\r\n</html>\r\n");
    EXPECT_FALSE(doc->document().isSaved());

    fx.w().actions().save->trigger();
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(fx.peer.get("pub/index.htm"), "<html>\n<b>old words</b>\n</html>\n\n");
    QStringList revs = fx.revisions();
    ASSERT_EQ(revs.size(), 1);
    EXPECT_TRUE(fx.revisionText(revs[0]).startsWith("BACKUP\r\nE:/pub/index.htm\r\n"));
    EXPECT_TRUE(fx.revisionText(revs[0]).endsWith("<b>old words</b>\r\n</html>\r\n\r\n"));

    // Save As puts it into another directory; Save goes there from then on.
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = static_cast<SaveDocumentDialog&>(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        d.browser->ftpdirlist->setCurrentRow(1);
        emit d.browser->ftpdirlist->doubleClicked(d.browser->ftpdirlist->currentIndex());
        EXPECT_EQ(d.browser->path(), "/pub/sub");
        d.remotefilename->setText("copy.htm");
        d.ok->click();
        return dlg.result();
    });
    fx.w().actions().saveAs->trigger();
    EXPECT_EQ(doc->caption(), "E:/pub/sub/copy.htm");
    EXPECT_EQ(fx.peer.get("pub/sub/copy.htm"), "<html>\n<b>old words</b>\n</html>\n\n");
    doc->textbox->setBytes("later");
    fx.w().actions().save->trigger();
    EXPECT_EQ(fx.peer.get("pub/sub/copy.htm"), "later\n");
    EXPECT_EQ(fx.peer.get("pub/index.htm"), "<html>\n<b>old words</b>\n</html>\n\n");
    EXPECT_EQ(fx.revisions().size(), 3);
}

TEST_F(EditingCycle, AnEmbeddedOverlayIsExpandedAtEverySaveAndCollapsedWhenOpened) {
    const QByteArray source = "<VANTO EMBEDDED>\r\n<h1>$S$[*Title?*]</h1>";
    ChildForm* doc = fx.document(source);
    {
        // A new document has no place yet: Save goes to the dialog.
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = static_cast<SaveDocumentDialog&>(dlg);
            chooseDrive(d, SaveDialogFixture::kDriveE);
            d.remotefilename->setText("emb.htm");
            d.ok->click();
            return dlg.result();
        });
        script.input("Home");
        fx.w().actions().save->trigger();
        EXPECT_EQ(script.shown().at(1).text, "Title?");
    }
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(doc->caption(), "E:/pub/emb.htm");
    EXPECT_EQ(fx.peer.get("pub/emb.htm"),
              "<VANTO EMBEDDED>\n<h1>" + markup(4, "S$[*Title?*]") + "Home</h1>\n");
    {
        // The next Save, remote now, asks again.
        ScriptedPrompts script;
        script.input("Welcome");
        doc->document().markChanged();
        fx.w().actions().save->trigger();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(fx.peer.get("pub/emb.htm"),
              "<VANTO EMBEDDED>\n<h1>" + markup(7, "S$[*Title?*]") + "Welcome</h1>\n");
    EXPECT_EQ(doc->textbox->bytes(), source);
    for (const QString& r : fx.revisions())
        EXPECT_TRUE(fx.revisionText(r).endsWith("-------------\r\n" + source + "\r\n"))
            << r.toStdString();

    ChildForm* again = openFromE("emb.htm", true);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, doc);
    // Source again, with the save's and the collapse's line ends.
    EXPECT_EQ(again->textbox->bytes(), source + "\r\n\r\n");
}

// A listed name that is not UTF-8, picked in Save As, is the file the server replaces.
TEST_F(EditingCycle, SaveAsOverANameThatIsNotUtf8ReplacesThatFile) {
    const QByteArray pub = QFile::encodeName(fx.peer.root.filePath("pub/"));
    FILE* old = std::fopen((pub + "caf\xe9.htm").constData(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("old", old);
    std::fclose(old);
    ChildForm* doc = fx.w().documents().newDocument();
    doc->textbox->setBytes("new \xe9");
    fx.w().documents().activate(doc);
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = static_cast<SaveDocumentDialog&>(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        const int row = d.browser->ftplist->findRow(rawtext::decode("caf\xe9.htm"));
        EXPECT_GE(row, 0);
        if (row < 0) return 0;
        d.browser->ftplist->setCurrentRow(row);
        emit d.browser->ftplist->clicked(d.browser->ftplist->currentIndex());
        script.message(prompts::Answer::Yes);  // replace it
        d.ok->click();
        return dlg.result();
    });
    fx.w().actions().saveAs->trigger();
    FILE* raw = std::fopen((pub + "caf\xe9.htm").constData(), "rb");
    ASSERT_NE(raw, nullptr);
    char buf[64] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, raw);
    std::fclose(raw);
    EXPECT_EQ(QByteArray(buf, qsizetype(n)), "new \xe9\n");
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(rawtext::encode(doc->document().location().name), "caf\xe9.htm");

    // The revision and its index line name the file by its bytes.
    const QStringList revs = fx.revisions();
    ASSERT_EQ(revs.size(), 1);
    EXPECT_TRUE(fx.revisionText(revs[0]).startsWith("BACKUP\r\nE:/pub/caf\xe9.htm\r\n"));
    const QByteArray index = fx.revisionText("revision.zvn");
    EXPECT_TRUE(index.startsWith("E:/pub/caf\xe9.htm  ["))
        << index.toPercentEncoding().toStdString();
}
