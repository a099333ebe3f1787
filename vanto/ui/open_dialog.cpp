/*
 * Builds the modal dialog that opens a document from a local drive, a remote drive or a URL, and
 * carries out the open itself. OKClick is the way in: the pane that is not hidden selects okLocal,
 * okRemote or okUrl, and okRemote goes on to downloadBinary, openAll or OpenRemoteText. Two states
 * tie the steps together: the status text, which must start with "Idle" before OK acts, and the
 * m_busy count, held up by Busy objects. Events are processed in the middle of an open, so a
 * status other than Idle is what turns a second OK away. An open must therefore end by putting
 * Idle back and enabling the buttons.
 */
#include "open_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "child_form.h"
#include "component_error.h"
#include "documents.h"
#include "edit_box.h"
#include "embedded_overlay.h"
#include "keyboard_access.h"
#include "load_problem.h"
#include "local_browser.h"
#include "local_places.h"
#include "net_common.h"
#include "notices.h"
#include "password_store.h"
#include "prompts.h"
#include "raw_text.h"
#include "remote_browser.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "remote_open.h"
#include "remote_stamp.h"
#include "session.h"
#include "text_files.h"
#include "transfers.h"
#include "window_util.h"

namespace {

// Holds the installed function in a local static, so it exists on first use whatever the order of
// static initialisation. The reference lets setAssociatedOpener replace it; an empty function
// tests false and selects the desktop.
AssociatedOpener& opener() {
    static AssociatedOpener installed;
    return installed;
}

// Shared last step of okUrl and OpenRemoteText, called once the text and its location are in the
// form, so the user first sees a finished document. The subwindow, if there is one, is shown
// before the form is activated and focused.
void showWindow(Documents& docs, ChildForm* form) {
    if (QMdiSubWindow* sub = docs.subWindowOf(form)) sub->show();
    docs.activate(form);
    form->setFocus();
}

}  // namespace

void setAssociatedOpener(AssociatedOpener o) { opener() = std::move(o); }

QString openWithAssociatedProgram(const QString& path, const QString& workingDir) {
    if (opener()) return opener()(path, workingDir);
    // The desktop starts the program in a directory of its own choosing.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return {};
    return QStringLiteral("No program is associated with this file, or it could not be started.");
}

