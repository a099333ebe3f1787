/*
 * Lets the user pick local files or folders and a server directory, then sends them. The choice is
 * kept in m_chosen, and the RemoteBrowser supplies the drive and the directory. OKClick checks
 * both and takes one of two paths: a single file is offered a new name and goes through
 * UploadFile, anything else through uploadChosen, which plans, asks, sends and sums up. While
 * uploadChosen works, m_running points at its upload, and that pointer decides what OK, Cancel and
 * the progress line do. After either path the folders are remembered for the drive and the dialog
 * closes.
 */
#include "upload_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "component_error.h"
#include "directory_cache.h"
#include "document_save.h"
#include "keyboard_access.h"
#include "local_places.h"
#include "net_common.h"
#include "progress_window.h"
#include "prompts.h"
#include "remote_browser.h"
#include "remote_name_list.h"
#include "session.h"
#include "site_upload.h"
#include "transfers.h"
#include "window_util.h"

namespace {

// A summary lists this many files a section and counts the rest.
constexpr int SummaryLines = 30;

// Failed leaves the switch and shares the last return, so its text is the detail alone; the other
// reasons have words of their own, some with the detail added.
QString reasonOf(const UploadMiss& m) {
    switch (m.why) {
        case UploadMiss::Gone:
            return UploadFileDialog::tr("the file no longer exists");
        case UploadMiss::FolderThere:
            return UploadFileDialog::tr("a folder of that name is on the server");
        case UploadMiss::FileThere:
            return UploadFileDialog::tr("a file of that name is on the server");
        case UploadMiss::UnreadableFolder:
            return UploadFileDialog::tr("the folder cannot be read");
        case UploadMiss::FolderLink:
            return UploadFileDialog::tr("a link to a folder");
        case UploadMiss::NotRegular:
            return UploadFileDialog::tr("not a regular file");
        case UploadMiss::SameName:
            return UploadFileDialog::tr("another chosen file or folder has that name");
        case UploadMiss::Kept:
            return UploadFileDialog::tr("kept the server's file");
        case UploadMiss::Cancelled:
            return m.detail.isEmpty()
                       ? UploadFileDialog::tr("the upload was cancelled")
                       : UploadFileDialog::tr("the upload was cancelled; %1").arg(m.detail);
        case UploadMiss::FolderNotMade:
            return UploadFileDialog::tr("the folder could not be made: %1").arg(m.detail);
        case UploadMiss::Failed:
            break;
    }
    return m.detail;
}

// With 33 misses this gives 30 lines and "... and 3 more"; with exactly 30 the loop ends first and
// no closing line is added.
QString missLines(const QList<UploadMiss>& misses) {
    QStringList lines;
    for (const UploadMiss& m : misses) {
        if (lines.size() == SummaryLines) {
            lines << UploadFileDialog::tr("... and %1 more").arg(misses.size() - SummaryLines);
            break;
        }
        lines << QStringLiteral("  %1: %2").arg(m.shown, reasonOf(m));
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

UploadFileDialog::UploadFileDialog(Session& session)
    : QDialog(session.window()), m_session(session) {
    setObjectName(QStringLiteral("uploadform"));
    setWindowTitle(tr("Upload Binary File"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    // The browser makes the drive and directory controls, but this dialog places them in its own
    // frames below, so it has to exist before the layouts are filled.
    browser = new RemoteBrowser(DialogKind::Upload, session.driveTable(), session.localDrives(),
                                session.workingDir(), session.transfers(), this);
    browser->useFixedPitchLists();

    auto* frame1 = new QGroupBox(tr("1. Choose File"), this);
    choose = new QPushButton(tr("Click here to choose file"), frame1);
    choose->setObjectName(QStringLiteral("choose"));
    // With auto-default off here and on the other side buttons, Enter goes to OK even when one of
    // them has the focus.
    choose->setAutoDefault(false);
    addFolder = new QPushButton(tr("Add &Folder..."), frame1);
    addFolder->setObjectName(QStringLiteral("addFolder"));
    addFolder->setAutoDefault(false);
    filename = new QLabel(frame1);
    filename->setObjectName(QStringLiteral("filename"));
    filename->setAlignment(Qt::AlignHCenter);
    filetit = new QLabel(frame1);
    filetit->setObjectName(QStringLiteral("filetit"));
    // Not shown: it carries the name that OKClick proposes for a single file.
    filetit->hide();
    auto* f1 = new QVBoxLayout(frame1);
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(choose, 1);
    chooseRow->addWidget(addFolder);
    f1->addLayout(chooseRow);
    f1->addWidget(filename);

    auto* frame2 = new QGroupBox(tr("2. Choose Destination And Directory"), this);
    auto* remotePane = new QWidget(frame2);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(labelFor(tr("Upload &to:"), browser->remotepath));
    pathRow->addWidget(browser->remotepath, 1);
    auto* remote = new QVBoxLayout(remotePane);
    remote->setContentsMargins(0, 0, 0, 0);
    remote->addLayout(pathRow);
    remote->addWidget(browser->ftpdirlist);
    remote->addWidget(browser->ftplist);
    localplaces::showRows(browser->ftpdirlist);
    localplaces::showRows(browser->ftplist);
    auto* f2 = new QVBoxLayout(frame2);
    f2->addWidget(browser->drive);
    f2->addWidget(browser->nocache);
    f2->addWidget(remotePane);

    auto* frame3 = new QGroupBox(tr("3. Choose File Type"), this);
    asciiOption = new QRadioButton(tr("ASCII (Text Files)"), frame3);
    asciiOption->setObjectName(QStringLiteral("ascii"));
    binaryOption =
        new QRadioButton(tr("Binary (Graphics Files. Word Processor Files, Etc...)"), frame3);
    binaryOption->setObjectName(QStringLiteral("binary"));
    binaryOption->setChecked(true);
    sftpNote = new QLabel(tr("This drive uses SFTP, which has no text mode: both options send "
                             "the file's bytes unchanged."),
                          frame3);
    sftpNote->setObjectName(QStringLiteral("sftpnote"));
    sftpNote->setWordWrap(true);
    sftpNote->hide();
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(asciiOption);
    f3->addWidget(binaryOption);
    f3->addWidget(sftpNote);

    auto* frame4 = new QGroupBox(tr("4. Choose OK or Cancel"), this);
    okButton = new QPushButton(tr("OK"), frame4);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), frame4);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setAutoDefault(false);
    auto* f4 = new QHBoxLayout(frame4);
    f4->addWidget(okButton);
    f4->addWidget(cancelButton);

    auto* top = new QVBoxLayout(this);
    top->addWidget(frame1);
    top->addWidget(frame2);
    top->addWidget(frame3);
    top->addWidget(frame4);
    top->addWidget(browser->statusbar);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // The browser gets these two only now, as they are made after it, and before BuildDriveList
    // runs.
    browser->okButton = okButton;
    browser->remotePane = remotePane;

    connect(choose, &QPushButton::clicked, this, &UploadFileDialog::chooseFile);
    connect(addFolder, &QPushButton::clicked, this, &UploadFileDialog::chooseFolder);
    // After the browser's own reaction, which reads the drive's default directory.
    connect(browser->drive, &QComboBox::activated, this, &UploadFileDialog::restoreRemoteFolder);
    connect(browser->drive, &QComboBox::currentTextChanged, this, [this](const QString& entry) {
        sftpNote->setVisible(entry.endsWith(QLatin1String("[Remote Drive, SFTP]")));
    });
    connect(okButton, &QPushButton::clicked, this, &UploadFileDialog::OKClick);
    connect(cancelButton, &QPushButton::clicked, this, &UploadFileDialog::CancelClick);

    // BuildDriveList leaves the table's current drive as it was.
    browser->BuildDriveList();
    // The dialog opens with no drive chosen. A change made by code does not emit activated, so
    // restoreRemoteFolder waits for the user's own choice.
    browser->drive->setCurrentIndex(-1);
    // The browser's controls are made before this dialog's own: Tab follows the frames.
    orderTabsByLayout(this);
    adjustSize();
    keepCentred(this);
}

UploadFileDialog::~UploadFileDialog() = default;

int UploadFileDialog::transferMode() const {
    return asciiOption->isChecked() ? FTP::Text : FTP::Binary;
}

namespace {

// The folders offered as shortcuts in the file dialogs, worked out by localplaces from the home
// directory and the recent files.
QStringList placesFor(Session& session) {
    QStringList places;
    for (const localplaces::Folder& f :
         localplaces::folders(QDir::homePath(), localplaces::recentFiles(session.workingDir())))
        places << f.path;
    return places;
}

}  // namespace

// Both parts come back empty when the browser's index is not valid in the drive table; callers
// test the site for that before they look up or store anything.
std::pair<QString, QString> UploadFileDialog::driveKey() const {
    const int index = browser->chosenDriveIndex();
    if (!m_session.driveTable().valid(index)) return {};
    return {m_session.driveTable().sitelist[index], m_session.driveTable().usernamelist[index]};
}

// The folder remembered for the chosen drive goes before the last one used with any drive. If the
// folder picked this way is not a directory now, the dialogs start in the working directory's temp
// folder.
QString UploadFileDialog::startFolder() const {
    const UploadFolders folders(m_session.workingDir());
    const auto [site, user] = driveKey();
    QString local = folders.lastLocal();
    if (!site.isEmpty())
        if (const auto e = folders.find(site, user); e && !e->local.isEmpty()) local = e->local;
    if (!local.isEmpty() && QFileInfo(local).isDir()) return local;
    return m_session.workingDir().path(QStringLiteral("temp\\"));
}

void UploadFileDialog::restoreRemoteFolder() {
    // An empty path means there is no listing to move on from, and a reading in progress must not
    // be joined by a second one.
    if (browser->path().isEmpty() || browser->reading()) return;
    const auto [site, user] = driveKey();
    if (site.isEmpty()) return;
    const auto e = UploadFolders(m_session.workingDir()).find(site, user);
    // Without a remembered folder, or when the drive's default directory is already that folder, a
    // second listing would gain nothing.
    if (!e || e->remote.isEmpty() || e->remote == browser->path()) return;
    browser->ReadRemoteDirectory(e->remote);
    // A folder gone from the server is said once: the drive's folder is kept from now on.
    if (!browser->path().isEmpty() && browser->path() != e->remote)
        UploadFolders(m_session.workingDir()).remember({site, user, e->local, browser->path()});
}

// Keeps the folder that holds the first chosen item, whether that is a file or a folder: for
// /data/site it stores /data, so the next file dialog shows the item itself. OKClick calls this
// after the upload whatever its outcome.
void UploadFileDialog::rememberFolders() {
    const auto [site, user] = driveKey();
    if (site.isEmpty() || m_chosen.isEmpty()) return;
    const QString local = QFileInfo(m_chosen.first()).absolutePath();
    UploadFolders(m_session.workingDir()).remember({site, user, local, browser->path()});
}

// Seven chosen paths show as five lines and "... and 2 more". The hidden name is filled only for a
// single choice and cleared otherwise.
void UploadFileDialog::showChosen() {
    // The dialog has a fixed size: a long choice would push it off the screen.
    constexpr int ShownPaths = 5;
    QStringList shown;
    for (const QString& p : m_chosen) {
        if (shown.size() == ShownPaths) {
            shown << tr("... and %1 more").arg(m_chosen.size() - ShownPaths);
            break;
        }
        shown << QDir::toNativeSeparators(p);
    }
    filename->setText(shown.join(QLatin1Char('\n')));
    filetit->setText(m_chosen.size() == 1 ? QFileInfo(m_chosen.first()).fileName() : QString());
    adjustSize();
}

void UploadFileDialog::chooseFile() {
    const QStringList paths = prompts::current().openFileNamesWithPlaces(
        this, tr("Choose a file to upload"), startFolder(),
        tr("All Files (*);;Text (*.txt);;HTML (*.htm*);;JPEG (*.jpg);;GIF (*.gif);;"
           "WAV (*.wav)"),
        placesFor(m_session));
    if (paths.isEmpty()) return;
    // Picking files replaces the whole choice, folders included, while chooseFolder adds to it. A
    // dismissed dialog returns an empty list and leaves the choice as it was.
    m_chosen = paths;
    showChosen();
}

void UploadFileDialog::chooseFolder() {
    const QString path = prompts::current().folderName(this, tr("Choose a folder to upload"),
                                                       startFolder(), placesFor(m_session));
    if (path.isEmpty()) return;
    // The cleaned form makes /data/site/ and /data/site the same entry, so a folder picked twice
    // is listed once.
    const QString clean = QDir::cleanPath(path);
    if (!m_chosen.contains(clean)) m_chosen << clean;
    showChosen();
}

void UploadFileDialog::OKClick() {
    // Events are handled during a listing or an upload, so OK can be pressed again then; this
    // keeps a second upload from starting inside the first.
    if (browser->reading() || m_running) return;
    // A single path that no longer exists is not a directory either, so it counts as one file here
    // and is refused by the isFile test below.
    const bool oneFile = m_chosen.size() == 1 && !QFileInfo(m_chosen.first()).isDir();
    bool any = false;
    // One existing item is enough to go on when several are chosen; with nothing chosen the loop
    // does not run and the message appears.
    for (const QString& p : m_chosen) any = any || QFileInfo::exists(p);
    if (!any || (oneFile && !QFileInfo(m_chosen.first()).isFile())) {
        prompts::show(
            tr("The file you have chosen does not appear to exist, or you have not chosen a "
               "file."));
        return;
    }
    if (browser->path().isEmpty()) {
        prompts::show(tr("Please select a destination remote drive and directory."));
        return;
    }
    if (!oneFile) {
        uploadChosen();
        rememberFolders();
        accept();
        return;
    }
    const QString local = m_chosen.first();
    const QString proposed = filetit->text();
    const QString answer = prompts::ask(
        tr("Please type what you want the name of the file to be on the remote drive. Simply "
           "click OK to accept the current name."),
        tr("Remote Filename"), proposed);
    if (answer.isEmpty()) return;
    static const QRegularExpression bad(QStringLiteral("[ /\\\\,]"));
    // The proposed name is accepted as it stands, since the file already has it; only a changed
    // name is checked. "my file.txt" passes untouched, but typing "my file2.txt" is refused for
    // its blank.
    if (answer != proposed && answer.contains(bad)) {
        prompts::show(
            tr("You typed an invalid character in the filename. File names cannot contain "
               "spaces or any of the following characters:\r\n\r\n, \\ / "));
        return;
    }
    UploadFile(*this, local, answer, browser->path());
    rememberFolders();
    accept();
}

// Called by the timer and directly from uploadChosen; it reads the counts from the running upload,
// so it has nothing to show once m_running is cleared.
void UploadFileDialog::showProgress() {
    if (!m_running) return;
    const UploadCount c = m_running->count();
    browser->setStatus(tr("%1 of %2 files, %3")
                           .arg(c.files)
                           .arg(c.filesTotal)
                           .arg(ProgressWindow::bytesText(c.bytes, c.bytesTotal)));
}

// Works in four steps: plan the jobs, ask about names already on the server, send, and show the
// summary. Returning early from the plan leaves the server's files unasked about and unsent, and
// OKClick still closes the dialog afterwards.
void UploadFileDialog::uploadChosen() {
    Transfers& t = m_session.transfers();
    // The drive the browser logged on to.
    if (!browser->remoteDrive()) return;
    RemoteDrive& drive = *browser->remoteDrive();
    const QString letters = browser->chosenLetters() + QLatin1Char(':');
    SelectionUpload upload(drive, m_session.workingDir(), browser->path());
    Transfers::Operation op(t, tr("Uploading to %1").arg(letters));
    // From here Cancel stops the work rather than closing the dialog.
    m_running = &upload;
    // Clears m_running on each way out. Declared after upload and op, it is destroyed before them,
    // so the pointer does not outlive the upload it points at.
    struct Done {
        UploadFileDialog& d;
        ~Done() { d.m_running = nullptr; }
    } done{*this};
    browser->setStatus(tr("Conencting to site"));
    std::optional<ComponentError> unlisted;
    {
        // The block ends the wait cursor before a message or question can appear.
        WaitCursor busy;
        unlisted =
            upload.plan(m_chosen, transferMode() == FTP::Text, [&op] { return op.cancelled(); });
    }
    if (unlisted) {
        // A cancelled plan is not reported, since the user asked for it; other errors are shown.
        if (!op.cancelled()) prompts::show(unlisted->description);
        browser->setStatus(tr("Idle"));
        return;
    }
    // Every question first, so the transfers then run without the user.
    bool all = false, replaceAll = false;
    // The "to all" buttons are offered only when there is more than one job to which they could
    // apply.
    const bool several = upload.jobs().size() > 1;
    for (UploadJob& j : upload.jobs()) {
        // Jobs whose name is not on the server keep the send value they came with.
        if (!j.onServer) continue;
        if (!all) {
            const QString question =
                tr("%1 already exists on %2. Replace it?").arg(j.shown, letters);
            const prompts::Answer a = prompts::current().message(
                this, question, {}, prompts::Icon::Question,
                several ? prompts::Buttons::YesNoToAll : prompts::Buttons::YesNo);
            // Either "to all" answer ends the questions, and replaceAll then decides for the
            // remaining jobs. With three names on the server, Yes and then No to all sends the
            // first and keeps the server's other two.
            all = a == prompts::Answer::YesToAll || a == prompts::Answer::NoToAll;
            replaceAll = a == prompts::Answer::YesToAll;
            // Anything but Yes or Yes to all, a dismissed question included, leaves the server's
            // file alone.
            j.send = a == prompts::Answer::Yes || replaceAll;
        } else {
            j.send = replaceAll;
        }
    }
    QTimer ticker;
    ticker.setInterval(ProgressWindow::UpdateInterval);
    connect(&ticker, &QTimer::timeout, this, &UploadFileDialog::showProgress);
    ticker.start();
    // The timer fires only when events are handled during the run. This call and the one after the
    // run show the first and the final counts in any case.
    showProgress();
    const UploadSummary summary = upload.run([&op] { return op.cancelled(); });
    ticker.stop();
    showProgress();
    QString text =
        summary.cancelled ? tr("The upload was cancelled.") + QStringLiteral("\r\n") : QString();
    // The total is the sum of the three lists: 8 sent, 1 skipped and 1 failed read "Sent 8 of 10
    // files".
    text += tr("Sent %1 of %2 files to %3.")
                .arg(summary.sent.size())
                .arg(summary.sent.size() + summary.skipped.size() + summary.failed.size())
                .arg(letters);
    if (!summary.skipped.isEmpty())
        text += QStringLiteral("\r\n\r\n") + tr("Skipped:") + QStringLiteral("\r\n") +
                missLines(summary.skipped);
    if (!summary.failed.isEmpty())
        text += QStringLiteral("\r\n\r\n") + tr("Failed:") + QStringLiteral("\r\n") +
                missLines(summary.failed);
    browser->setStatus(tr("Idle"));
    // Skipped files alone keep the information icon; only a failure brings the exclamation mark.
    prompts::show(
        text, tr("Upload Binary File"),
        summary.failed.isEmpty() ? prompts::Icon::Information : prompts::Icon::Exclamation);
}

void UploadFileDialog::CancelClick() {
    // While files go, Cancel stops them; the summary then says what was sent.
    if (m_running) {
        m_session.transfers().cancel();
        return;
    }
    // The browser logs off after each listing, and the drive closes its kept log-on after its
    // quiet minute: nothing is left open here.
    QDialog::reject();
}

// Escape and the title bar's close button arrive here, so they too stop a running upload instead
// of closing the dialog over it. CancelClick calls the base class's reject by name, which keeps
// the two from calling each other for ever.
void UploadFileDialog::reject() { CancelClick(); }

// Checks the directory and the name with one stat, asks before replacing, then uploads. The
// outcome is told to the user here and not to the caller, which gets no result.
void UploadFile(UploadFileDialog& dialog, const QString& localPath, const QString& remoteName,
                const QString& remoteDirectory) {
    if (remoteName.isEmpty()) {
        prompts::show(UploadFileDialog::tr("There was a problem with the upload file."));
        return;
    }
    Transfers& t = dialog.session().transfers();
    RemoteBrowser& b = *dialog.browser;
    // The drive the browser logged on to.
    if (!b.remoteDrive()) return;
    RemoteDrive& drive = *b.remoteDrive();
    const QString host = drive.site().host;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the wait cursor off again on every return below.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    b.setStatus(UploadFileDialog::tr("Conencting to site"));
    Transfers::Operation op(t, UploadFileDialog::tr("Uploading %1").arg(remoteName));
    if (op.cancelled()) return;
    b.setStatus(UploadFileDialog::tr("Uploading file"));
    b.setStatus(UploadFileDialog::tr("Setting remote directory"));
    const DriveValue<RemoteFileStatus> there = drive.stat(remoteDirectory, remoteName);
    if (op.cancelled()) return;
    if (!there.ok()) {
        // A refused directory gets its own message naming the directory; other errors show the
        // drive's description.
        if (there.error->number == componenterror::DirectoryRefused)
            prompts::show(
                UploadFileDialog::tr("There was a a problem setting the remote directory to ") +
                remoteDirectory);
        else
            prompts::show(there.error->description);
        return;
    }
    if (there.value.exists) {
        // Keeps what stands before the entry's first colon and puts the colon back: "F: name"
        // becomes "F:".
        const QString letters = b.chosenEntry().section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        // The normal cursor is needed for the question. It is set to waiting again before the
        // answer is tested, so that the Restore object has one cursor to take off even after a No.
        QApplication::restoreOverrideCursor();
        const bool replace = prompts::askYesNo(
            UploadFileDialog::tr("%1 already exists on %2. Replace it?").arg(remoteName, letters));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!replace) return;
    }
    b.setStatus(UploadFileDialog::tr("Saving File"));
    // Set by the drive's signal during the upload, and used below to leave out an error text the
    // user has already seen.
    bool reported = false;
    QMetaObject::Connection c =
        QObject::connect(&drive, &RemoteDrive::transferFailed, &dialog,
                         [&reported](int, const QString&) { reported = true; });
    // Under a scratch name first, so a broken or cancelled upload leaves a file that was there
    // whole.
    const DriveResult placed =
        drive.upload(remoteDirectory, remoteName, localPath, dialog.transferMode() == FTP::Text);
    // The handler writes to a local variable, so it must not stay connected after this function
    // returns.
    QObject::disconnect(c);
    // Done after a failure too, because the upload may have changed the directory before it
    // stopped.
    forgetCachedDirectory(t.workingDir(), remoteDirectory);
    // A cancelled upload is passed over in silence unless it left something behind on the server,
    // which the user has to be told.
    if (!placed.ok() && (!op.cancelled() || !placed.leftBehind.isEmpty())) {
        // The drive's transfer event showed its words already; this says what became of the
        // server's file.
        prompts::show(
            UploadFailure(reported ? ComponentError{placed.error->number, {}} : *placed.error,
                          remoteName, host, placed.serverCopy, op.cancelled())
                .description);
    }
    b.setStatus(UploadFileDialog::tr("Disconnecting"));
}

int showUploadDialog(Session& session) {
    UploadFileDialog* dialog = nullptr;
    {
        // Building the dialog also builds the drive list, so the wait cursor covers the
        // constructor and is gone before the dialog opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog = new UploadFileDialog(session);
        QApplication::restoreOverrideCursor();
    }
    const int result = prompts::exec(*dialog);
    delete dialog;
    return result;
}
