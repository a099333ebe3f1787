// The folder entries of the open and save dialogs' drive lists (the home folder and the recent
// documents' folders), Enter in the folder lists and the lists' rows, through the real dialogs
// and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "child_form.h"
#include "document_dialogs.h"
#include "documents.h"
#include "edit_box.h"
#include "open_dialog.h"
#include "remote_browser.h"
#include "save_dialog.h"
#include "saving.h"
#include "support/vanto_fixture.h"
#include "upload_dialog.h"
#include "window_memory.h"

namespace {

// A home folder with site/ and notes/, and recent documents, newest first: two in site, one
// remote, one whose folder has gone, one in notes, one at home itself, and a sixth (in extra/)
// past the five whose folders are offered.
struct Places {
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    VantoFixture app;
    MainWindow& w = *app.w;
    QString site, notes, extra;

    Places() {
        qputenv("HOME", home.path().toLocal8Bit());
        w.session().setLocalDrives(QStringList{"A", "C", "D"});
        const QDir h(home.path());
        site = h.filePath("site");
        notes = h.filePath("notes");
        extra = h.filePath("extra");
        for (const QString& d : {site + "/inner", notes, extra}) h.mkpath(d);
        EXPECT_TRUE(textfiles::writeWhole(site + "/page.htm", "page", false));
        auto local = [](const QString& file) {
            return windowmemory::DocumentPlace{{}, {}, {}, file};
        };
        windowmemory::writePlaces(app.dir.path("recent.zvn"),
                                  {local(site + "/page.htm"),
                                   {"127.0.0.1:2121", "user", "/pub", "index.htm"},
                                   local(h.filePath("gone/old.htm")),
                                   local(site + "/other.htm"),
                                   local(notes + "/n.txt"),
                                   local(h.filePath("top.htm")),
                                   local(extra + "/x.htm")});
    }
    ~Places() { qputenv("HOME", oldHome); }

    OpenDocumentDialog& open() { return w.findChild<DocumentDialogs*>()->openDialog(); }
};

QStringList entries(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

QStringList texts(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// Goes to the entry at pos with the keyboard, as a user does.
void chooseByKeys(QComboBox* c, int pos) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < pos; ++i) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentIndex(), pos);
}

void pressEnterOn(QListWidget* l, const QString& name) {
    const auto found = l->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    l->setFocus();
    l->setCurrentItem(found[0]);
    QTest::keyClick(l, Qt::Key_Return);
}

int fullyVisibleRows(const QListWidget* l) {
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        if (l->viewport()->rect().contains(l->visualItemRect(l->item(i)))) ++n;
    return n;
}

}  // namespace

TEST(LocalPlaces, OpenDialogOffersHomeAndRecentFoldersAfterTheLetters) {
    Places p;
    ScriptedPrompts script;
    OpenDocumentDialog& o = p.open();
    o.show();
    QComboBox* drive = o.browser()->drive;
    EXPECT_EQ(entries(drive),
              QStringList({"A: [Local Drive]", "C: [Local Drive]", "D: [Local Drive]",
                           "E: World Wide Web Site [Remote URL]", "Home", p.site, p.notes}));

    chooseByKeys(drive, 4);
    EXPECT_TRUE(o.localPane()->isVisible());
    EXPECT_EQ(o.localDirectory(), p.home.path());
    EXPECT_EQ(texts(o.local()->directoryList()), QStringList({"..", "extra", "notes", "site"}));

    // Enter goes into the folder and leaves the dialog open, with nothing opened.
    pressEnterOn(o.local()->directoryList(), "site");
    EXPECT_EQ(o.localDirectory(), p.site);
    EXPECT_TRUE(o.isVisible());
    EXPECT_TRUE(p.w.documents().windows().isEmpty());
    EXPECT_EQ(texts(o.local()->fileList()), QStringList({"page.htm"}));
    pressEnterOn(o.local()->directoryList(), "..");
    EXPECT_EQ(o.localDirectory(), p.home.path());

    // A letter entry still opens at its root; a recent folder at itself.
    chooseByKeys(drive, 1);
    EXPECT_EQ(o.localDirectory(), "/");
    chooseByKeys(drive, 5);
    EXPECT_EQ(o.localDirectory(), p.site);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();

    // The folder chosen stays chosen when the dialog comes back.
    o.hide();
    o.show();
    EXPECT_EQ(drive->currentText(), p.site);

    // A folder that goes while it is offered is reported and lists nothing; the next showing
    // leaves it out.
    QDir(p.notes).removeRecursively();
    script.message();
    chooseByKeys(drive, 6);
    EXPECT_EQ(script.messages(), QStringList({"The folder " + p.notes + " no longer exists."}));
    EXPECT_TRUE(o.local()->directoryList()->count() == 0 && o.local()->fileList()->count() == 0);
    o.hide();
    o.show();
    EXPECT_EQ(entries(drive).mid(4), QStringList({"Home", p.site}));
    o.hide();
}

