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
#include <QVBoxLayout>

#include "component_error.h"
#include "directory_cache.h"
#include "document_save.h"
#include "keyboard_access.h"
#include "local_places.h"
#include "net_common.h"
#include "prompts.h"
#include "remote_browser.h"
#include "remote_name_list.h"
#include "session.h"
#include "transfers.h"
#include "window_util.h"

namespace {}  // namespace

uploadform::uploadform(Session& session) : QDialog(session.window()), m_session(session) {
    setObjectName(QStringLiteral("uploadform"));
    setWindowTitle(QStringLiteral("Upload Binary File"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    browser = new RemoteBrowser(DialogKind::Upload, session.drives, session.localdrives,
                                session.workingDir(), session.transfers(), this);
    browser->useFixedPitchLists();

    auto* frame1 = new QGroupBox(QStringLiteral("1. Choose File"), this);
    choose = new QPushButton(QStringLiteral("Click here to choose file"), frame1);
    choose->setObjectName(QStringLiteral("choose"));
    choose->setAutoDefault(false);
    filename = new QLabel(frame1);
    filename->setObjectName(QStringLiteral("filename"));
    filename->setAlignment(Qt::AlignHCenter);
    filetit = new QLabel(frame1);
    filetit->setObjectName(QStringLiteral("filetit"));
    filetit->hide();
    auto* f1 = new QVBoxLayout(frame1);
    f1->addWidget(choose);
    f1->addWidget(filename);

    auto* frame2 = new QGroupBox(QStringLiteral("2. Choose Destination And Directory"), this);
    auto* remotePane = new QWidget(frame2);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(labelFor(QStringLiteral("Upload to:"), browser->remotepath));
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

    auto* frame3 = new QGroupBox(QStringLiteral("3. Choose File Type"), this);
    asciiOption = new QRadioButton(QStringLiteral("ASCII (Text Files)"), frame3);
    asciiOption->setObjectName(QStringLiteral("ascii"));
    binaryOption = new QRadioButton(
        QStringLiteral("Binary (Graphics Files. Word Processor Files, Etc...)"), frame3);
    binaryOption->setObjectName(QStringLiteral("binary"));
    binaryOption->setChecked(true);
    sftpNote = new QLabel(QStringLiteral("This drive uses SFTP, which has no text mode: both "
                                         "options send the file's bytes unchanged."),
                          frame3);
    sftpNote->setObjectName(QStringLiteral("sftpnote"));
    sftpNote->setWordWrap(true);
    sftpNote->hide();
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(asciiOption);
    f3->addWidget(binaryOption);
    f3->addWidget(sftpNote);

    auto* frame4 = new QGroupBox(QStringLiteral("4. Choose OK or Cancel"), this);
    okButton = new QPushButton(QStringLiteral("OK"), frame4);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), frame4);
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

    browser->okButton = okButton;
    browser->remotePane = remotePane;

    connect(choose, &QPushButton::clicked, this, &uploadform::chooseFile);
    connect(browser->drive, &QComboBox::currentTextChanged, this, [this](const QString& entry) {
        sftpNote->setVisible(entry.endsWith(QLatin1String("[Remote Drive, SFTP]")));
    });
    connect(okButton, &QPushButton::clicked, this, &uploadform::OKClick);
    connect(cancelButton, &QPushButton::clicked, this, &uploadform::CancelClick);

    // BuildDriveList leaves the table's current drive as it was.
    browser->BuildDriveList();
    browser->drive->setCurrentIndex(-1);
    adjustSize();
    keepCentred(this);
}

uploadform::~uploadform() = default;

int uploadform::transferMode() const { return asciiOption->isChecked() ? FTP::Text : FTP::Binary; }

void uploadform::chooseFile() {
    QStringList places;
    for (const localplaces::Folder& f :
         localplaces::folders(QDir::homePath(), localplaces::recentFiles(m_session.workingDir())))
        places << f.path;
    const QString path = prompts::current().openFileNameWithPlaces(
        this, QStringLiteral("Choose a file to upload"),
        m_session.workingDir().path(QStringLiteral("temp\\")),
        QStringLiteral("All Files (*);;Text (*.txt);;HTML (*.htm*);;JPEG (*.jpg);;GIF (*.gif);;"
                       "WAV (*.wav)"),
        places);
    if (path.isEmpty()) return;
    filename->setText(QDir::toNativeSeparators(path));
    filetit->setText(QFileInfo(path).fileName());
}

