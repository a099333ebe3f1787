/*
 * Lets the user choose an entry from a drive list and walk the folders of a remote drive in two
 * lists, one of folders and one of files. SelectDrive shows the pane for the entry and, for a
 * remote one, sets m_drive and reads its first directory. Reads go through ReadRemoteDirectory,
 * which answers from a cache file or hands over to readFromServer. Delete, rename, make and remove
 * wait in m_pending until the next server read, which carries them out between log-on and listing.
 * While m_reading is set, further reads and changes are turned away.
 */
#include "remote_browser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>

#include "component_error.h"
#include "local_places.h"
#include "password_store.h"
#include "prompts.h"
#include "raw_text.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "site_address.h"
#include "text_files.h"
#include "transfers.h"
#include "window_util.h"
#include "working_dir.h"

namespace {

// As a request, "." means the directory the server puts the user in at log-on. It is never looked
// up in the cache, and readFromServer replaces it with the real path.
const QString kDot = QStringLiteral(".");

// Clears the flag on every way out.
struct Flag {
    bool& f;
    // Sets the flag whatever it held before, so the caller has to test it first: an inner Flag on
    // the same bool would clear it while the outer one still needs it.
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
    nocache = new QCheckBox(tr("Never use directory cache"), parent);
    nocache->setObjectName(QStringLiteral("nocache"));
    remotepath = new QLineEdit(parent);
    remotepath->setObjectName(QStringLiteral("remotepath"));
    // Only the Open dialog lets the user type a path; in the others the box works as a plain label
    // that follows the lists.
    if (kind != DialogKind::Open) {
        remotepath->setReadOnly(true);
        remotepath->setFrame(false);
    }
    ftpdirlist = new RemoteNameList(parent);
    ftpdirlist->setObjectName(QStringLiteral("ftpdirlist"));
    // What a screen reader says of them; the dialogs show no label beside them.
    ftpdirlist->setAccessibleName(tr("Remote folders"));
    ftplist = new RemoteNameList(parent);
    ftplist->setObjectName(QStringLiteral("ftplist"));
    ftplist->setAccessibleName(tr("Remote files"));
    statusbar = new QStatusBar(parent);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setSizeGripEnabled(false);
    status = new QLabel(parent);
    status->setObjectName(QStringLiteral("status"));
    statusbar->addWidget(status, 1);
    setStatus(kind == DialogKind::Upload ? tr("Idle") : tr("Waiting"));

    // activated comes only from a choice by the user, so clearing and refilling the box in
    // BuildDriveList does not set off a log-on.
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
    // A read still running (the dialog went with its window) must not outlive its lists.
    if (m_reading && m_drive) m_drive->cancel();
}

// Both values go in through one arg call, so a "%2" that happens to stand in the server's
// description is left alone and not taken for the place of the number.
QString RemoteBrowser::M1(int number, const QString& description) {
    return tr("There has been an error. Please ensure that the information in the Remote Drive "
              "Mappings is correct, particularly your username and password.\r\n\r\n%1\r\n\r\n"
              "Error code: %2")
        .arg(description, QString::number(number));
}

// Entries and addresses are replaced together because they run in parallel: chosenDriveIndex looks
// up address with the row of the box. The generation kept here lets driveListOutOfDate tell when
// the table has changed since and those indexes may no longer fit.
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

// Label and signal go together, so a listener gets the same text as the status bar shows. The call
// from the constructor comes before anyone can have connected to this object.
void RemoteBrowser::setStatus(const QString& text) {
    status->setText(text);
    emit statusChanged(text);
}

QString RemoteBrowser::chosenEntry() const { return drive->currentText(); }
EntryKind RemoteBrowser::chosenKind() const {
    // An entry that carries folder data is Local whatever its text says, so this test comes before
    // the one that judges by the text.
    if (drive->currentData(localplaces::kFolderRole).isValid()) return EntryKind::Local;
    return entryKind(chosenEntry());
}
QString RemoteBrowser::chosenLetters() const { return entryLetters(chosenEntry()); }

// Turns the chosen row into an index in the drive table. The result is -1 for an entry that is not
// remote and for an address that is not a number, so callers must check it before indexing the
// table's lists.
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

// Shows one pane and hides the others; panes that the dialog does not have are null and skipped. A
// null argument hides them all and leaves the dialog's size alone.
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
        // The bottom is corrected first and the top last, so the top wins when the dialog is
        // taller than the screen. With room from 0 to 1039 and a frame 1100 high, the first move
        // puts the top at -60 and the second brings it back to 0, keeping the title bar in reach.
        if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
        if (frame.top() < room.top()) frame.moveTop(room.top());
        dialog->move(frame.topLeft());
    }
}

