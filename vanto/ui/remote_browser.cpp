#include "remote_browser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>

#include "component_error.h"
#include "local_places.h"
#include "net_common.h"
#include "password_store.h"
#include "prompts.h"
#include "raw_text.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "site_address.h"
#include "text_files.h"
#include "transfers.h"
#include "working_dir.h"

namespace {

const QString kDot = QStringLiteral(".");

// Clears the flag on every way out.
struct Flag {
    bool& f;
    explicit Flag(bool& flag) : f(flag) { f = true; }
    ~Flag() { f = false; }
};

}  // namespace

RemoteBrowser::RemoteBrowser(DialogKind kind, RemoteDriveTable& drives,
                             const QStringList& localdrives, const WorkingDir& dir,
                             Transfers& transfers, QWidget* parent)
    : QObject(parent),
      m_kind(kind),
      m_drives(drives),
      m_localdrives(localdrives),
      m_dir(dir),
      m_transfers(transfers) {
    drive = new QComboBox(parent);
    drive->setObjectName(QStringLiteral("drive"));
    drive->setEditable(false);
    nocache = new QCheckBox(QStringLiteral("Never use directory cache"), parent);
    nocache->setObjectName(QStringLiteral("nocache"));
    remotepath = new QLineEdit(parent);
    remotepath->setObjectName(QStringLiteral("remotepath"));
    if (kind != DialogKind::Open) {
        remotepath->setReadOnly(true);
        remotepath->setFrame(false);
    }
    ftpdirlist = new RemoteNameList(parent);
    ftpdirlist->setObjectName(QStringLiteral("ftpdirlist"));
    // What a screen reader says of them; the dialogs show no label beside them.
    ftpdirlist->setAccessibleName(QStringLiteral("Remote folders"));
    ftplist = new RemoteNameList(parent);
    ftplist->setObjectName(QStringLiteral("ftplist"));
    ftplist->setAccessibleName(QStringLiteral("Remote files"));
    statusbar = new QStatusBar(parent);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setSizeGripEnabled(false);
    status = new QLabel(parent);
    status->setObjectName(QStringLiteral("status"));
    statusbar->addWidget(status, 1);
    setStatus(kind == DialogKind::Upload ? QStringLiteral("Idle") : QStringLiteral("Waiting"));

    connect(drive, &QComboBox::activated, this, [this] { SelectDrive(); });
    connect(ftpdirlist, &QAbstractItemView::doubleClicked, this, [this] { EnterDirectory(); });
}

void RemoteBrowser::useFixedPitchLists() {
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    courier.setStyleHint(QFont::TypeWriter);
    ftpdirlist->setFont(courier);
    ftplist->setFont(courier);
}

RemoteBrowser::~RemoteBrowser() {
    if (m_reading) m_transfers.setDirListHandler({});
}

QString RemoteBrowser::M1(int number, const QString& description) {
    return QStringLiteral(
               "There has been an error. Please ensure that the information in the Remote Drive "
               "Mappings is correct, particularly your username and password.\r\n\r\n") +
           description + QStringLiteral("\r\n\r\nError code: ") + QString::number(number);
}

void RemoteBrowser::BuildDriveList() {
    const DriveList list = ::BuildDriveList(m_kind, m_localdrives, m_drives);
    drive->clear();
    drive->addItems(list.entries);
    address = list.address;
    m_builtGeneration = m_drives.generation();
}

bool RemoteBrowser::driveListOutOfDate() const {
    return m_builtGeneration != m_drives.generation();
}

QString RemoteBrowser::path() const { return remotepath->text(); }
void RemoteBrowser::setPath(const QString& p) { remotepath->setText(p); }
QString RemoteBrowser::statusText() const { return status->text(); }

void RemoteBrowser::setStatus(const QString& text) {
    status->setText(text);
    emit statusChanged(text);
}

QString RemoteBrowser::chosenEntry() const { return drive->currentText(); }
EntryKind RemoteBrowser::chosenKind() const {
    if (drive->currentData(localplaces::kFolderRole).isValid()) return EntryKind::Local;
    return entryKind(chosenEntry());
}
QString RemoteBrowser::chosenLetters() const { return entryLetters(chosenEntry()); }

int RemoteBrowser::chosenDriveIndex() const {
    if (chosenKind() != EntryKind::Remote) return -1;
    bool ok = false;
    const int index = address.value(drive->currentIndex()).toInt(&ok);
    return ok ? index : -1;
}

void RemoteBrowser::setOk(bool on) {
    if (okButton) okButton->setEnabled(on);
}

void RemoteBrowser::setRefresh(bool on) {
    if (refreshButton) refreshButton->setEnabled(on);
}

