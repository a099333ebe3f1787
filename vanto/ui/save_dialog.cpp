/*
 * Runs the dialog that saves the active document under a new name, in a local folder or on a
 * remote drive. RemoteBrowser supplies the drive list, the remote lists and the status line. While
 * a drive choice is handled, noteStatus keeps the log-on it reached, and driveChosen then accepts
 * or drops it. OK checks the name, the choice and the document before saveLocal or saveRemote does
 * the work; both leave the dialog open unless the save succeeds. SaveDialogCommand builds the
 * dialog on first use, keeps it between showings and drops it when the drive table changes.
 */
#include "save_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "child_form.h"
#include "component_error.h"
#include "directory_cache.h"
#include "document_save.h"
#include "documents.h"
#include "edit_box.h"
#include "embedded_markup.h"
#include "ftp.h"
#include "keyboard_access.h"
#include "local_places.h"
#include "net_common.h"
#include "password_store.h"
#include "prompts.h"
#include "remote_browser.h"
#include "remote_name_list.h"
#include "remote_stamp.h"
#include "revisions.h"
#include "saving.h"
#include "session.h"
#include "text_files.h"
#include "transfers.h"
#include "window_util.h"

namespace {

// The normal pointer while a question or message waits for the user under the busy one.
struct NormalCursor {
    NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors and each destructor pops one, so a copy would pop a pointer it
    // had not pushed.
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;
};

void tell(const QString& text) {
    NormalCursor normal;
    prompts::show(text);
}

// Holds a bool true for a scope, so that every return clears it. It writes false rather than the
// earlier value, so two must not be nested on the same bool.
struct Flag {
    bool& f;
    explicit Flag(bool& flag) : f(flag) { f = true; }
    ~Flag() { f = false; }
};

QString uploadError(const QString& description, int number) {
    return QCoreApplication::translate("SaveDocumentDialog",
                                       "There has been an error saving this file.\r\n\r\n%1"
                                       "\r\n\r\nError Code: %2")
        .arg(description)
        .arg(number);
}

// The layout belongs to w, so adding a widget also makes it a child of w, whatever parent it was
// created with.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets) l->addWidget(x);
    return w;
}

}  // namespace

LocalDirList::LocalDirList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("dirlist"));
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { enter(item->text()); });
    // Enter goes into the folder; it must not also reach the dialog's OK.
    localplaces::enterOpens(this, [this](int row) { enter(item(row)->text()); });
    localplaces::showRows(this);
}

// An empty path leaves the list empty. A root gets no ".." row, having nothing above it. The
// signal goes out in each case, so the "Save in" label follows even when the list is cleared.
void LocalDirList::setPath(const QString& path) {
    clear();
    m_path = path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(path));
    if (!m_path.isEmpty()) {
        const QDir dir(m_path);
        if (!dir.isRoot()) addItem(QStringLiteral(".."));
        addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    }
    emit pathChanged(m_path);
}

// Takes the text rather than the item, because setPath clears the list and so deletes its items.
void LocalDirList::enter(const QString& name) {
    if (m_path.isEmpty() || name.isEmpty()) return;
    QDir dir(m_path);
    // cdUp and cd return false when the target does not exist, as when a folder was removed after
    // it was listed; the list then stays where it is.
    if (name == QLatin1String("..") ? !dir.cdUp() : !dir.cd(name)) return;
    setPath(dir.absolutePath());
}

