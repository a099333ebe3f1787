#pragma once
// A started main window with the open and upload dialogs connected, local drives A, C and D
// and the FTP peer as remote drive E ("Test site", user "user", password "secret", stored).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <memory>

#include "child_form.h"
#include "document_dialogs.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "open_dialog.h"
#include "password_store.h"
#include "remote_browser.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "support/drives_testing.h"
#include "support/net_peer.h"
#include "support/vanto_fixture.h"
#include "testing/print_to.h"
#include "testing/scripted_prompts.h"
#include "transfers.h"

struct OpenDlgFixture {
    TemporaryKey key;
    FtpPeer peer;
    VantoFixture app;
    MainWindow& w = *app.w;
    DocumentDialogs* dialogs = nullptr;
    // What the associated-program seam was asked to open: path and working directory.
    QList<QStringList> opened;
    QString openerProblem;  // what the seam answers; "" = started

    // peerArgs: further options of the FTP peer ("--rate", "2000").
    explicit OpenDlgFixture(const QStringList& peerArgs = {}) : peer(peerArgs) {
        w.session().setLocalDrives(QStringList{"A", "C", "D"});
        w.session().driveTable().append(peer.server->address(), "user", ProtectPassword("secret"),
                                        "", "Test site");
        w.transfers().setStallTimeout(10000);
        // The main window makes its own once it is wired in; never connect the commands twice.
        dialogs = w.findChild<DocumentDialogs*>();
        if (!dialogs) dialogs = new DocumentDialogs(w.session(), w.actions());
        setAssociatedOpener([this](const QString& path, const QString& dir) {
            opened << QStringList{path, dir};
            return openerProblem;
        });
    }
    ~OpenDlgFixture() { setAssociatedOpener({}); }

    bool started() const { return peer.server->started(); }
    // The open dialog, built when first asked for (not shown).
    OpenDocumentDialog& open() { return dialogs->openDialog(); }
    RemoteBrowser& b() { return *open().browser(); }

    // Chooses the drive entry at pos as the user would; 3 is the test site E, 4 the URL entry.
    void choose(int pos) {
        open().show();
        QComboBox* c = b().drive;
        c->setCurrentIndex(pos);
        emit c->activated(pos);
    }
    void chooseSite() { choose(3); }
    void enter(const QString& name) {
        RemoteNameList* l = b().ftpdirlist;
        const int row = l->findRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        l->setCurrentRow(row);
        emit l->doubleClicked(l->currentIndex());
    }
    void select(const QString& name) {
        RemoteNameList* l = b().ftplist;
        const int row = l->findRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        l->setCurrentRow(row);
    }
    QStringList files() { return b().ftplist->texts(); }
    QList<ChildForm*> windows() { return w.documents().windows(); }
    QStringList captions() {
        QStringList c;
        for (ChildForm* f : windows()) c << f->caption();
        return c;
    }
};