void RemoteBrowser::showPane(QWidget* pane) {
    for (QWidget* p : {localPane, remotePane, urlPane})
        if (p) p->setVisible(p == pane);
    // The dialog takes the size of the pane it shows and stays on the screen.
    QWidget* dialog = pane ? pane->window() : nullptr;
    if (!dialog || !dialog->isVisible()) return;
    dialog->adjustSize();
    if (QScreen* screen = dialog->screen()) {
        const QRect room = screen->availableGeometry();
        QRect frame = dialog->frameGeometry();
        if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
        if (frame.top() < room.top()) frame.moveTop(room.top());
        dialog->move(frame.topLeft());
    }
}

void RemoteBrowser::fillLists() {
    ftpdirlist->setNames(m_listing.dirs);
    ftplist->setNames(m_listing.files);
}

QString RemoteBrowser::cacheFile(const QString& p) const {
    return cacheFilePath(m_dir, chosenLetters(), p);
}

void RemoteBrowser::SelectDrive() {
    if (m_reading || m_selecting) return;
    Flag selecting(m_selecting);
    setPath(QString());
    switch (chosenKind()) {
        case EntryKind::Local:
            showPane(localPane);
            if (showLocalDrive)
                showLocalDrive(
                    localplaces::chosenFolder(*drive).value_or(localDriveRoot(chosenLetters())));
            break;
        case EntryKind::Url:
            showPane(urlPane);
            break;
        case EntryKind::Remote: {
            showPane(remotePane);
            const int index = chosenDriveIndex();
            if (!m_drives.valid(index)) return;  // a drive list older than the table
            m_drives.makeCurrent(index);
            FTP& ftp = m_transfers.ftp();
            ftp.setUser(m_drives.usernamelist[index]);
            // A stored value this user's key cannot open reveals as empty: ask, as for none.
            QString password = RevealPassword(m_drives.passwordlist[index]);
            // An SFTP drive may log on with the agent or a key: the component asks for the
            // password only when those are refused.
            SiteAddress site;
            const bool keysFirst = SiteAddress::tryParse(m_drives.sitelist[index], &site) &&
                                   site.protocol == SiteProtocol::Sftp;
            if (password.isEmpty() && !keysFirst) {
                password = prompts::askSecret(QStringLiteral("Please enter your password"),
                                              QStringLiteral("Password Required"));
                if (password.isEmpty()) {
                    prompts::show(QStringLiteral("This operation has been cancelled."));
                    return;
                }
            }
            ftp.setPassword(password);
            try {
                ftp.setRemoteHost(m_drives.sitelist[index]);
            } catch (const ComponentError& e) {
                prompts::show(e.description);
                netcommon::quietly([&] { ftp.setAction(FTP::Idle); });
                netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
                return;
            }
            const QString defaultDir = m_drives.defaultdirlist[index];
            const QString wanted = defaultDir.isEmpty() ? kDot : defaultDir;
            const ReadResult read = ReadRemoteDirectory(wanted);
            // After a failed log-on the lists are not this drive's: stay "Waiting".
            if (read == ReadResult::LogonFailed || read == ReadResult::Busy) return;
            try {
                if (wanted == kDot) {
                    m_drives.setDefaultDir(index, ftp.RemotePath());
                    m_drives.WriteSiteFile(m_dir);
                }
            } catch (const textfiles::FileError& e) {
                setOk(true);
                prompts::show(M1(e.number, e.description), {}, prompts::Icon::Exclamation);
                netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
                netcommon::quietly([&] { ftp.setRemotePath(QString()); });
                setStatus(QStringLiteral("Waiting"));
                return;
            }
            setOk(true);
            break;
        }
        case EntryKind::None:
            break;
    }
    setStatus(QStringLiteral("Idle"));
}

RemoteBrowser::ReadResult RemoteBrowser::ReadRemoteDirectory(const QString& requested) {
    if (m_reading) return ReadResult::Busy;
    setOk(false);
    const QString p = requested.isEmpty() ? kDot : requested;
    if (p != kDot && !nocache->isChecked()) {
        if (auto cached = readCacheFile(cacheFile(p), p)) {
            m_listing = std::move(*cached);
            fillLists();
            setPath(m_listing.path);
            setOk(true);
            setStatus(QStringLiteral("Idle  - Directory Read From Cache"));
            return ReadResult::FromCache;
        }
    }
    return readFromServer(p);
}