void RemoteBrowser::fillLists() {
    ftpdirlist->setNames(m_listing.dirs);
    ftplist->setNames(m_listing.files);
}

// The name depends on the drive letters chosen in the box as well as on the path, so the same path
// on two drives gives two cache entries. Reading and writing both come through here and so agree
// on the name.
QString RemoteBrowser::cacheFile(const QString& p) const {
    return cacheFilePath(m_dir, chosenLetters(), p);
}

void RemoteBrowser::SelectDrive() {
    // m_selecting covers the password prompt and the messages below, when m_reading is not yet
    // set; without it a second choice made meanwhile could start another selection inside this
    // one.
    if (m_reading || m_selecting) return;
    Flag selecting(m_selecting);
    setPath(QString());
    switch (chosenKind()) {
        case EntryKind::Local:
            showPane(localPane);
            emit localDriveChosen(
                localplaces::chosenFolder(*drive).value_or(localDriveRoot(chosenLetters())));
            break;
        case EntryKind::Url:
            showPane(urlPane);
            break;
        case EntryKind::Remote: {
            showPane(remotePane);
            // Cleared first, so that each early return before the new drive is set leaves none:
            // logon then gives nothing and a read ends as LogonFailed, and the drive chosen before
            // is not used by mistake.
            m_drive = nullptr;
            const int index = chosenDriveIndex();
            if (!m_drives.valid(index)) return;  // a drive list older than the table
            // Has to come before the read, since readFromServer falls back to the current drive's
            // default directory when the one asked for is refused.
            m_drives.makeCurrent(index);
            const QString user = m_drives.usernamelist[index];
            // A stored value this user's key cannot open reveals as empty: ask, as for none.
            QString password = RevealPassword(m_drives.passwordlist[index]);
            // An SFTP drive may log on with the agent or a key: the drive asks for the
            // password only when those are refused.
            SiteAddress site;
            const QString host = m_drives.sitelist[index];
            const bool keysFirst =
                SiteAddress::tryParse(host, &site) && site.protocol == SiteProtocol::Sftp;
            if (password.isEmpty() && !keysFirst) {
                password =
                    prompts::askSecret(tr("Please enter your password"), tr("Password Required"));
                if (password.isEmpty()) {
                    prompts::show(tr("This operation has been cancelled."));
                    return;
                }
            }
            // Parsed a second time for the exception: tryParse above only told whether this is an
            // SFTP site, while parse supplies the description to show for a bad address.
            try {
                SiteAddress::parse(host);
            } catch (const ComponentError& e) {
                prompts::show(e.description);
                return;
            }
            // Only the address is kept. The drive belongs to m_transfers, which is why nothing
            // here deletes it and why it must stay valid as long as m_drive points to it.
            m_drive = &m_transfers.drive(host, user, password);
            const QString defaultDir = m_drives.defaultdirlist[index];
            const QString wanted = defaultDir.isEmpty() ? kDot : defaultDir;
            const ReadResult read = ReadRemoteDirectory(wanted);
            // After a failed log-on the lists are not this drive's: stay "Waiting".
            if (read == ReadResult::LogonFailed || read == ReadResult::Busy) return;
            // A drive with no default directory gets the one the server reported, so the next
            // choice asks for a named path and can use the cache. A failed listing gets here too,
            // but the log-on has by then filled m_serverPath.
            if (wanted == kDot) {
                m_drives.setDefaultDir(index, m_serverPath);
                if (const Result<void> written = m_drives.WriteSiteFile(m_dir); !written) {
                    const Failure& e = written.failure();
                    setOk(true);
                    prompts::show(M1(e.number, e.description), {}, prompts::Icon::Exclamation);
                    m_serverPath.clear();
                    setStatus(tr("Waiting"));
                    return;
                }
            }
            setOk(true);
            break;
        }
        case EntryKind::None:
            break;
    }
    // Reached only through a break; the returns above leave the status as it stood, such as
    // "Waiting" after a failed log-on.
    setStatus(tr("Idle"));
}

std::optional<RemoteDrive::Site> RemoteBrowser::logon() const {
    if (!m_drive) return std::nullopt;
    return m_drive->site();
}