void uploadform::OKClick() {
    if (browser->reading()) return;
    const QString local = filename->text();
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        prompts::show(
            QStringLiteral("The file you have chosen does not appear to exist, or you "
                           "have not chosen a file."));
        return;
    }
    if (browser->path().isEmpty()) {
        prompts::show(QStringLiteral("Please select a destination remote drive and directory."));
        return;
    }
    const QString proposed = filetit->text();
    const QString answer = prompts::ask(
        QStringLiteral("Please type what you want the name of the file to be on the remote drive. "
                       "Simply click OK to accept the current name."),
        QStringLiteral("Remote Filename"), proposed);
    if (answer.isEmpty()) return;
    static const QRegularExpression bad(QStringLiteral("[ /\\\\,]"));
    if (answer != proposed && answer.contains(bad)) {
        prompts::show(
            QStringLiteral("You typed an invalid character in the filename. File names "
                           "cannot contain spaces or any of the following "
                           "characters:\r\n\r\n, \\ / "));
        return;
    }
    UploadFile(*this, local, answer, browser->path());
    accept();
}

void uploadform::CancelClick() {
    FTP& ftp = m_session.transfers().ftp();
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    netcommon::quietly([&] { ftp.setAction(FTP::Idle); });
    QDialog::reject();
}

void uploadform::reject() { CancelClick(); }

void UploadFile(uploadform& dialog, const QString& localPath, const QString& remoteName,
                const QString& remoteDirectory) {
    if (remoteName.isEmpty()) {
        prompts::show(QStringLiteral("There was a problem with the upload file."));
        return;
    }
    Transfers& t = dialog.session().transfers();
    RemoteBrowser& b = *dialog.browser;
    // The drive the browser logged on to.
    if (!b.remoteDrive()) return;
    RemoteDrive& drive = *b.remoteDrive();
    const QString host = drive.site().host;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    b.setStatus(QStringLiteral("Conencting to site"));
    Transfers::Operation op(t, QStringLiteral("Uploading ") + remoteName);
    if (op.cancelled()) return;
    b.setStatus(QStringLiteral("Uploading file"));
    b.setStatus(QStringLiteral("Setting remote directory"));
    const DriveValue<RemoteFileStatus> there = drive.stat(remoteDirectory, remoteName);
    if (op.cancelled()) return;
    if (!there.ok()) {
        if (there.error->number == componenterror::DirectoryRefused)
            prompts::show(QStringLiteral("There was a a problem setting the remote directory to ") +
                          remoteDirectory);
        else
            prompts::show(there.error->description);
        return;
    }
    if (there.value.exists) {
        const QString letters = b.chosenEntry().section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        QApplication::restoreOverrideCursor();
        const bool replace = prompts::askYesNo(
            QStringLiteral("%1 already exists on %2. Replace it?").arg(remoteName, letters));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!replace) return;
    }
    b.setStatus(QStringLiteral("Saving File"));
    bool reported = false;
    QMetaObject::Connection c =
        QObject::connect(&drive, &RemoteDrive::transferFailed, &dialog,
                         [&reported](int, const QString&) { reported = true; });
    // Under a scratch name first, so a broken or cancelled upload leaves a file that was there
    // whole.
    const DriveResult placed =
        drive.upload(remoteDirectory, remoteName, localPath, dialog.transferMode() == FTP::Text);
    QObject::disconnect(c);
    forgetCachedDirectory(t.workingDir(), remoteDirectory);
    if (!placed.ok() && (!op.cancelled() || !placed.leftBehind.isEmpty())) {
        // The drive's transfer event showed its words already; this says what became of the
        // server's file.
        prompts::show(
            UploadFailure(reported ? ComponentError{placed.error->number, {}} : *placed.error,
                          remoteName, host, placed.serverCopy, op.cancelled())
                .description);
    }
    b.setStatus(QStringLiteral("Disconnecting"));
}

int showUploadDialog(Session& session) {
    uploadform* dialog = nullptr;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog = new uploadform(session);
        QApplication::restoreOverrideCursor();
    }
    const int result = prompts::exec(*dialog);
    delete dialog;
    return result;
}
