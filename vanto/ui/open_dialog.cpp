#include "open_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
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
#include "load_problem.h"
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

AssociatedOpener& opener() {
    static AssociatedOpener installed;
    return installed;
}

const QString kChooseFile = QStringLiteral("Please choose a file from the list.");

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
    if (typed.size() >= 21) return typed.left(20) + QStringLiteral("...");
    return typed;
}

QString tempFileName(const QString& remoteName) {
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QString last = remoteName.split(separators).last();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return {};
    return last;
}

std::pair<int, int> openform::paneHeights(int position) {
    static const std::pair<int, int> table[] = {
        {480, 1620}, {705, 1425}, {930, 1230}, {1155, 1035}, {1380, 840}};
    return table[std::clamp(position, 2, 6) - 2];
}

openform::openform(Session& session) : QDialog(session.window()), m_session(session) {
    setObjectName(QStringLiteral("openform"));
    setWindowTitle(QStringLiteral("Open Document"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    browser = new RemoteBrowser(DialogKind::Open, session.drives, session.localdrives,
                                session.workingDir(), session.transfers(), this);
    browser->useFixedPitchLists();

    // 1. Location
    auto* frame1 = new QGroupBox(QStringLiteral("1. Choose Document Location"), this);
    auto* f1 = new QVBoxLayout(frame1);
    f1->addWidget(browser->drive);
    f1->addWidget(browser->nocache);

    // 2. Local pane
    localPane = new QGroupBox(QStringLiteral("2. Pick File"), this);
    localPane->setObjectName(QStringLiteral("localPane"));
    dirpath = new QLabel(localPane);
    dirpath->setObjectName(QStringLiteral("dirpath"));
    dirlist = new QListWidget(localPane);
    dirlist->setObjectName(QStringLiteral("dirlist"));
    filelist = new QListWidget(localPane);
    filelist->setObjectName(QStringLiteral("filelist"));
    patternlist = new QComboBox(localPane);
    patternlist->setObjectName(QStringLiteral("patternlist"));
    patternlist->addItems({QStringLiteral("*.*"), QStringLiteral("*.txt"), QStringLiteral("*.ini"),
                           QStringLiteral("*.htm*"), QStringLiteral("*.doc"),
                           QStringLiteral("*.bat"), QStringLiteral("*.sys")});
    patternlist->setCurrentIndex(0);
    slider = new QSlider(Qt::Vertical, localPane);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setRange(2, 6);
    slider->setValue(4);
    slider->setInvertedAppearance(true);  // down gives the directory list more room
    slider->setPageStep(1);
    auto* lists = new QVBoxLayout;
    lists->addWidget(dirpath);
    lists->addWidget(dirlist);
    lists->addWidget(filelist);
    lists->addWidget(patternlist);
    auto* local = new QHBoxLayout(localPane);
    local->addLayout(lists, 1);
    local->addWidget(slider);

    // 2. Remote pane
    remotePane = new QGroupBox(QStringLiteral("2. Pick File"), this);
    remotePane->setObjectName(QStringLiteral("remotePane"));
    refresh = new QPushButton(QStringLiteral("<< Refresh"), remotePane);
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setAutoDefault(false);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(browser->remotepath, 1);
    pathRow->addWidget(refresh);
    auto* remote = new QVBoxLayout(remotePane);
    remote->addLayout(pathRow);
    // Directories beside files keeps the dialog within the screen's height.
    auto* ftpLists = new QHBoxLayout;
    ftpLists->addWidget(browser->ftpdirlist);
    ftpLists->addWidget(browser->ftplist);
    browser->ftpdirlist->setMinimumSize(180, 220);
    browser->ftplist->setMinimumSize(180, 220);
    remote->addLayout(ftpLists);

    // 2. URL pane
    urlPane = new QGroupBox(QStringLiteral("2. Enter URL"), this);
    urlPane->setObjectName(QStringLiteral("urlPane"));
    url = new QComboBox(urlPane);
    url->setObjectName(QStringLiteral("url"));
    url->setEditable(true);
    url->setInsertPolicy(QComboBox::NoInsert);
    auto* u = new QVBoxLayout(urlPane);
    u->addWidget(url);
    u->addStretch(1);

    // 3. Options
    auto* frame3 =
        new QGroupBox(QStringLiteral("3. Change Open Specifications If Necessary"), this);
    ascii = new QRadioButton(QStringLiteral("Open As Text Into Editor Document"), frame3);
    ascii->setObjectName(QStringLiteral("ascii"));
    binary = new QRadioButton(QStringLiteral("Open As Binary Into Associated Program"), frame3);
    binary->setObjectName(QStringLiteral("binary"));
    ascii->setChecked(true);
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(ascii);
    f3->addWidget(binary);

    // 4. OK or Cancel
    auto* frame4 = new QGroupBox(QStringLiteral("4. Click OK or Cancel"), this);
    okButton = new QPushButton(QStringLiteral("OK"), frame4);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), frame4);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setAutoDefault(false);
    openall = new QCheckBox(QStringLiteral("Open all files with the same extension"), frame4);
    openall->setObjectName(QStringLiteral("openall"));
    auto* f4 = new QVBoxLayout(frame4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    f4->addLayout(buttons);
    f4->addWidget(openall);

    // The options beside the panes: with lists of a useful height the dialog still fits a
    // small screen.
    auto* panes = new QVBoxLayout;
    panes->addWidget(frame1);
    panes->addWidget(localPane);
    panes->addWidget(remotePane);
    panes->addWidget(urlPane);
    auto* options = new QVBoxLayout;
    options->addWidget(frame3);
    options->addWidget(frame4);
    options->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(panes, 1);
    columns->addLayout(options);
    auto* top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addWidget(browser->statusbar);
    top->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* p : {static_cast<QWidget*>(localPane), static_cast<QWidget*>(remotePane),
                       static_cast<QWidget*>(urlPane)})
        p->hide();

    filemenu = new QMenu(this);
    filemenu->setObjectName(QStringLiteral("filemenu"));
    renameAction = filemenu->addAction(QStringLiteral("Rename File"));
    deleteAction = filemenu->addAction(QStringLiteral("Delete File"));
    connect(renameAction, &QAction::triggered, this, &openform::RenameFile);
    connect(deleteAction, &QAction::triggered, this, &openform::DeleteFile);
    dirmenu = new QMenu(this);
    dirmenu->setObjectName(QStringLiteral("dirmenu"));
    makeDirAction = dirmenu->addAction(QStringLiteral("Make Directory"));
    removeDirAction = dirmenu->addAction(QStringLiteral("Remove Directory"));
    connect(makeDirAction, &QAction::triggered, this, &openform::MakeDirectory);
    connect(removeDirAction, &QAction::triggered, this, &openform::RemoveDirectory);

    browser->okButton = okButton;
    browser->refreshButton = refresh;
    browser->localPane = localPane;
    browser->remotePane = remotePane;
    browser->urlPane = urlPane;
    browser->showLocalDrive = [this](const QString& root) { setLocalDirectory(root); };

    // After the browser's own handler, which runs SelectDrive.
    connect(browser->drive, &QComboBox::activated, this, [this] { afterSelectDrive(); });
    connect(refresh, &QPushButton::clicked, this, [this] {
        Busy b(*this);
        browser->RefreshDirectory();
    });
    connect(okButton, &QPushButton::clicked, this, &openform::OKClick);
    connect(cancelButton, &QPushButton::clicked, this, &openform::CancelClick);
    connect(binary, &QRadioButton::toggled, this, [this](bool on) { openall->setEnabled(!on); });
    connect(patternlist, &QComboBox::activated, this, [this] { refreshLocalFiles(); });
    connect(slider, &QSlider::valueChanged, this, &openform::applySlider);
    connect(dirlist, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { enterLocalDirectory(item->text()); });
    localplaces::enterOpens(dirlist,
                            [this](int row) { enterLocalDirectory(dirlist->item(row)->text()); });
    connect(filelist, &QListWidget::itemDoubleClicked, this, [this] { OKClick(); });
    connect(browser->ftplist, &QAbstractItemView::doubleClicked, this, [this] { OKClick(); });
    browser->ftplist->viewport()->installEventFilter(this);
    browser->ftpdirlist->viewport()->installEventFilter(this);
    browser->remotepath->installEventFilter(this);

    readUrlFile();
    browser->BuildDriveList();
    localplaces::refreshOnShow(*this, *browser, session.workingDir());
    browser->drive->setCurrentIndex(-1);  // nothing is chosen until the user chooses
    applySlider(slider->value());
    adjustSize();
    keepCentred(this);
}