// Reads a directory into the lists, from the cache when allowed and otherwise from the server. An
// empty request counts as ".". OK is off during the read, and each way out after that point turns
// it on again, also after a failure.
RemoteBrowser::ReadResult RemoteBrowser::ReadRemoteDirectory(const QString& requested) {
    if (m_reading) return ReadResult::Busy;
    setOk(false);
    const QString p = requested.isEmpty() ? kDot : requested;
    if (p != kDot && !nocache->isChecked()) {
        // A hit does not touch the server, so m_serverPath and m_pending stay as they were.
        // RefreshDirectory relies on the first to notice that the path shown did not come from the
        // server, and refreshWith clears the second.
        if (auto cached = readCacheFile(cacheFile(p), p)) {
            m_listing = std::move(*cached);
            fillLists();
            setPath(m_listing.path);
            setOk(true);
            setStatus(tr("Idle  - Directory Read From Cache"));
            return ReadResult::FromCache;
        }
    }
    return readFromServer(p);
}

// Carries out the waiting change in dir, over the connection that readFromServer has just logged
// on. False means that the server refused the directory itself; other failures are shown here and
// the listing goes ahead.
bool RemoteBrowser::runPendingAction(const QString& dir) {
    // Taken out before it runs, so a change is tried once and cannot be repeated by a later read,
    // however this one ends.
    const PendingAction action = std::exchange(m_pending, PendingAction());
    DriveResult r;
    switch (action.kind) {
        case PendingAction::None:
            return true;
        case PendingAction::DeleteFile:
            r = m_drive->remove(dir, action.name);
            break;
        case PendingAction::RenameFile:
            r = m_drive->rename(dir, action.name, action.newName);
            break;
        case PendingAction::MakeDirectory:
            r = m_drive->makeDirectory(dir, action.name);
            break;
        case PendingAction::RemoveDirectory:
            r = m_drive->removeDirectory(dir, action.name);
            break;
    }
    // Should the listing below fail, no other drive may show the directory as it was.
    forgetCachedDirectory(m_dir, m_drive->directory());
    if (r.ok() || r.cancelled()) return true;
    // The change was meant for that directory, never for the one the listing falls back to.
    if (r.error->number == componenterror::DirectoryRefused) return false;
    prompts::show(r.error->description);
    return true;
}

// Logs on, carries out the pending change, lists the directory and stores the result, in that
// order, so that the listing already shows the change. The new listing is built in incoming and
// replaces m_listing only on success, which lets a cancelled read put the old lists back.
RemoteBrowser::ReadResult RemoteBrowser::readFromServer(QString p) {
    Flag reading(m_reading);
    Transfers::Operation op(m_transfers, tr("Reading the directory ") + p);
    if (!m_drive) {
        setOk(true);
        return ReadResult::LogonFailed;
    }
    RemoteDrive& d = *m_drive;

    setStatus(tr("Opening Connection"));
    // When cancelled already, the log-on is skipped and an empty result stands in; the test of op
    // below then ends the read. Past that test without a cancel, the result holds an error, so
    // on.error can be read.
    const DriveResult on = op.cancelled() ? DriveResult() : d.logOn();
    if (!on.ok() || op.cancelled()) {
        // The user who cancelled needs no message; the lists keep what they held.
        if (!op.cancelled())
            prompts::show(M1(on.error->number, on.error->description), {},
                          prompts::Icon::Exclamation);
        setStatus(tr("Waiting"));
        m_serverPath.clear();
        setOk(true);
        return ReadResult::LogonFailed;
    }

    const QString logonDir = d.directory();
    m_serverPath = logonDir;
    setPath(logonDir);
    ftplist->clear();
    setStatus(tr("Getting remote directory list"));
    // Until the listing arrives, the folder list holds only "..". It stays like that after a
    // listing that fails without being cancelled, so the user can still go up from the path shown.
    ftpdirlist->setNames(NameList{".."});

    QString dir = p == kDot ? logonDir : p;
    const bool dirFound = runPendingAction(dir);

    DirectoryListing incoming;
    auto listIn = [&](const QString& where) {
        // Starts afresh for each attempt, so lines from a refused directory do not mix with those
        // of the fallback.
        incoming.start();
        return d.listLines(where, [&](QByteArrayView line) { incoming.add(line); });
    };
    DriveResult listed = dirFound && !op.cancelled() ? listIn(dir) : DriveResult();
    // Handles a refusal met by the change or by the listing. If "/pub/old" is refused and the
    // default is "/pub", the user is told and "/pub" is listed. A request for "." is left out, as
    // it already names the log-on directory.
    if ((!dirFound || (listed.error && listed.error->number == componenterror::DirectoryRefused)) &&
        p != kDot && !op.cancelled()) {
        prompts::show(tr("There is no such directory as \r\n%1\r\n\r\nPlease check the spelling "
                         "and try again.")
                          .arg(p));
        // A drive without a default directory stays in the log-on directory.
        const QString fallback = m_drives.currentDefaultDir();
        dir = fallback.isEmpty() ? logonDir : fallback;
        setPath(dir);
        listed = listIn(dir);
    }
    if (!listed.ok() || op.cancelled()) {
        if (op.cancelled()) {
            // A cancelled listing leaves the lists and the path as they were before the read.
            fillLists();
            if (!m_listing.path.isEmpty()) setPath(m_listing.path);
        } else {
            prompts::show(M1(listed.error->number, listed.error->description), {},
                          prompts::Icon::Information);
        }
        setStatus(tr("Idle"));
        setOk(true);
        return ReadResult::ListingFailed;
    }

    // isHidden tells whether the list itself was hidden, not whether it is on screen. With
    // isVisible, a read made before the dialog is shown would leave the list hidden for good.
    const bool fileListShown = !ftplist->isHidden();
    ftplist->hide();
    setStatus(tr("Idle"));

    m_serverPath = d.directory();
    incoming.path = m_serverPath;
    incoming.applyNoDirMarker();
    // Named after the directory the server listed, which is the one asked for unless that was
    // "." or was refused.
    writeCacheFile(cacheFile(incoming.path.isEmpty() ? p : incoming.path), incoming);
    // Comes after the cache file is written, because the move may leave incoming without its
    // names.
    m_listing = std::move(incoming);
    fillLists();

    if (ftplist->count() > 0) ftplist->setCurrentRow(0);
    if (fileListShown) ftplist->show();
    setPath(m_serverPath);
    // The drive keeps the log-on a while for the next call; it closes the connection itself.
    setStatus(tr("Closing Connection"));
    setStatus(tr("Idle"));
    setOk(true);
    return ReadResult::FromServer;
}