QString urlToRetrieve(const QString& typed) {
    // Not a regular expression: it fails on a text that keeps bytes which are not UTF-8.
    if (typed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        typed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return typed;
    return QStringLiteral("http://") + typed;
}

QString shortUrl(const QString& typed) {
    // The cut starts at 21 characters: a text of 20 is returned whole, one of 21 becomes its first
    // 20 plus three dots, 23 in the end.
    if (typed.size() >= 21) return typed.left(20) + QStringLiteral("...");
    return typed;
}

QString tempFileName(const QString& remoteName) {
    // Both slashes count as separators, because a backslash in a server's name would act as a
    // directory separator in a Windows path. "pub/docs\\a.txt" written with one backslash gives
    // "a.txt", while "pub/docs/" ends in an empty element and gives an empty name, which
    // downloadBinary refuses.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QString last = remoteName.split(separators).last();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return {};
    return last;
}

// Places the widgets that RemoteBrowser brings among the dialog's own, then wires them up and
// fills the lists. The order at the end matters: the browser must have its buttons and panes
// before the drive list is built, and the choice is cleared after the list is filled. The widgets
// have Qt parents, so plain pointers are enough and nothing is deleted by hand.
OpenDocumentDialog::OpenDocumentDialog(Session& session)
    : QDialog(session.window()), m_session(session) {
    setObjectName(QStringLiteral("openform"));
    setWindowTitle(tr("Open Document"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button. Esc still reaches the dialog through reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_browser = new RemoteBrowser(DialogKind::Open, session.driveTable(), session.localDrives(),
                                  session.workingDir(), session.transfers(), this);
    RemoteBrowser& b = *m_browser;
    b.useFixedPitchLists();
    b.offerFileActions();
    b.nocache->setText(tr("&Never use directory cache"));

    // 1. Location
    auto* frame1 = new QGroupBox(tr("1. Choose Document Location"), this);
    auto* f1 = new QGridLayout(frame1);
    f1->addWidget(labelFor(tr("Dri&ve:"), b.drive), 0, 0);
    f1->addWidget(b.drive, 0, 1);
    f1->addWidget(b.nocache, 1, 0, 1, 2);
    f1->setColumnStretch(1, 1);

    // 2. Local pane
    m_localPane = new QGroupBox(tr("2. Pick File"), this);
    m_localPane->setObjectName(QStringLiteral("localPane"));
    m_local = new LocalBrowser(m_localPane);
    (new QVBoxLayout(m_localPane))->addWidget(m_local);

    // 2. Remote pane
    m_remotePane = new QGroupBox(tr("2. Pick File"), this);
    m_remotePane->setObjectName(QStringLiteral("remotePane"));
    m_refresh = new QPushButton(tr("<< &Refresh"), m_remotePane);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    // Push buttons in a QDialog are auto-default, so one with the focus would take Enter for
    // itself. Switching that off here and on Cancel leaves Enter to OK.
    m_refresh->setAutoDefault(false);
    auto* remote = new QGridLayout(m_remotePane);
    remote->addWidget(labelFor(tr("&Path:"), b.remotepath), 0, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(b.remotepath, 1);
    pathRow->addWidget(m_refresh);
    remote->addLayout(pathRow, 0, 1, 1, 3);
    // Directories beside files keeps the dialog within the screen's height.
    remote->addWidget(labelFor(tr("Fol&ders:"), b.ftpdirlist), 1, 0, Qt::AlignTop);
    remote->addWidget(b.ftpdirlist, 1, 1);
    remote->addWidget(labelFor(tr("Fi&les:"), b.ftplist), 1, 2, Qt::AlignTop);
    remote->addWidget(b.ftplist, 1, 3);
    b.ftpdirlist->setMinimumSize(180, 220);
    b.ftplist->setMinimumSize(180, 220);

    // 2. URL pane
    m_urlPane = new QGroupBox(tr("2. Enter URL"), this);
    m_urlPane->setObjectName(QStringLiteral("urlPane"));
    m_url = new QComboBox(m_urlPane);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setEditable(true);
    // Without NoInsert, Enter in the field would add whatever was typed to the list. okUrl adds an
    // address itself, after the page has been retrieved.
    m_url->setInsertPolicy(QComboBox::NoInsert);
    auto* u = new QGridLayout(m_urlPane);
    u->addWidget(labelFor(tr("&URL:"), m_url), 0, 0);
    u->addWidget(m_url, 0, 1);
    u->setRowStretch(1, 1);
    u->setColumnStretch(1, 1);

    // 3. Options
    auto* frame3 = new QGroupBox(tr("3. Change Open Specifications If Necessary"), this);
    m_ascii = new QRadioButton(tr("Open As &Text Into Editor Document"), frame3);
    m_ascii->setObjectName(QStringLiteral("ascii"));
    m_binary = new QRadioButton(tr("Open As &Binary Into Associated Program"), frame3);
    m_binary->setObjectName(QStringLiteral("binary"));
    // The two radio buttons share frame3 as parent, which makes them exclusive: checking one
    // unchecks the other. downloadBinary relies on this when it goes back to text.
    m_ascii->setChecked(true);
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(m_ascii);
    f3->addWidget(m_binary);

    // 4. OK or Cancel
    auto* frame4 = new QGroupBox(tr("4. Click OK or Cancel"), this);
    m_ok = new QPushButton(tr("OK"), frame4);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), frame4);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    m_openall = new QCheckBox(tr("&Open all files with the same extension"), frame4);
    m_openall->setObjectName(QStringLiteral("openall"));
    auto* f4 = new QVBoxLayout(frame4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    f4->addLayout(buttons);
    f4->addWidget(m_openall);

    // The options beside the panes: with lists of a useful height the dialog still fits a
    // small screen.
    auto* panes = new QVBoxLayout;
    panes->addWidget(frame1);
    panes->addWidget(m_localPane);
    panes->addWidget(m_remotePane);
    panes->addWidget(m_urlPane);
    auto* options = new QVBoxLayout;
    options->addWidget(frame3);
    options->addWidget(frame4);
    options->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(panes, 1);
    columns->addLayout(options);
    auto* top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addWidget(b.statusbar);
    // The dialog follows its size hint, so it grows and shrinks as panes are shown and hidden, and
    // the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* p : {static_cast<QWidget*>(m_localPane), static_cast<QWidget*>(m_remotePane),
                       static_cast<QWidget*>(m_urlPane)})
        p->hide();

    // These pointers are handed over before BuildDriveList and refreshOnShow run below, so the
    // browser has them by the time it first works with the drives.
    b.okButton = m_ok;
    b.refreshButton = m_refresh;
    b.localPane = m_localPane;
    b.remotePane = m_remotePane;
    b.urlPane = m_urlPane;
    connect(&b, &RemoteBrowser::localDriveChosen, this,
            [this](const QString& root) { m_local->setDirectory(root); });

    // The Busy object lives until the refresh returns, so busy() also reports true for a directory
    // read started from this button.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        Busy busy(*this);
        m_browser->RefreshDirectory();
    });
    connect(m_ok, &QPushButton::clicked, this, &OpenDocumentDialog::OKClick);
    connect(m_cancel, &QPushButton::clicked, this, &OpenDocumentDialog::CancelClick);
    // Opening a whole extension applies to text only. A tick left in the box while it is disabled
    // does no harm, since okRemote looks at m_binary first.
    connect(m_binary, &QRadioButton::toggled, this,
            [this](bool on) { m_openall->setEnabled(!on); });
    connect(m_local, &LocalBrowser::fileActivated, this, &OpenDocumentDialog::OKClick);
    connect(b.ftplist, &QAbstractItemView::doubleClicked, this, [this] { OKClick(); });
    // Routes the field's events through eventFilter, where a double-click offers to make its path
    // the default directory.
    b.remotepath->installEventFilter(this);

    readUrlFile();
    b.BuildDriveList();
    localplaces::refreshOnShow(*this, b, session.workingDir());
    b.drive->setCurrentIndex(-1);  // nothing is chosen until the user chooses
    orderTabsByLayout(this);
    adjustSize();
    keepCentred(this);
}