SaveDocumentDialog::SaveDocumentDialog(const SaveDialogParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_parts(parts) {
    setObjectName(QStringLiteral("savedial"));
    setWindowTitle(tr("Save Document"));
    browser = new RemoteBrowser(DialogKind::Save, parts.drives, parts.localdrives, parts.dir,
                                parts.transfers, this);

    auto* location = new QGroupBox(tr("1. Choose Document Location"), this);
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(browser->drive);
    locationLayout->addWidget(browser->nocache);

    auto* remote = new QGroupBox(tr("2. Choose a directory and type a new file name"), this);
    remotePane = remote;
    refresh = new QPushButton(tr("Refresh"), remote);
    refresh->setObjectName(QStringLiteral("refresh"));
    // An auto-default button takes over Enter while it has the focus; turning that off leaves
    // Enter to OK.
    refresh->setAutoDefault(false);
    remotefilename = new QLineEdit(remote);
    remotefilename->setObjectName(QStringLiteral("remotefilename"));
    auto* remoteLayout = new QVBoxLayout(remote);
    browser->remotepath->setParent(remote);
    remoteLayout->addWidget(row(remote, {labelFor(tr("Current &Dir:"), browser->remotepath),
                                         browser->remotepath, refresh}));
    auto* lists = new QHBoxLayout;
    browser->ftpdirlist->setParent(remote);
    browser->ftplist->setParent(remote);
    lists->addWidget(browser->ftpdirlist);
    lists->addWidget(browser->ftplist);
    localplaces::showRows(browser->ftpdirlist);
    localplaces::showRows(browser->ftplist);
    remoteLayout->addLayout(lists);
    remoteLayout->addWidget(
        row(remote, {labelFor(tr("&Filename:"), remotefilename), remotefilename}));

    auto* local = new QGroupBox(tr("2. Choose Directory and Type a File Name"), this);
    localPane = local;
    dirlist = new LocalDirList(local);
    dirlist->setAccessibleName(tr("Folders"));
    savefilename = new QLineEdit(local);
    savefilename->setObjectName(QStringLiteral("savefilename"));
    savein = new QLabel(local);
    savein->setObjectName(QStringLiteral("savein"));
    auto* localLayout = new QVBoxLayout(local);
    localLayout->addWidget(dirlist);
    localLayout->addWidget(savein);
    localLayout->addWidget(row(local, {labelFor(tr("File&name:"), savefilename), savefilename}));
    // The remote pane is the one showing at the start. remoteShown reads this hidden state, so it
    // is part of the logic as well as the look.
    local->hide();

    auto* buttons = new QGroupBox(tr("3. Click OK or Cancel"), this);
    ok = new QPushButton(tr("OK"), buttons);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    cancel = new QPushButton(tr("Cancel"), buttons);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch();
    buttonLayout->addWidget(ok);
    buttonLayout->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->addWidget(location);
    top->addWidget(remote);
    top->addWidget(local);
    top->addWidget(buttons);
    top->addWidget(browser->statusbar);
    // Keeps the dialog at the size its layout asks for, so it adjusts when one pane replaces the
    // other.
    top->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(460);

    // The browser's routines work on these controls, which are null in it until set here, so they
    // are handed over before the drive list is built.
    browser->okButton = ok;
    browser->refreshButton = refresh;
    browser->localPane = localPane;
    browser->remotePane = remotePane;
    // A letter without a root sends an empty path, which empties the folder list; saveLocal then
    // asks for a directory.
    connect(browser, &RemoteBrowser::localDriveChosen, this,
            [this](const QString& root) { dirlist->setPath(root); });
    browser->BuildDriveList();
    localplaces::refreshOnShow(*this, *browser, parts.dir);
    // Nothing is chosen until the user picks an entry.
    browser->drive->setCurrentIndex(-1);
    browser->setStatus(QString());

    // The signal arrives while SelectDrive is still running, so noteStatus can record the log-on
    // before driveChosen looks for it.
    connect(browser, &RemoteBrowser::statusChanged, this, &SaveDocumentDialog::noteStatus);
    // Runs after the browser's own SelectDrive, connected in its constructor.
    connect(browser->drive, &QComboBox::activated, this, &SaveDocumentDialog::driveChosen);
    connect(dirlist, &LocalDirList::pathChanged, this, &SaveDocumentDialog::updateSaveIn);
    connect(browser->ftplist, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        remotefilename->setText(browser->ftplist->text(i.row()));
    });
    connect(refresh, &QPushButton::clicked, browser, &RemoteBrowser::RefreshFromServer);
    connect(ok, &QPushButton::clicked, this, &SaveDocumentDialog::OK);
    connect(cancel, &QPushButton::clicked, this, &SaveDocumentDialog::Cancel);

    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    keepCentred(this);
}

SaveDocumentDialog::~SaveDocumentDialog() = default;

bool SaveDocumentDialog::outOfDate() const { return browser->driveListOutOfDate(); }

void SaveDocumentDialog::noteStatus(const QString& text) {
    // The drive the remote choice reached, with a password it may have asked for meanwhile:
    // its site, user and password are what an upload must use too.
    Q_UNUSED(text);
    if (browser->chosenKind() != EntryKind::Remote) return;
    const auto site = browser->logon();
    if (!site) return;
    // Each status text overwrites the record, so a password entered partway through the log-on
    // replaces the earlier one.
    m_logon = Logon{browser->chosenDriveIndex(), site->host, site->user, site->password};
    m_logonNoted = true;
}