void RemoteBrowser::EnterDirectory() {
    if (m_reading) return;
    if (ftpdirlist->currentRow() < 0) return;
    const QString name = ftpdirlist->currentText();
    const QString p = path();
    if (name == QLatin1String("..")) {
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        // A path without a slash has no parent to go to, so the double click does nothing.
        if (slash < 0) return;
        // The slash is kept: "/pub/docs" gives "/pub/", and "/pub" gives "/". Cut before the
        // slash, "/pub" would become an empty request and lead to the log-on directory instead.
        ReadRemoteDirectory(p.left(slash + 1));
        return;
    }
    setRefresh(false);
    // Adds a slash only where one is missing: "/" and "docs" give "/docs", "/pub" and "docs" give
    // "/pub/docs".
    ReadRemoteDirectory(p.endsWith(QLatin1Char('/')) ? p + name : p + QLatin1Char('/') + name);
    setRefresh(true);
}

void RemoteBrowser::RefreshDirectory() {
    if (m_reading) return;
    WaitCursor wait;
    setRefresh(false);
    if (nocache->isChecked()) {
        ReadRemoteDirectory(path());
    } else {
        // The box is ticked for the length of the read to keep ReadRemoteDirectory off the cache,
        // and unticked afterwards as the user had it. The cache is offered only when the path
        // shown is not the one the server last reported, as after a read from the cache or a path
        // typed by hand.
        nocache->setChecked(true);
        if (path() != m_serverPath &&
            prompts::askYesNo(tr("Do you want to read the directory from the cache (if present)?")))
            nocache->setChecked(false);
        ReadRemoteDirectory(path());
        nocache->setChecked(false);
    }
    setRefresh(true);
}

// Reads the shown path from the server without asking about the cache, then leaves the box as the
// user had it.
void RemoteBrowser::RefreshFromServer() {
    if (m_reading) return;
    const bool ticked = nocache->isChecked();
    if (!ticked) nocache->setChecked(true);
    ReadRemoteDirectory(path());
    if (!ticked) nocache->setChecked(false);
}

// Lets the refresh make the change, so that one log-on serves both the change and the listing that
// shows it.
void RemoteBrowser::refreshWith(const PendingAction& action) {
    m_pending = action;
    RefreshDirectory();
    // Taken from the cache, the refresh did not make it: it must not wait for the next read.
    m_pending = PendingAction();
}

namespace {

// Matches a space, a backslash, a slash or a comma anywhere in a name, so "my file.txt" is turned
// down for its space. The expression is built once, at the first call.
const QRegularExpression& badNameCharacters() {
    static const QRegularExpression bad(QStringLiteral("[ \\\\/,]"));
    return bad;
}

}  // namespace