RemoteBrowser::ReadResult RemoteBrowser::readFromServer(QString p) {
    Flag reading(m_reading);
    FTP& ftp = m_transfers.ftp();
    Transfers::Operation op(m_transfers, QStringLiteral("Reading the directory ") + p);

    setStatus(QStringLiteral("Opening Connection"));
    try {
        ftp.setLocalFile(QString());
        ftp.setRemoteFile(QString());
        ftp.setAction(FTP::Logoff);
        ftp.setAction(FTP::Logon);
    } catch (const ComponentError& e) {
        // The user who cancelled needs no message; the lists keep what they held.
        if (!op.cancelled())
            prompts::show(M1(e.number, e.description), {}, prompts::Icon::Exclamation);
        setStatus(QStringLiteral("Waiting"));
        netcommon::quietly([&] { ftp.setRemotePath(QString()); });
        netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
        setOk(true);
        netcommon::quietly([&] { ftp.setAction(FTP::Idle); });
        return ReadResult::LogonFailed;
    }

    setPath(ftp.RemotePath());
    ftplist->clear();
    setStatus(QStringLiteral("Getting remote directory list"));
    ftpdirlist->setNames(NameList{".."});

    if (p != kDot) {
        try {
            ftp.setRemotePath(p);
        } catch (const ComponentError& e) {
            if (e.number == componenterror::DirectoryRefused) {
                prompts::show(QStringLiteral("There is no such directory as \r\n") + p +
                              QStringLiteral("\r\n\r\nPlease check the spelling and try again."));
                // A drive without a default directory stays in the log-on directory.
                const QString fallback = m_drives.currentDefaultDir();
                if (!fallback.isEmpty()) netcommon::quietly([&] { ftp.setRemotePath(fallback); });
                setPath(fallback.isEmpty() ? ftp.RemotePath() : fallback);
            }
        }
    }

    if (!ftpaction.isEmpty()) {
        const int action = ftpaction.toInt();
        ftp.setRemoteFile(ftpvar);
        if (action == FTP::RenameFile) ftp.setAltFile(ftpaltfile);
        ftpaction.clear();
        ftpvar.clear();
        ftpaltfile.clear();
        try {
            ftp.setAction(action);
        } catch (const ComponentError& e) {
            if (!op.cancelled()) prompts::show(e.description);
        }
        // Should the listing below fail, no other drive may show the directory as it was.
        forgetCachedDirectory(m_dir, ftp.RemotePath());
        ftp.setRemoteFile(QString());
    }

    m_incoming = DirectoryListing();
    m_incoming.start();
    m_transfers.setDirListHandler([this](QByteArrayView entry) { DirListEntry(entry); });
    struct Unhook {
        Transfers& t;
        ~Unhook() { t.setDirListHandler({}); }
    } unhook{m_transfers};
    m_transfers.setContinue(false);
    try {
        ftp.setAction(FTP::ListDirectoryLong);
    } catch (const ComponentError& e) {
        if (op.cancelled()) {
            // A cancelled listing leaves the lists and the path as they were before the read.
            fillLists();
            if (!m_listing.path.isEmpty()) setPath(m_listing.path);
        } else {
            prompts::show(M1(e.number, e.description), {}, prompts::Icon::Information);
        }
        setStatus(QStringLiteral("Idle"));
        setOk(true);
        netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
        netcommon::quietly([&] { ftp.setAction(FTP::Idle); });
        return ReadResult::ListingFailed;
    }
    m_transfers.waitForTransfer();

    const bool fileListShown = !ftplist->isHidden();
    ftplist->hide();
    setStatus(QStringLiteral("Idle"));

    m_incoming.path = ftp.RemotePath();
    m_incoming.applyNoDirMarker();
    // Named after the directory the server listed, which is the one asked for unless that was
    // "." or was refused.
    writeCacheFile(cacheFile(m_incoming.path.isEmpty() ? p : m_incoming.path), m_incoming);
    m_listing = std::move(m_incoming);
    m_incoming = DirectoryListing();
    fillLists();

    if (ftplist->count() > 0) ftplist->setCurrentRow(0);
    if (fileListShown) ftplist->show();
    setPath(ftp.RemotePath());
    setStatus(QStringLiteral("Closing Connection"));
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    setStatus(QStringLiteral("Idle"));
    setOk(true);
    return ReadResult::FromServer;
}

void RemoteBrowser::DirListEntry(QByteArrayView text) {
    if (m_reading) m_incoming.add(text);
}

void RemoteBrowser::EnterDirectory() {
    if (m_reading) return;
    if (ftpdirlist->currentRow() < 0) return;
    const QString name = ftpdirlist->currentText();
    const QString p = path();
    if (name == QLatin1String("..")) {
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) return;
        ReadRemoteDirectory(p.left(slash + 1));
        return;
    }
    setRefresh(false);
    ReadRemoteDirectory(p.endsWith(QLatin1Char('/')) ? p + name : p + QLatin1Char('/') + name);
    setRefresh(true);
}

void RemoteBrowser::RefreshDirectory() {
    if (m_reading) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setRefresh(false);
    if (nocache->isChecked()) {
        ReadRemoteDirectory(path());
    } else {
        nocache->setChecked(true);
        if (path() != m_transfers.ftp().RemotePath() &&
            prompts::askYesNo(
                QStringLiteral("Do you want to read the directory from the cache (if present)?")))
            nocache->setChecked(false);
        ReadRemoteDirectory(path());
        nocache->setChecked(false);
    }
    setRefresh(true);
    QApplication::restoreOverrideCursor();
}

void RemoteBrowser::RefreshFromServer() {
    if (m_reading) return;
    const bool ticked = nocache->isChecked();
    if (!ticked) nocache->setChecked(true);
    ReadRemoteDirectory(path());
    if (!ticked) nocache->setChecked(false);
}