openform::~openform() = default;

void openform::readUrlFile() {
    const QString file = m_session.workingDir().path(QStringLiteral("url.zvn"));
    url->clear();
    if (!QFileInfo::exists(file)) {
        textfiles::writeWhole(file, QByteArray(), false);
        return;
    }
    if (auto lines = textfiles::readLines(file))
        for (const QByteArray& l : *lines)
            if (!l.isEmpty()) {
                // Shown as text, sent as the file's bytes.
                const QString kept = rawtext::decode(l);
                url->addItem(rawtext::display(kept), kept);
            }
    url->setCurrentIndex(-1);
}

bool openform::busy() const { return m_busy > 0 || browser->reading(); }

QString openform::chosenDrive() const {
    const QString entry = browser->chosenEntry();
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon + 1);
}

void openform::afterSelectDrive() {
    m_logon.reset();
    if (browser->chosenKind() != EntryKind::Remote ||
        !browser->statusText().startsWith(QLatin1String("Idle")))
        return;
    FTP& ftp = m_session.transfers().ftp();
    m_logon = Logon{ftp.RemoteHost(), ftp.User(), ftp.Password()};
}

bool openform::applyLogon() const {
    if (!m_logon) return false;
    FTP& ftp = m_session.transfers().ftp();
    try {
        ftp.setRemoteHost(m_logon->host);
    } catch (const ComponentError&) {
        return false;
    }
    ftp.setUser(m_logon->user);
    ftp.setPassword(m_logon->password);
    return true;
}