// Choosing a local drive after a remote one also drops the log-on, so an old site cannot be
// carried over to a later upload.
void SaveDocumentDialog::driveChosen() {
    // A choice that never got to the server (password not given, bad site) leaves no session:
    // the component may still point at another site.
    if (!m_logonNoted || browser->chosenKind() != EntryKind::Remote) m_logon.reset();
    m_logonNoted = false;
    updateSaveIn();
}

void SaveDocumentDialog::updateSaveIn() {
    savein->setText(tr("Save in %1 as: ").arg(dirlist->path()));
}

// Call this before each showing. The dialog is reused and the drive table is shared, so the
// table's current drive may have moved on since the last time.
void SaveDocumentDialog::prepare() {
    if (m_busy) return;
    ok->setEnabled(true);
    if (m_logon) m_parts.drives.makeCurrent(m_logon->drive);
}

// Tests isHidden rather than isVisible, since a child of a dialog not yet on screen is not visible
// even when its pane is the chosen one. The result is also true before a drive is picked, so OK
// checks for a choice separately.
bool SaveDocumentDialog::remoteShown() const { return localPane->isHidden(); }

void SaveDocumentDialog::OK() {
    // The OK button is disabled only once the upload starts; the flag also covers the check of the
    // name and the question before it.
    if (m_busy) return;
    const bool remote = remoteShown();
    // The marker name hides a directory's contents; a page of that name would hide its own.
    if (remote && remotefilename->text().toUpper().contains(QLatin1String("NODIR.VANTO"))) {
        prompts::show(tr("This is an invalid filename."));
        return;
    }
    if ((remote ? remotefilename : savefilename)->text().isEmpty()) {
        prompts::show(tr("Please type a filename."));
        return;
    }
    // The busy pointer lasts until OK returns, through the save itself, so questions and messages
    // from here on need NormalCursor around them.
    WaitCursor busy;
    if (browser->drive->currentIndex() < 0) return;
    ChildForm* form = m_parts.documents.active();
    if (!form) return;
    {
        // The inner scope ends the normal pointer before the save begins. A refusal returns with
        // nothing written and the dialog still open.
        NormalCursor normal;
        if (!mayPublishPasswords(*form->textbox, this)) return;
    }
    if (remote)
        saveRemote(form);
    else
        saveLocal(form);
}

void SaveDocumentDialog::saveLocal(ChildForm* form) {
    const QString dir = dirlist->path();
    if (dir.isEmpty()) {
        tell(tr("Please choose a directory."));
        return;
    }
    const QString sep = QDir::separator();
    // A root already ends in a separator: "C:\" and "a.htm" give "C:\a.htm", while "C:\web" gives
    // "C:\web\a.htm".
    const QString path = (dir.endsWith(sep) ? dir : dir + sep) + savefilename->text();
    if (QFileInfo::exists(path)) {
        NormalCursor normal;
        // Both No and Cancel return to the open dialog, where another name can be typed.
        if (prompts::current().message(
                this, tr("This file already exists. Do you want to overwrite it?"), {},
                prompts::Icon::Question, prompts::Buttons::YesNoCancel) != prompts::Answer::Yes)
            return;
    }
    // Writes the text or its expansion, then caption, status, location and the revision of the
    // text as typed; a failed write was reported and leaves the document as it was.
    if (!m_parts.saving.saveLocalAs(form, path)) return;
    accept();
}