OpenDocumentDialog::~OpenDocumentDialog() = default;

// Fills the URL list from url.zvn, one address per line with blank lines skipped. If the file does
// not exist an empty one is created and the list stays empty; a file that cannot be read also
// leaves it empty.
void OpenDocumentDialog::readUrlFile() {
    const QString file = m_session.workingDir().path(QStringLiteral("url.zvn"));
    m_url->clear();
    if (!QFileInfo::exists(file)) {
        // Only a convenience for the next time: a missing list reads as empty.
        ignoreFailure(textfiles::writeWhole(file, QByteArray(), false));
        return;
    }
    if (auto lines = textfiles::readLines(file))
        for (const QByteArray& l : *lines)
            if (!l.isEmpty()) {
                // Shown as text, sent as the file's bytes.
                const QString kept = rawtext::decode(l);
                // The item has two forms: the display text for the eye and the decoded line as
                // item data. okUrl takes the data when the entry is chosen unchanged, so the
                // request is not built from the display form.
                m_url->addItem(rawtext::display(kept), kept);
            }
    // Adding the first item to an empty combo box makes it current, which would put that address
    // in the field. Index -1 leaves the field blank.
    m_url->setCurrentIndex(-1);
}

// m_busy is a count and not a flag because operations nest. Opening a remote text holds one Busy
// from OKClick and another from OpenRemoteText; the inner one takes the count from 2 to 1, and the
// dialog still reads as busy.
bool OpenDocumentDialog::busy() const { return m_busy > 0 || m_browser->reading(); }

// The status text itself is the state, so the comparison must use the same translation as the
// writers: RemoteBrowser::tr("Idle"). A path that forgot to restore it would leave OK without
// effect.
bool OpenDocumentDialog::idle() const {
    return m_browser->statusText().startsWith(RemoteBrowser::tr("Idle"));
}

QString OpenDocumentDialog::localDirectory() const { return m_local->directory(); }
void OpenDocumentDialog::setLocalDirectory(const QString& path) { m_local->setDirectory(path); }