void openform::applySlider(int position) {
    // Each list keeps its rows at the slider's end that makes it smallest; the slider shares
    // out the rest.
    const auto [dirs, files] = paneHeights(position);
    const int dirsLeast = paneHeights(2).first;
    const int filesLeast = paneHeights(6).second;
    dirlist->setFixedHeight(localplaces::rowsHeight(dirlist) + 2 * dirlist->frameWidth() +
                            ChildForm::twipsToPixelsY(dirs - dirsLeast));
    filelist->setFixedHeight(localplaces::rowsHeight(filelist) + 2 * filelist->frameWidth() +
                             ChildForm::twipsToPixelsY(files - filesLeast));
}

void openform::enterLocalDirectory(const QString& name) {
    if (m_localDir.isEmpty()) return;
    QDir d(m_localDir);
    if (name == QLatin1String("..") ? !d.cdUp() : !d.cd(name)) return;
    setLocalDirectory(d.absolutePath());
}

void openform::setLocalDirectory(const QString& path) {
    m_localDir = path;
    dirpath->setText(QDir::toNativeSeparators(path));
    dirlist->clear();
    if (!path.isEmpty()) {
        QDir d(path);
        if (!d.isRoot()) dirlist->addItem(QStringLiteral(".."));
        dirlist->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name | QDir::IgnoreCase));
    }
    refreshLocalFiles();
}