void RemoteBrowser::DeleteFile() {
    if (ftplist->currentRow() < 0 || m_reading) return;
    // Copied before the question is asked, so the file deleted is the one the question named.
    const QString name = ftplist->currentText();
    if (!prompts::askYesNo(tr("%1\r\n\r\nAre you sure you want to delete this file?").arg(name)))
        return;
    refreshWith({PendingAction::DeleteFile, name, {}});
}

void RemoteBrowser::RenameFile() {
    if (ftplist->currentRow() < 0 || m_reading) return;
    const QString name = ftplist->currentText();
    const QString answer = prompts::ask(
        tr("%1\r\n\r\nPlease type a new name for this file.").arg(name), tr("Rename File"), name);
    if (answer.contains(badNameCharacters())) {
        prompts::show(
            tr("You typed an incorrect filename. You cannot use any of the following "
               "characters: / \\ , [space] in filenames."));
        return;
    }
    // An empty answer or the same name ends without a message. Case is ignored, so going from
    // "readme.txt" to "README.TXT" counts as no change.
    if (answer.isEmpty() || answer.compare(name, Qt::CaseInsensitive) == 0) return;
    refreshWith({PendingAction::RenameFile, name, answer});
}

void RemoteBrowser::MakeDirectory() {
    if (chosenKind() != EntryKind::Remote || m_reading) return;
    const QString answer =
        prompts::ask(tr("Please type a the name for the new directory."), tr("Make Directory"));
    if (answer.contains(badNameCharacters())) {
        prompts::show(
            tr("You typed an incorrect name. You cannot use any of the following characters: / "
               "\\ , [space] in directory names."));
        return;
    }
    if (answer.isEmpty()) return;
    refreshWith({PendingAction::MakeDirectory, answer, {}});
}

void RemoteBrowser::RemoveDirectory() {
    const int row = ftpdirlist->selectedRow();
    if (row < 0 || m_reading) return;
    const QString name = ftpdirlist->text(row);
    if (name == QLatin1String("..")) return;
    const QString p = path();
    // The full path is only for the question. The change itself takes the bare name, since
    // runPendingAction passes the directory separately.
    const QString full = p.endsWith(QLatin1Char('/')) ? p + name : p + QLatin1Char('/') + name;
    if (!prompts::askYesNo(
            tr("%1\r\n\r\nAre you sure you want to delete this directory?").arg(full)))
        return;
    refreshWith({PendingAction::RemoveDirectory, name, {}});
}

void RemoteBrowser::offerFileActions() {
    // Menus and filters are set up once; a second call changes nothing.
    if (m_fileMenu) return;
    auto* parent = qobject_cast<QWidget*>(this->parent());
    m_fileMenu = new QMenu(parent);
    m_fileMenu->setObjectName(QStringLiteral("filemenu"));
    connect(m_fileMenu->addAction(tr("Rename File")), &QAction::triggered, this,
            &RemoteBrowser::RenameFile);
    connect(m_fileMenu->addAction(tr("Delete File")), &QAction::triggered, this,
            &RemoteBrowser::DeleteFile);
    m_dirMenu = new QMenu(parent);
    m_dirMenu->setObjectName(QStringLiteral("dirmenu"));
    connect(m_dirMenu->addAction(tr("Make Directory")), &QAction::triggered, this,
            &RemoteBrowser::MakeDirectory);
    m_removeDirAction = m_dirMenu->addAction(tr("Remove Directory"));
    connect(m_removeDirAction, &QAction::triggered, this, &RemoteBrowser::RemoveDirectory);
    // The filters go on the viewports, since that is where an item view gets its mouse events.
    // They are installed last, when the menus that eventFilter opens exist.
    ftplist->viewport()->installEventFilter(this);
    ftpdirlist->viewport()->installEventFilter(this);
}

// Opens the menus on release of the right button and returns false throughout, so the lists still
// handle the event themselves. The file menu needs no test of m_reading, as RenameFile and
// DeleteFile make it.
bool RemoteBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::RightButton) return false;
    if (watched == ftplist->viewport() && ftplist->selectedRow() >= 0) {
        m_fileMenu->popup(me->globalPosition().toPoint());
    } else if (watched == ftpdirlist->viewport() && !m_reading &&
               chosenKind() == EntryKind::Remote) {
        const int row = ftpdirlist->selectedRow();
        // The menu opens without a selected row too, because making a directory needs none;
        // removing one needs a row other than "..".
        m_removeDirAction->setEnabled(row >= 0 && ftpdirlist->text(row) != QLatin1String(".."));
        m_dirMenu->popup(me->globalPosition().toPoint());
    }
    return false;
}