TEST(LocalPlaces, SaveDialogOffersThemAndEnterIntoAFolderDoesNotSave) {
    Places p;
    ChildForm* doc = p.w.documents().newDocument();
    doc->textbox->setBytes("saved by keys");
    doc->document().markChanged();
    QStringList shownEntries;
    QString saveIn;
    bool openAfterEnter = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        auto& d = static_cast<SaveDocumentDialog&>(dlg);
        shownEntries = entries(d.browser->drive);
        chooseByKeys(d.browser->drive, 3);
        EXPECT_EQ(d.dirlist->path(), p.home.path());
        pressEnterOn(d.dirlist, "site");
        openAfterEnter = d.isVisible();
        saveIn = d.savein->text();
        d.savefilename->setFocus();
        QTest::keyClicks(d.savefilename, "new.htm");
        QTest::keyClick(d.savefilename, Qt::Key_Return);
        return dlg.result();
    });
    p.w.saving().SaveAs();
    EXPECT_EQ(shownEntries, QStringList({"A: [Local Drive]", "C: [Local Drive]", "D: [Local Drive]",
                                         "Home", p.site, p.notes}));
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(saveIn, "Save in " + p.site + " as: ");
    EXPECT_EQ(textfiles::readWhole(p.site + "/new.htm").value_or("<none>"), "saved by keys\r\n");
    EXPECT_EQ(doc->caption(), p.site + "/new.htm");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST(LocalPlaces, FolderAndFileListsShowTwelveRows) {
    Places p;
    const QDir h(p.home.path());
    for (int i = 0; i < 30; ++i) {
        h.mkdir(QString("dir%1").arg(i, 2, 10, QChar('0')));
        EXPECT_TRUE(textfiles::writeWhole(h.filePath(QString("file%1.htm").arg(i)), "x", false));
    }
    ScriptedPrompts script;
    OpenDocumentDialog& o = p.open();
    o.show();
    chooseByKeys(o.browser()->drive, 4);
    for (int position = 2; position <= 6; ++position) {
        o.local()->slider()->setValue(position);
        QCoreApplication::processEvents();
        EXPECT_GE(fullyVisibleRows(o.local()->directoryList()), 12) << position;
        EXPECT_GE(fullyVisibleRows(o.local()->fileList()), 12) << position;
    }
    o.hide();

    SaveDocumentDialog d(saveDialogParts(p.w.session()));
    d.show();
    chooseByKeys(d.browser->drive, 3);
    QCoreApplication::processEvents();
    EXPECT_GE(fullyVisibleRows(d.dirlist), 12);
}

TEST(LocalPlaces, UploadChooserOffersThemAmongItsPlaces) {
    Places p;
    UploadFileDialog u(p.w.session());
    QList<QUrl> places;
    // The real chooser: it is answered from inside its own event loop.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser) return;
        places = chooser->sidebarUrls();
        chooser->selectFile(p.site + "/page.htm");
        static_cast<QDialog*>(chooser)->accept();
    });
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    u.choose->click();
    for (const QString& folder : {p.home.path(), p.site, p.notes})
        EXPECT_TRUE(places.contains(QUrl::fromLocalFile(folder))) << folder.toStdString();
    EXPECT_FALSE(places.contains(QUrl::fromLocalFile(p.extra)));
    EXPECT_EQ(u.filename->text(), p.site + "/page.htm");
    EXPECT_EQ(u.filetit->text(), "page.htm");
}