void openform::refreshLocalFiles() {
    filelist->clear();
    if (m_localDir.isEmpty()) return;
    QString pattern = patternlist->currentText();
    // "*.*" stands for every file, also those without an extension.
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    filelist->addItems(
        QDir(m_localDir)
            .entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

bool openform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser->ftplist->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton && browser->ftplist->selectedRow() >= 0)
            filemenu->popup(me->globalPosition().toPoint());
    } else if (watched == browser->ftpdirlist->viewport() &&
               event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton && !browser->reading() &&
            browser->chosenKind() == EntryKind::Remote) {
            const int row = browser->ftpdirlist->selectedRow();
            removeDirAction->setEnabled(row >= 0 &&
                                        browser->ftpdirlist->text(row) != QLatin1String(".."));
            dirmenu->popup(me->globalPosition().toPoint());
        }
    } else if (watched == browser->remotepath && event->type() == QEvent::MouseButtonDblClick) {
        SetDefaultDirectory();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void openform::reject() { CancelClick(); }

void openform::OKClick() {
    if (!browser->statusText().startsWith(QLatin1String("Idle"))) return;
    Busy b(*this);
    if (!localPane->isHidden())
        okLocal();
    else if (!remotePane->isHidden())
        okRemote();
    else if (!urlPane->isHidden())
        okUrl();
}

void openform::okLocal() {
    const QListWidgetItem* item = filelist->currentItem();
    if (!item || m_localDir.isEmpty()) {
        prompts::show(kChooseFile);
        return;
    }
    QString path = QDir::toNativeSeparators(m_localDir);
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    path += item->text();
    OpenLocalDocument(m_session.documents(), path);
    browser->setStatus(QStringLiteral("Idle"));
}

void openform::okRemote() {
    const int row = browser->ftplist->selectedRow();
    if (row < 0) {
        prompts::show(kChooseFile);
        return;
    }
    const QString name = browser->ftplist->text(row);
    refresh->setEnabled(false);
    if (binary->isChecked())
        downloadBinary(name);
    else if (openall->isChecked())
        openAll(name);
    else
        OpenRemoteText(name, browser->path(), *this);
    okButton->setEnabled(true);
    refresh->setEnabled(true);
}

void openform::openAll(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        prompts::show(
            QStringLiteral("This file has no extension. Therefore all files with the "
                           "same extension cannot be opened."));
        openall->setChecked(false);
        return;
    }
    const QString ext = name.mid(dot + 1);
    const QString quoted = QLatin1Char('"') + ext + QLatin1Char('"');
    if (!prompts::askYesNo(QStringLiteral("Open all files with the extension ") + quoted +
                           QStringLiteral("?")))
        return;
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
                            QStringLiteral("Opening all files with the extension ") + quoted);
    RemoteNameList* list = browser->ftplist;
    // The list is the one read when the loop began: every download leaves it as it is.
    const QStringList names = list->texts();
    const QString path = browser->path();
    for (int i = 0; i < names.size(); ++i) {
        const QString& n = names[i];
        if (n.size() <= ext.size() || !n.endsWith(ext, Qt::CaseInsensitive)) continue;
        if (i < list->count()) list->setCurrentRow(i);
        m_session.window()->setWindowTitle(
            QStringLiteral("PLEASE WAIT... Opening file ") + n + QStringLiteral(". Examined ") +
            QString::number(i) + QStringLiteral(" files of ") + QString::number(names.size() - 1));
        netcommon::quietly([&] { m_session.transfers().ftp().setAction(FTP::Logoff); });
        QApplication::processEvents();
        QApplication::processEvents();
        OpenRemoteText(n, path, *this);
        if (op.cancelled()) break;
    }
    m_session.window()->setWindowTitle(QStringLiteral("Vantrel"));
    m_session.window()->setEnabled(true);
    openall->setChecked(false);
    list->clearSelection();
    if (!op.cancelled())
        prompts::show(QStringLiteral("All files with the extension ") + quoted +
                      QStringLiteral(" have been loaded into Vantrel"));
}

namespace {
// Runs one FTP action; reported tells afterwards whether the component's Error event fired
// (its reaction has shown the error then). Throws the component's error.
void RunAction(FTP& ftp, int action, bool* reported) {
    *reported = false;
    QMetaObject::Connection c = QObject::connect(
        &ftp, &FTP::Error, &ftp, [reported](int, const QString&) { *reported = true; });
    struct Disconnect {
        QMetaObject::Connection& c;
        ~Disconnect() { QObject::disconnect(c); }
    } d{c};
    ftp.setAction(action);
}
}  // namespace

