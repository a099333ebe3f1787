#pragma once

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "password_store.h"
#include "remote_browser.h"
#include "remote_name_list.h"
#include "revisions.h"
#include "save_dialog.h"
#include "saving.h"
#include "support/drives_testing.h"
#include "support/net_peer.h"
#include "support/vanto_fixture.h"
#include "text_files.h"
#include "transfers.h"

// The save peer (tests/peers/ftp_save_peer.py): user "user" / "secret" logs on in /pub; every
// command it receives is logged.
struct SavePeer {
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;
    explicit SavePeer(const QStringList& extra = {}) {
        QDir(root.path()).mkpath("pub/sub");
        server = std::make_unique<PeerServer>(
            "ftp_save_peer.py",
            QStringList{"--root", root.path(), "--log", root.filePath("log")} + extra);
    }
    void put(const QString& rel, const QByteArray& content) const {
        EXPECT_TRUE(textfiles::writeWhole(root.filePath(rel), content, false));
    }
    QByteArray get(const QString& rel) const {
        return textfiles::readWhole(root.filePath(rel)).value_or("<none>");
    }
    QString log() const { return QString::fromLocal8Bit(get("log")); }
};

// A started main window with the save dialog installed and two remote drives, so that the
// peer is drive E (local drives are A and C): D is a site where nothing listens.
struct SaveDialogFixture {
    TemporaryKey key;
    SavePeer peer;
    VantoFixture f;
    SaveDialogCommand* command = nullptr;

    static constexpr int kDriveC = 1;
    static constexpr int kDriveE = 3;

    explicit SaveDialogFixture(const QStringList& peerArgs = {}) : peer(peerArgs) {
        MainWindow& w = *f.w;
        command = installSaveDialog(w.session());
        w.transfers().setStallTimeout(10000);
        w.session().driveTable().append("127.0.0.1:" + QString::number(unusedPort()), "nobody",
                                        ProtectPassword("none"), "/", "Nowhere");
        w.session().driveTable().append(peer.server->address(), "user", ProtectPassword("secret"),
                                        "/pub", "Test site");
        emit w.session().driveTableChanged();
    }
    MainWindow& w() { return *f.w; }

    // A new unsaved document with this text, the active one.
    ChildForm* document(const QByteArray& text) {
        ChildForm* d = w().documents().newDocument();
        d->textbox->setBytes(text);
        d->document().markChanged();
        return d;
    }
    QString location(ChildForm* d) {
        const int at = w().documents().indexOf(d->document().id());
        return at >= 0 ? w().documents().filenamelist()[at] : QString("<no entry>");
    }
    // Revision files in the order they were written (names sort by time).
    QStringList revisions() {
        WaitForRevisions();
        return QDir(f.dir.path("revision"))
            .entryList({"[0-9]*"}, QDir::Files, QDir::Time | QDir::Reversed);
    }
    QByteArray revisionText(const QString& name) {
        return textfiles::readWhole(QDir(f.dir.path("revision")).filePath(name)).value_or("<none>");
    }
};

// Chooses the drive entry at pos as the user would.
inline void chooseDrive(SaveDocumentDialog& d, int pos) {
    d.browser->drive->setCurrentIndex(pos);
    emit d.browser->drive->activated(pos);
}

// Clicks the file entry with this name, as the user would.
inline bool clickFile(SaveDocumentDialog& d, const QString& name) {
    RemoteNameList* l = d.browser->ftplist;
    const int row = l->findRow(name);
    if (row < 0) return false;
    l->setCurrentRow(row);
    emit l->clicked(l->currentIndex());
    return true;
}