void SaveDocumentDialog::saveRemote(ChildForm* form) {
    // The log-on must belong to the entry now chosen; without this test the file could go to one
    // site under the letters of another.
    if (!m_logon || m_logon->drive != browser->chosenDriveIndex()) return;
    Flag busy(m_busy);
    m_parts.drives.makeCurrent(m_logon->drive);
    const QString name = remotefilename->text();
    const QString dir = browser->path();
    const RemoteLocation there{m_logon->host, m_logon->user, m_logon->password, dir, name};
    // Keeps the part before the first colon and puts the colon back, so an entry such as "R: Site"
    // gives "R:".
    const QString d = browser->chosenEntry().section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
    Transfers& transfers = m_parts.transfers;
    // The check of the name and the save are one operation for the progress window.
    Transfers::Operation op(transfers, QStringLiteral("Saving ") + name);
    const std::optional<RemoteFileStatus> status = RemoteFileStatusNow(transfers, there);
    if (op.cancelled()) return;
    // Only a file known to exist calls for the question; without a status the save goes ahead.
    if (status && status->exists) {
        NormalCursor normal;
        if (!prompts::askYesNo(tr("%1 already exists on %2. Replace it?").arg(name, d))) return;
    }
    ok->setEnabled(false);
    browser->setStatus(tr("Connecting to site"));
    // The transfers object is shared and outlives this save. The connection is kept so it can be
    // cut afterwards, or later transfers would also set "Saving File" here.
    const QMetaObject::Connection moving =
        connect(&transfers, &Transfers::transferStarted, this,
                [this] { browser->setStatus(tr("Saving File")); });
    // Adds a slash only where the directory lacks one: "R:", "/www" and "a.htm" give
    // "R:/www/a.htm", and "/" gives "R:/a.htm".
    const QString caption =
        d + dir + (dir.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
    // The document's location gets the password through ProtectPassword, whereas the check of the
    // name used the log-on's password directly.
    const DocumentResult result = m_parts.saving.saveRemoteAs(
        form,
        DocumentLocation::remote(there.host, there.user, ProtectPassword(there.password), dir,
                                 name),
        caption,
        {QStringLiteral("Remote File (") + d + dir + QStringLiteral("/)"), there.user,
         m_parts.drives.descriptionlist.value(m_logon->drive)});
    disconnect(moving);
    // Enabled again before the result is examined, so a failed or cancelled save can be tried
    // again from the same dialog.
    ok->setEnabled(true);
    if (!result.ok) {
        // Nothing uploaded, or the upload broke off: the old page stays as it is. Cancelled by
        // the user: the document stays unsaved and the dialog open, without a word.
        if (result.error && (!result.cancelled || !result.leftBehind.isEmpty()))
            tell(uploadError(result.error->description, result.error->number));
        browser->setStatus(QStringLiteral("Idle"));
        return;
    }
    browser->setStatus(tr("Disconnecting from site"));
    browser->setStatus(tr("File Saved"));
    // The cached listing of that directory lacks the new file; the next look reads the server.
    QFile::remove(cacheFilePath(m_parts.dir, browser->chosenLetters(), dir));
    accept();
}

void SaveDocumentDialog::Cancel() {
    // The dialog is kept for the next showing, so it must not be left with OK disabled.
    ok->setEnabled(true);
    // Calls the base class by name: the override of reject calls Cancel, so a plain reject() here
    // would recurse without end.
    QDialog::reject();
}

// Escape reaches a QDialog through reject, so it takes the same path as the Cancel button.
void SaveDocumentDialog::reject() { Cancel(); }

SaveDialogParts saveDialogParts(Session& s) {
    // The values are matched by position and must keep the order of the members of
    // SaveDialogParts.
    return {s.driveTable(), s.localDrives(), s.workingDir(),
            s.transfers(),  s.documents(),   s.saving()};
}

// The session is the parent and deletes this object. That parentage is also how installSaveDialog
// finds an existing command.
SaveDialogCommand::SaveDialogCommand(Session& session) : QObject(&session), m_session(session) {
    setObjectName(QStringLiteral("SaveDialogCommand"));
    session.saving().setSaveAsDialog(this);
    connect(&session, &Session::driveTableChanged, this, [this] {
        // Deletion waits for the event loop because the signal can arrive while the dialog's own
        // code is running. Clearing the pointer at once makes the next call to dialog() build a
        // new one.
        if (m_dialog) m_dialog->deleteLater();
        m_dialog = nullptr;
    });
}

SaveDialogCommand::~SaveDialogCommand() = default;

// Reusing the dialog keeps the user's drive and directory from one showing to the next, until the
// drive list is out of date.
SaveDocumentDialog* SaveDialogCommand::dialog() {
    if (m_dialog && m_dialog->outOfDate()) {
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    if (!m_dialog)
        m_dialog = new SaveDocumentDialog(saveDialogParts(m_session), m_session.window());
    return m_dialog;
}

void SaveDialogCommand::show(const QString& title) {
    if (!m_session.documents().active()) return;
    SaveDocumentDialog* d = dialog();
    // A null title leaves the window title as it is.
    if (!title.isNull()) d->setWindowTitle(title);
    d->prepare();
    prompts::exec(*d);
    // Tests m_dialog again instead of using d, because a change of the drive table during exec
    // clears it and schedules that dialog for deletion.
    if (m_dialog) m_dialog->setWindowTitle(SaveDocumentDialog::tr("Save"));
}

// Can be called repeatedly: a second call returns the first command instead of registering another
// with the session's saving.
SaveDialogCommand* installSaveDialog(Session& session) {
    if (auto* existing =
            session.findChild<SaveDialogCommand*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SaveDialogCommand(session);
}