void openform::downloadBinary(const QString& name) {
    const QString local = tempFileName(name);
    if (local.isEmpty()) {
        prompts::show(QStringLiteral("The file name ") + name +
                          QStringLiteral(" cannot be used for a file in the Vantrel Temporary "
                                         "Directory."),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    Transfers& t = m_session.transfers();
    FTP& ftp = t.ftp();
    const QString tempDir = m_session.workingDir().path(QStringLiteral("temp\\"));
    const QString localPath = tempDir + local;
    if (QFileInfo::exists(localPath) &&
        prompts::current().message(
            nullptr,
            QStringLiteral("This file already exists in the Vantrel "
                           "Temporary Directory. Do you want to overwrite it?"),
            {}, prompts::Icon::Question, prompts::Buttons::YesNoCancel) != prompts::Answer::Yes)
        return;
    QDir().mkpath(tempDir);
    browser->setStatus(QStringLiteral("Downloading Binary File"));
    Transfers::Operation op(t, QStringLiteral("Downloading ") + name);
    try {
        // From the drive and directory this dialog shows, whatever used the component since.
        applyLogon();
        ftp.setRemotePath(browser->path());
        ftp.setTransferMode(FTP::Binary);
        ftp.setRemoteFile(name);
        ftp.setLocalFile(localPath);
        t.setContinue(false);
        bool reported = false;
        try {
            RunAction(ftp, FTP::Download, &reported);
            t.waitForTransfer();
        } catch (const ComponentError& e) {
            if (!reported && !op.cancelled()) prompts::show(e.description);
        }
    } catch (const ComponentError& e) {
        if (!op.cancelled()) prompts::show(e.description);
    }
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    refresh->setEnabled(true);
    if (op.cancelled()) {
        // The download replaces its file only when complete, so a file that was there is whole;
        // nothing is opened and the dialog stays for another choice.
        browser->setStatus(QStringLiteral("Idle"));
        return;
    }
    if (QFileInfo(localPath).isFile()) {
        browser->setStatus(QStringLiteral("Loading Associated Application / Viewer"));
        QApplication::processEvents();
        const QString problem = openWithAssociatedProgram(localPath, tempDir);
        if (!problem.isEmpty())
            prompts::show(QStringLiteral("There was a problem running the file ") + localPath +
                          QStringLiteral(".\r\n\r\nError:\r\n\r\n") + problem);
    } else {
        prompts::show(QStringLiteral("There was a problem downloading this file."));
    }
    browser->setStatus(QStringLiteral("Idle"));
    hide();
    ascii->setChecked(true);
}

void openform::okUrl() {
    okButton->setEnabled(false);
    refresh->setEnabled(false);
    Transfers& t = m_session.transfers();
    HTTP& http = t.http();
    QString typed = url->currentText();
    // An entry of url.zvn chosen as it stands goes with its own bytes.
    if (const int at = url->currentIndex(); at >= 0 && typed == url->itemText(at))
        typed = url->itemData(at).toString();
    t.setContinue(false);
    http.setURL(urlToRetrieve(typed));
    browser->setStatus(QStringLiteral("Initialising"));
    http.setWinsockLoaded(true);
    QApplication::processEvents();
    browser->setStatus(QStringLiteral("Retrieving URL"));
    t.retrievedText.clear();
    auto finish = [this] {
        browser->setStatus(QStringLiteral("Idle"));
        okButton->setEnabled(true);
        refresh->setEnabled(true);
    };
    Transfers::Operation op(t, QStringLiteral("Retrieving ") + urlToRetrieve(typed));
    try {
        http.setAction(HTTP::Get);
    } catch (const ComponentError& e) {
        if (op.cancelled()) {
            // Nothing opens; the dialog stays as it was.
            t.retrievedText.clear();
        } else if (e.number == componenterror::UrlNotSatisfied)
            prompts::show(QStringLiteral("There was an error. The URL that was typed either points "
                                         "to a file which does not exists, or is not complete. Use "
                                         "full URLs whenever possible."),
                          {}, prompts::Icon::Exclamation);
        else
            prompts::show(QStringLiteral("There was an error: ") + e.description);
        finish();
        return;
    }
    t.waitForTransfer();
    browser->setStatus(QStringLiteral("Formatting retrieved document"));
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
    form->document().markChanged();
    showWindow(docs, form);
    if (url->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        url->addItem(typed);
    finish();
}

void openform::CancelClick() {
    try {
        m_session.transfers().ftp().setAction(FTP::Logoff);
    } catch (const ComponentError& e) {
        prompts::show(QStringLiteral("There has been an error. ") + e.description +
                      QStringLiteral("\r\n\r\nError Code: ") + QString::number(e.number) +
                      QStringLiteral("\r\n\r\nPlease retry."));
        return;
    }
    hide();
    okButton->setEnabled(true);
    openall->setChecked(false);
    browser->setStatus(QStringLiteral("Idle"));
}

void openform::DeleteFile() {
    if (browser->ftplist->currentRow() < 0 || browser->reading()) return;
    const QString name = browser->ftplist->currentText();
    if (!prompts::askYesNo(name +
                           QStringLiteral("\r\n\r\nAre you sure you want to delete this file?")))
        return;
    runPendingAction(FTP::DeleteFile, name);
}

void openform::RenameFile() {
    if (browser->ftplist->currentRow() < 0 || browser->reading()) return;
    const QString name = browser->ftplist->currentText();
    const QString answer =
        prompts::ask(name + QStringLiteral("\r\n\r\nPlease type a new name for this file."),
                     QStringLiteral("Rename File"), name);
    static const QRegularExpression bad(QStringLiteral("[ \\\\/,]"));
    if (answer.contains(bad)) {
        prompts::show(
            QStringLiteral("You typed an incorrect filename. You cannot use any of the "
                           "following characters: / \\ , [space] in filenames."));
        return;
    }
    if (answer.isEmpty() || answer.compare(name, Qt::CaseInsensitive) == 0) return;
    runPendingAction(FTP::RenameFile, name, answer);
}

void openform::runPendingAction(int action, const QString& name, const QString& altName) {
    Busy b(*this);
    browser->ftpaction = QString::number(action);
    browser->ftpvar = name;
    browser->ftpaltfile = altName;
    browser->RefreshDirectory();
    // Taken from the cache, the refresh did not perform it: it must not wait for the next read.
    browser->ftpaction.clear();
    browser->ftpvar.clear();
    browser->ftpaltfile.clear();
}

void openform::MakeDirectory() {
    if (browser->chosenKind() != EntryKind::Remote || browser->reading()) return;
    const QString answer =
        prompts::ask(QStringLiteral("Please type a the name for the new directory."),
                     QStringLiteral("Make Directory"));
    static const QRegularExpression bad(QStringLiteral("[ \\\\/,]"));
    if (answer.contains(bad)) {
        prompts::show(
            QStringLiteral("You typed an incorrect name. You cannot use any of the "
                           "following characters: / \\ , [space] in directory names."));
        return;
    }
    if (answer.isEmpty()) return;
    runPendingAction(FTP::MakeDirectory, answer);
}

void openform::RemoveDirectory() {
    const int row = browser->ftpdirlist->selectedRow();
    if (row < 0 || browser->reading()) return;
    const QString name = browser->ftpdirlist->text(row);
    if (name == QLatin1String("..")) return;
    const QString path = browser->path();
    const QString full =
        path.endsWith(QLatin1Char('/')) ? path + name : path + QLatin1Char('/') + name;
    if (!prompts::askYesNo(
            full + QStringLiteral("\r\n\r\nAre you sure you want to delete this directory?")))
        return;
    runPendingAction(FTP::RemoveDirectory, name);
}

void openform::SetDefaultDirectory() {
    if (browser->chosenKind() != EntryKind::Remote || busy()) return;
    const int index = browser->chosenDriveIndex();
    RemoteDriveTable& drives = m_session.drives;
    if (!drives.valid(index)) return;
    const QString path = browser->path();
    if (!prompts::askYesNo(QStringLiteral("Do you want to make ") + path +
                           QStringLiteral(" the default directory for ") + drives.currentSite() +
                           QStringLiteral("?")))
        return;
    Busy b(*this);
    drives.makeCurrent(index);
    drives.setDefaultDir(index, path);
    try {
        drives.WriteSiteFile(m_session.workingDir());
    } catch (const textfiles::FileError& e) {
        prompts::show(QStringLiteral("The remote drive table could not be written.\r\n\r\n") +
                          e.description + QStringLiteral(" (Error Code #") +
                          QString::number(e.number) + QStringLiteral(")"),
                      {}, prompts::Icon::Exclamation);
    }
    browser->SelectDrive();
    afterSelectDrive();
}

ChildForm* OpenRemoteText(const QString& file, const QString& path, openform& dialog) {
    openform::Busy busy(dialog);
    Session& session = dialog.session();
    Transfers& t = session.transfers();
    FTP& ftp = t.ftp();
    RemoteBrowser& b = *dialog.browser;
    Transfers::Operation op(t, QStringLiteral("Opening ") + file);
    auto finish = [&] {
        dialog.okButton->setEnabled(true);
        dialog.refresh->setEnabled(true);
        b.setStatus(QStringLiteral("Idle"));
    };

    dialog.okButton->setEnabled(false);
    dialog.refresh->setEnabled(false);
    b.setStatus(QStringLiteral("Opening Connection"));
    if (!dialog.applyLogon()) {
        prompts::show(
            QStringLiteral("Please choose a remote drive and directory in the Open "
                           "Document dialog first."));
        finish();
        return nullptr;
    }
    RemoteOpenEvents events;
    events.downloading = [&] { b.setStatus(QStringLiteral("Opening File")); };
    std::optional<FileStamp> stamp;
    events.fileStatus = [&](const RemoteFileStatus& status) { stamp = stampOf(status); };
    bool repaired = false;
    events.lineEndsRepaired = [&] { repaired = true; };
    const RemoteLocation there{ftp.RemoteHost(), ftp.User(), ftp.Password(), path, file};
    const auto failure = DownloadRemoteText(t, there, events);
    // A cancelled open opens no window and needs no message.
    if (op.cancelled()) {
        finish();
        return nullptr;
    }
    if (failure) {
        if (failure->step == RemoteDownloadFailure::Step::Directory)
            prompts::show(QStringLiteral("There was a problem with the directory \r\n\r\n") + path +
                          QStringLiteral("\r\n\r\n") + failure->error.description);
        else if (!failure->reported)
            prompts::show(failure->error.description);
        finish();
        return nullptr;
    }

    Documents& docs = session.documents();
    RemoteDriveTable& drives = session.drives;
    const QString drive = dialog.chosenDrive();
    int index = b.chosenDriveIndex();
    if (!drives.valid(index)) index = drives.current();
    ChildForm* form = docs.createWindow();
    docs.addEntry(form, file);
    form->setPanel(1, QStringLiteral("Remote (") + drive + path + QStringLiteral(")"));
    form->setPanel(2, drives.valid(index) ? drives.usernamelist[index] : QString());
    form->setPanel(3, drives.valid(index) ? drives.descriptionlist[index] : QString());
    form->setCaption(drive + path +
                     (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + file);

    b.setStatus(QStringLiteral("Opening File ") + file);
    QApplication::processEvents();
    ShowNotices(docs.LoadTransferredText(
                        form,
                        DocumentLocation::remote(there.host, there.user,
                                                 ProtectPassword(there.password), path, file),
                        stamp)
                    .notices);

    dialog.hide();
    b.setStatus(QStringLiteral("Closing Connection"));
    showWindow(docs, form);
    if (repaired)
        form->showNotice(
            QStringLiteral("The server sent every line end as CR CR LF; the page "
                           "was read with CR LF."));
    finish();
    return form;
}