// An entry such as "E: docs" gives "E:". Without a colon the whole entry comes back, and
// OpenRemoteText puts the result in front of the path in its captions.
QString OpenDocumentDialog::chosenDrive() const {
    const QString entry = m_browser->chosenEntry();
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon + 1);
}

bool OpenDocumentDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_browser->remotepath && event->type() == QEvent::MouseButtonDblClick) {
        SetDefaultDirectory();
        // Returning true ends the event here, so the field does not also select the word under the
        // pointer.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls reject() for Esc. Sending it to CancelClick makes that key close the remote drive
// and reset the controls just as the button does.
void OpenDocumentDialog::reject() { CancelClick(); }

void OpenDocumentDialog::OKClick() {
    if (!idle()) return;
    Busy b(*this);
    // isHidden() asks whether the pane itself was hidden, unlike isVisible(), which is also false
    // while the dialog around it is hidden. With no pane shown, which is the state after
    // construction, OK does nothing.
    if (!m_localPane->isHidden())
        okLocal();
    else if (!m_remotePane->isHidden())
        okRemote();
    else if (!m_urlPane->isHidden())
        okUrl();
}

void OpenDocumentDialog::okLocal() {
    const QString path = m_local->chosenFile();
    if (path.isEmpty()) {
        prompts::show(tr("Please choose a file from the list."));
        return;
    }
    OpenLocalDocument(m_session.documents(), path);
    m_browser->setStatus(RemoteBrowser::tr("Idle"));
}

// Opens the selected remote file in the way the options ask for. Binary wins over the tick for all
// files, and that tick wins over a single text.
void OpenDocumentDialog::okRemote() {
    const int row = m_browser->ftplist->selectedRow();
    if (row < 0) {
        prompts::show(tr("Please choose a file from the list."));
        return;
    }
    const QString name = m_browser->ftplist->text(row);
    m_refresh->setEnabled(false);
    if (m_binary->isChecked())
        downloadBinary(name);
    else if (m_openall->isChecked())
        openAll(name);
    else
        OpenRemoteText(name, m_browser->path(), *this);
    // The three branches can return early at several points, so both buttons are enabled again
    // here whatever happened in them.
    m_ok->setEnabled(true);
    m_refresh->setEnabled(true);
}

// Opens every listed file that ends in the extension of the chosen one, by calling OpenRemoteText
// for one after another. A file that fails does not stop the run; a cancel does.
void OpenDocumentDialog::openAll(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        prompts::show(
            tr("This file has no extension. Therefore all files with the same extension cannot "
               "be opened."));
        m_openall->setChecked(false);
        return;
    }
    // The extension starts after the first dot, not the last: "site.tar.gz" gives "tar.gz", and a
    // name such as ".profile" gives "profile".
    const QString ext = name.mid(dot + 1);
    const QString quoted = QLatin1Char('"') + ext + QLatin1Char('"');
    if (!prompts::askYesNo(tr("Open all files with the extension %1?").arg(quoted))) return;
    // Its destructor restores the main window on every way out of the function, an exception
    // included. Without it an early exit would leave the application disabled. It is declared
    // before op, so op is destroyed first.
    struct Enable {
        QWidget* w;
        ~Enable() {
            w->setWindowTitle(QStringLiteral("Vantrel"));
            w->setEnabled(true);
        }
    } enable{m_session.window()};
    m_session.window()->setEnabled(false);
    hide();
    // Cancel stops the whole run, not only the file it came in.
    Transfers::Operation op(m_session.transfers(),
                            tr("Opening all files with the extension ") + quoted);
    RemoteNameList* list = m_browser->ftplist;
    // The list is the one read when the loop began: every download leaves it as it is.
    const QStringList names = list->texts();
    const QString path = m_browser->path();
    for (int i = 0; i < names.size(); ++i) {
        const QString& n = names[i];
        // The length test drops a name that consists of the extension alone; the comparison
        // ignores case, so "A.TXT" is opened along with "b.txt".
        if (n.size() <= ext.size() || !n.endsWith(ext, Qt::CaseInsensitive)) continue;
        if (i < list->count()) list->setCurrentRow(i);
        m_session.window()->setWindowTitle(
            tr("PLEASE WAIT... Opening file %1. Examined %2 files of %3")
                .arg(n, QString::number(i), QString::number(names.size() - 1)));
        // The drive keeps its log-on from one file to the next.
        QApplication::processEvents();
        QApplication::processEvents();
        OpenRemoteText(n, path, *this);
        if (op.cancelled()) break;
    }
    // The window is given back here, before the closing message, because the destructor of enable
    // runs only after the user has dismissed that message.
    m_session.window()->setWindowTitle(QStringLiteral("Vantrel"));
    m_session.window()->setEnabled(true);
    // Unticked so that the next OK opens a single file again.
    m_openall->setChecked(false);
    list->clearSelection();
    if (!op.cancelled())
        prompts::show(
            tr("All files with the extension %1 have been loaded into Vantrel").arg(quoted));
}

// Downloads the file into the temporary directory and passes it to its associated program. Up to
// the overwrite question nothing has been changed, so a refusal there leaves the dialog ready for
// another choice. The question comes up only when the file exists, and No and Cancel both end the
// attempt.
void OpenDocumentDialog::downloadBinary(const QString& name) {
    const QString local = tempFileName(name);
    if (local.isEmpty()) {
        prompts::show(
            tr("The file name %1 cannot be used for a file in the Vantrel Temporary Directory.")
                .arg(name),
            {}, prompts::Icon::Exclamation);
        return;
    }
    RemoteDrive* drive = m_browser->remoteDrive();
    if (!drive) return;
    Transfers& t = m_session.transfers();
    const QString tempDir = m_session.workingDir().path(QStringLiteral("temp\\"));
    const QString localPath = tempDir + local;
    if (QFileInfo::exists(localPath) &&
        prompts::current().message(
            nullptr,
            tr("This file already exists in the Vantrel Temporary Directory. Do you want to "
               "overwrite it?"),
            {}, prompts::Icon::Question, prompts::Buttons::YesNoCancel) != prompts::Answer::Yes)
        return;
    QDir().mkpath(tempDir);
    m_browser->setStatus(tr("Downloading Binary File"));
    Transfers::Operation op(t, tr("Downloading ") + name);
    // Set when the drive announces the failure through transferFailed, in which case it is not
    // shown a second time below. The lambda refers to this local variable, so the connection must
    // be cut before the function returns.
    bool reported = false;
    const QMetaObject::Connection c =
        connect(drive, &RemoteDrive::transferFailed, this, [&] { reported = true; });
    // From the drive and directory this dialog shows, whatever used other drives since.
    const DriveValue<bool> got = drive->download(m_browser->path(), name, localPath, false);
    disconnect(c);
    if (!got.ok() && !reported && !op.cancelled()) prompts::show(got.error->description);
    m_refresh->setEnabled(true);
    if (op.cancelled()) {
        // The download replaces its file only when complete, so a file that was there is whole;
        // nothing is opened and the dialog stays for another choice.
        m_browser->setStatus(RemoteBrowser::tr("Idle"));
        return;
    }
    if (QFileInfo(localPath).isFile()) {
        m_browser->setStatus(tr("Loading Associated Application / Viewer"));
        // Lets the new status be painted before the call that starts the program.
        QApplication::processEvents();
        const QString problem = openWithAssociatedProgram(localPath, tempDir);
        if (!problem.isEmpty())
            prompts::show(tr("There was a problem running the file %1.\r\n\r\nError:\r\n\r\n%2")
                              .arg(localPath, problem));
    } else {
        prompts::show(tr("There was a problem downloading this file."));
    }
    m_browser->setStatus(RemoteBrowser::tr("Idle"));
    hide();
    // Back to text for the next open. This unchecks m_binary, whose toggled signal enables the box
    // for opening all files again.
    m_ascii->setChecked(true);
}

// Retrieves the address into t.retrievedText and opens it in a new window. The window is created
// only after get() has returned without throwing, so a failed or cancelled request leaves no empty
// document behind.
void OpenDocumentDialog::okUrl() {
    m_ok->setEnabled(false);
    m_refresh->setEnabled(false);
    Transfers& t = m_session.transfers();
    HTTP& http = t.http();
    QString typed = m_url->currentText();
    // An entry of url.zvn chosen as it stands goes with its own bytes.
    if (const int at = m_url->currentIndex(); at >= 0 && typed == m_url->itemText(at))
        typed = m_url->itemData(at).toString();
    m_browser->setStatus(tr("Initialising"));
    QApplication::processEvents();
    m_browser->setStatus(tr("Retrieving URL"));
    // The page arrives in this shared buffer, so what an earlier request left there is dropped
    // first.
    t.retrievedText.clear();
    // Undoes the disabled buttons and the status. It has to be called on both ways out, after an
    // error and after success.
    auto finish = [this] {
        m_browser->setStatus(RemoteBrowser::tr("Idle"));
        m_ok->setEnabled(true);
        m_refresh->setEnabled(true);
    };
    Transfers::Operation op(t, tr("Retrieving ") + urlToRetrieve(typed));
    try {
        http.get(urlToRetrieve(typed));
    } catch (const ComponentError& e) {
        // The cancel is tested before the error itself, so a request the user stopped ends without
        // an error message.
        if (op.cancelled()) {
            // Nothing opens; the dialog stays as it was.
            t.retrievedText.clear();
        } else if (e.number == componenterror::UrlNotSatisfied)
            prompts::show(tr("There was an error. The URL that was typed either points to a file "
                             "which does not exists, or is not complete. Use full URLs whenever "
                             "possible."),
                          {}, prompts::Icon::Exclamation);
        else
            prompts::show(tr("There was an error: ") + e.description);
        finish();
        return;
    }
    m_browser->setStatus(tr("Formatting retrieved document"));
    QApplication::processEvents();

    Documents& docs = m_session.documents();
    ChildForm* form = docs.createWindow();
    const QString n = docs.addEntry(form, QString());
    form->setPanel(1, QStringLiteral("From URL"));
    form->setPanel(3, shortUrl(typed));
    form->setCaption(QStringLiteral("Untitled [From URL] ") + n);
    docs.setLocation(form, form->caption());
    hide();
    // A page served with CR LF keeps it; only a bare LF gains its CR.
    form->textbox->setBytes(netcommon::crlfLines(t.retrievedText));
    form->document().setLocation(DocumentLocation::web(typed));
    // The page counts as changed from the start, although nobody has typed in it.
    form->document().markChanged();
    showWindow(docs, form);
    // MatchFixedString alone ignores case. The added flag keeps two addresses that differ only in
    // case as separate entries.
    if (m_url->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        m_url->addItem(typed);
    finish();
}

void OpenDocumentDialog::CancelClick() {
    // The drive's kept log-on ends with the dialog; its close cannot fail.
    if (RemoteDrive* drive = m_browser->remoteDrive()) drive->close();
    hide();
    m_ok->setEnabled(true);
    m_openall->setChecked(false);
    m_browser->setStatus(RemoteBrowser::tr("Idle"));
}

// Stores the shown path as the default directory of the chosen drive, after asking. It does
// nothing for a choice that is not remote, during a running operation, or when the drive's index
// is not in the table.
void OpenDocumentDialog::SetDefaultDirectory() {
    if (m_browser->chosenKind() != EntryKind::Remote || busy()) return;
    const int index = m_browser->chosenDriveIndex();
    RemoteDriveTable& drives = m_session.driveTable();
    if (!drives.valid(index)) return;
    const QString path = m_browser->path();
    if (!prompts::askYesNo(tr("Do you want to make %1 the default directory for %2?")
                               .arg(path, drives.currentSite())))
        return;
    Busy b(*this);
    drives.makeCurrent(index);
    drives.setDefaultDir(index, path);
    // A failed write is reported but not undone: the table in memory keeps the new directory, and
    // the drive is selected again in both cases.
    if (const Result<void> written = drives.WriteSiteFile(m_session.workingDir()); !written) {
        const Failure& e = written.failure();
        prompts::show(tr("The remote drive table could not be written.\r\n\r\n%1 (Error Code #%2)")
                          .arg(e.description, QString::number(e.number)),
                      {}, prompts::Icon::Exclamation);
    }
    m_browser->SelectDrive();
}

// Runs in two halves. The first downloads and can end with a cancel or an error, returning nullptr
// with no window made; the second creates the window, loads the text and shows it. openAll calls
// this in a loop, so every return goes through finish() and leaves the dialog ready for the next
// file.
ChildForm* OpenRemoteText(const QString& file, const QString& path, OpenDocumentDialog& dialog) {
    OpenDocumentDialog::Busy busy(dialog);
    Session& session = dialog.session();
    Transfers& t = session.transfers();
    RemoteBrowser& b = *dialog.browser();
    Transfers::Operation op(t, OpenDocumentDialog::tr("Opening ") + file);
    auto finish = [&] {
        dialog.m_ok->setEnabled(true);
        dialog.m_refresh->setEnabled(true);
        b.setStatus(RemoteBrowser::tr("Idle"));
    };

    dialog.m_ok->setEnabled(false);
    dialog.m_refresh->setEnabled(false);
    b.setStatus(RemoteBrowser::tr("Opening Connection"));
    RemoteDrive* drive = b.remoteDrive();
    if (!drive) {
        prompts::show(OpenDocumentDialog::tr(
            "Please choose a remote drive and directory in the Open Document dialog "
            "first."));
        finish();
        return nullptr;
    }
    // The callbacks refer to local variables of this function and are meant for the one download
    // below. stamp stays empty if no file status is delivered.
    RemoteOpenEvents events;
    events.downloading = [&] { b.setStatus(OpenDocumentDialog::tr("Opening File")); };
    std::optional<FileStamp> stamp;
    events.fileStatus = [&](const RemoteFileStatus& status) { stamp = stampOf(status); };
    bool repaired = false;
    events.lineEndsRepaired = [&] { repaired = true; };
    const RemoteDrive::Site& site = drive->site();
    const RemoteLocation there{site.host, site.user, site.password, path, file};
    const auto failure = DownloadRemoteText(t, there, events);
    // A cancelled open opens no window and needs no message.
    if (op.cancelled()) {
        finish();
        return nullptr;
    }
    // A directory problem is shown with the path that caused it. Other failures are shown only if
    // they have not been reported already.
    if (failure) {
        if (failure->step == RemoteDownloadFailure::Step::Directory)
            prompts::show(OpenDocumentDialog::tr(
                              "There was a problem with the directory \r\n\r\n%1\r\n\r\n%2")
                              .arg(path, failure->error.description));
        else if (!failure->reported)
            prompts::show(failure->error.description);
        finish();
        return nullptr;
    }

    Documents& docs = session.documents();
    RemoteDriveTable& drives = session.driveTable();
    const QString letters = dialog.chosenDrive();
    int index = b.chosenDriveIndex();
    // Falls back to the table's current drive when the chosen index is not valid. If that is not
    // valid either, panels 2 and 3 stay empty instead of reading outside the lists.
    if (!drives.valid(index)) index = drives.current();
    ChildForm* form = docs.createWindow();
    docs.addEntry(form, file);
    form->setPanel(1, QStringLiteral("Remote (") + letters + path + QStringLiteral(")"));
    form->setPanel(2, drives.valid(index) ? drives.usernamelist[index] : QString());
    form->setPanel(3, drives.valid(index) ? drives.descriptionlist[index] : QString());
    // The slash is added only where the path lacks one: "E:", "/docs" and "a.txt" give
    // "E:/docs/a.txt", while the path "/" gives "E:/a.txt".
    form->setCaption(letters + path +
                     (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + file);

    b.setStatus(OpenDocumentDialog::tr("Opening File ") + file);
    QApplication::processEvents();
    ShowNotices(docs.LoadTransferredText(
                        form,
                        DocumentLocation::remote(there.host, there.user,
                                                 ProtectPassword(there.password), path, file),
                        stamp)
                    .notices);

    // The dialog goes away only now, with the document loaded. After the failures above it is left
    // as it was, so the user can choose again.
    dialog.hide();
    b.setStatus(RemoteBrowser::tr("Closing Connection"));
    showWindow(docs, form);
    if (repaired)
        form->showNotice(OpenDocumentDialog::tr(
            "The server sent every line end as CR CR LF; the page was read with CR "
            "LF."));
    finish();
    return form;
}
