/*
 * Builds the main window and joins its parts: open documents, saving, transfers, overlays and text
 * tools. The constructor creates these helpers, links them through callbacks and builds the menus,
 * whose actions are found again by object name. startUp comes after construction; it creates the
 * working folders and loads the settings, asking for the mail settings when their file does not
 * exist. Many menu actions then work on the active document, which m_documents supplies.
 * closeEvent refuses to exit during a transfer or when a document window stays open, then stores
 * the drive table and waits for the revisions.
 */
#include "mainform.h"
#include "window_util.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "html_colouring.h"
#include "preview_server.h"
#include "main_overlay_host.h"
#include "remote/mail_dialog.h"
#include "remote/transfers.h"
#include "overlays/embedded_overlay.h"
#include "overlays/overlay_commands.h"
#include "remote/document_dialogs.h"
#include "remote/mappings_dialog.h"
#include "remote/save_dialog.h"
#include "overlays/overlay_files.h"
#include "prompts.h"
#include "revisions.h"
#include "saving.h"
#include "text_files.h"
#include "text_tools.h"

namespace {

// A row of a menu table. The name must be unique within the window, since command() finds the
// action by it; an empty shortcut leaves the action without a key.
struct MenuEntry {
    const char* name;     // object name of the action
    const char* caption;  // "&" marks the access key
    const char* shortcut;
};

// buildMenus adds the rows in this order. A row that is renamed must also be renamed wherever
// command() looks it up, or the connect there gets a null action.
const MenuEntry kFileMenu[] = {
    {"menuNew", "&New", "Ctrl+N"},
    {"menuOpen", "&Open", "Ctrl+O"},
    {"menuSave", "&Save", "Ctrl+S"},
    {"menuSaveAs", "Save &As", "Ctrl+A"},
    {"menuSaveAll", "Save A&ll", "Ctrl+L"},
    {"menuAffix", "Affix To All", ""},
    {"menuAppend", "Append To All", ""},
    {"menuMarkAll", "Mark All As Saved", ""},
    {"menuEmail", "&E-mail This Document", "Ctrl+T"},
    {"menuUpload", "Upload &Binary File", "Ctrl+B"},
    {"menuExit", "E&xit", "Ctrl+X"},
};

const MenuEntry kToolsMenu[] = {
    {"menuReplace", "&Replace", "Ctrl+R"},
    {"menuFind", "&Find", "F3"},
    {"menuAddDrives", "&Add Remote Drives", "Ctrl+D"},
    {"menuOverlayManager", "&Overlay Manager", "Ctrl+M"},
    {"menuRevisions", "Revision Manager", "Ctrl+G"},
    {"menuPopupOverlay", "Select &Popup Overlay", "Ctrl+P"},
    {"menuHotlist", "Edit E-mail &Hotlist", "Ctrl+H"},
    {"menuSetEmail", "Set &E-mail Address", "Ctrl+E"},
    {"menuSetRelay", "Set SMTP Mail Rela&y", "Ctrl+Y"},
};

// startUp writes these lines to addrs.zvn when that file does not exist.
const QList<QByteArray> kDefaultHotlist = {
    ";Orvane Vantrel 1.0 Email Hotlist File",
    ";This is a simple file which lists email addresses",
    ";one per line. Comment lines start with ; and are ignored",
    "friend@example.com",
    "colleague@example.org",
};

// One field as the settings file holds it: leading blanks skipped, ended by a comma.
QString readField(const QByteArray& line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    qsizetype end = line.indexOf(',', i);
    // Without a comma the field runs to the end of the line; an empty line gives an empty string.
    if (end < 0) end = line.size();
    return QString::fromLocal8Bit(line.mid(i, end - i));
}

}  // namespace

QString mainform::helpAddress() { return QStringLiteral("https://vantrel.example/help/"); }

// The order of construction matters: m_documents comes first because Saving, TextTools and the
// overlay host are built on it, and buildMenus comes after it because it connects to its signals.
// startUp is a separate call, so no settings file except the colour choice is read here.
mainform::mainform(const WorkingDir& dir, QWidget* parent) : QMainWindow(parent), m_dir(dir) {
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Vantrel"));
    m_area = new QMdiArea(this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_documents = new Documents(m_area, this);
    m_documents->transferFile = m_dir.transferFile();
    m_saving = new Saving(m_dir, *m_documents, localdrives, this);
    m_textTools = new TextTools(*m_documents, lastSearch);
    m_transfers = new Transfers(m_dir, this);
    // Given as a function, so each call builds the settings from the current members and sees an
    // address or relay that was changed later.
    m_transfers->setEmailSettings([this] { return EmailSettings{emailAddress, smtpRelay}; });
    m_saving->setTransfers(m_transfers);
    m_overlayHost = std::make_unique<MainOverlayHost>(*m_documents);
    // The overlay host deals in bytes while Transfers takes QString, so the arguments are
    // converted from the local 8-bit encoding. The body of a mail is passed on as the bytes it is.
    auto s8 = [](const QByteArray& b) { return QString::fromLocal8Bit(b); };
    m_overlayHost->fetchRemote = [this, s8](const QByteArray& u, const QByteArray& p,
                                            const QByteArray& h, const QByteArray& d,
                                            const QByteArray& f) {
        return m_transfers->FetchRemoteText(s8(u), s8(p), s8(h), s8(d), s8(f));
    };
    m_overlayHost->storeRemote = [this, s8](const QByteArray& u, const QByteArray& p,
                                            const QByteArray& h, const QByteArray& d,
                                            const QByteArray& f) {
        return m_transfers->StoreRemoteText(s8(u), s8(p), s8(h), s8(d), s8(f));
    };
    m_overlayHost->fetchUrl = [this, s8](const QByteArray& url) {
        return m_transfers->FetchUrlText(s8(url));
    };
    m_overlayHost->mail = [this, s8](const QByteArray& to, const QByteArray& subject,
                                     const QByteArray& body) {
        return m_transfers->SendMail(s8(to), s8(subject), body);
    };
    m_documents->collapseEmbedded = [this](const QString& path) {
        return CollapseEmbeddedOverlay(m_dir, path);
    };
    // The context is built anew for each expansion, from the overlay host, the variables and the
    // working directory.
    m_saving->expandEmbedded = [this](const QString& target, textfiles::FileError* error) {
        OverlayContext context = overlayContext();
        return ExpandEmbeddedOverlay(context, target, error);
    };
    m_documents->saveActive = [this] { m_saving->SaveActiveDocument(); };
    m_documents->confirmClose = [this](ChildForm* f) { return m_saving->confirmClose(f); };
    // Must run before the command() lookups below, which find only actions that already exist, and
    // before a popup can be requested, since it creates m_popup.
    buildMenus();
    connect(m_documents, &Documents::popupRequested, this,
            [this](ChildForm*, const QPoint& p) { m_popup->popup(p); });
    // The overlay manager, editor, popup and recent overlays; the open, upload and save dialogs.
    new OverlayCommands(*this);
    new DocumentDialogs(*this);
    installSaveDialog(*this);
    // The mappings dialog works on the drive table of this window; its callback emits
    // driveTableChanged, so listeners can follow the change.
    connect(command(QStringLiteral("menuAddDrives")), &QAction::triggered, this, [this] {
        showMappings(this, drives, localdrives, m_dir, [this] { emit driveTableChanged(); });
    });
    resize(900, 650);
}

// Waits for revisions still being written in the background, which also covers a window destroyed
// without passing through closeEvent. m_textTools was created without a parent, so it is deleted
// by hand.
mainform::~mainform() {
    WaitForRevisions();
    delete m_textTools;
}

// Dereferences m_overlayHost, so it may be called only once the constructor has set it.
OverlayContext mainform::overlayContext() { return OverlayContext{*m_overlayHost, m_variables, m_dir}; }

// Searches all descendants of the window, so actions inside menus are found too. An unknown name
// gives null, which the callers in this file do not test for.
QAction* mainform::command(const QString& name) const {
    return findChild<QAction*>(name);
}

// Creates the table actions first and connects them by name further down, so a connect must stay
// below the line that creates its action. Each name is set as the action is added, which is what
// makes the lookup work.
void mainform::buildMenus() {
    auto add = [this](QMenu* menu, const MenuEntry& e) {
        QAction* a = menu->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromUtf8(e.name));
        if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    for (const auto& e : kFileMenu) add(file, e);
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    for (const auto& e : kToolsMenu) add(tools, e);
    tools->addSeparator();
    // The action starts in the state stored in options.zvn. Each toggle writes the new state back
    // and applies it to the open windows; windows created later read it from the action.
    QAction* colour =
        makeColourAction(this, readColourChoice(m_dir.path(QStringLiteral("options.zvn"))));
    tools->addAction(colour);
    connect(colour, &QAction::toggled, this, [this](bool on) {
        writeColourChoice(m_dir.path(QStringLiteral("options.zvn")), on);
        for (ChildForm* f : m_documents->windows())
            if (auto* c = f->textbox->findChild<HtmlColouring*>()) c->setEnabled(on);
    });
    auto* preview = new BrowserPreview(this);
    QAction* previewEntry = tools->addAction(QStringLiteral("Preview in &Browser"));
    previewEntry->setObjectName(QStringLiteral("menuPreviewBrowser"));
    connect(previewEntry, &QAction::triggered, this, [this, preview] {
        ChildForm* form = m_documents->active();
        if (!form) return;
        // An id that is not in the list gives -1, which leaves the location empty, and the
        // document then counts as not local.
        const int at = m_documents->indexOf(form->id);
        const QString location = at >= 0 ? m_documents->filenamelist[at] : QString();
        // Local files bring the files beside them; remote and web documents only their text.
        const bool local = form->remotehost.isEmpty() && QFileInfo(location).isFile();
        if (!preview->preview(form, form->textbox, local ? location : QString(),
                              form->URL.isEmpty() ? QUrl() : QUrl(form->URL)))
            prompts::show(QStringLiteral("The preview could not be shown in a browser."), {},
                          prompts::Icon::Exclamation);
    });
    // Ctrl+F is a second key for Find, kept out of sight.
    auto* findHidden = new QAction(QStringLiteral("Find"), this);
    findHidden->setObjectName(QStringLiteral("menuFindHidden"));
    findHidden->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // A shortcut works only when its action belongs to a widget. Adding it to the window itself
    // makes Ctrl+F work without a menu entry.
    addAction(findHidden);
    connect(findHidden, &QAction::triggered, command(QStringLiteral("menuFind")), &QAction::trigger);

    m_overlaysMenu = menuBar()->addMenu(QStringLiteral("&Overlays"));
    // Named differently from the menuOverlayManager entry under Tools, because command() returns
    // just one action for a name.
    m_overlaysMenu->addAction(QStringLiteral("Overlay &Manager"))
        ->setObjectName(QStringLiteral("menuOverlaysManager"));
    m_documentMenu = menuBar()->addMenu(QStringLiteral("&Document"));
    // Filled each time it is about to open, so opening, closing or renaming a document needs no
    // update of the menu.
    connect(m_documentMenu, &QMenu::aboutToShow, this, &mainform::rebuildDocumentMenu);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("menuAbout"));
    connect(about, &QAction::triggered, this, &mainform::showAbout);

    // Never in the bar: the popup overlay menu of a CTRL-click.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMenu"));
    m_popup->addAction(QStringLiteral("Overlay &Manager"))
        ->setObjectName(QStringLiteral("popupOverlayManager"));

    connect(command(QStringLiteral("menuNew")), &QAction::triggered, this,
            [this] { m_documents->newDocument(); });
    // Exit goes through close(), so the checks in closeEvent apply to it as they do to the
    // window's close button.
    connect(command(QStringLiteral("menuExit")), &QAction::triggered, this, &QWidget::close);
    connect(command(QStringLiteral("menuSave")), &QAction::triggered, this, [this] {
        m_saving->SaveActiveDocument();
        // Saving may have moved the focus, so it is put back for typing to go on. The active
        // document is asked for again after the save and may be null.
        if (ChildForm* f = m_documents->active()) f->textbox->setFocus();
    });
    connect(command(QStringLiteral("menuSaveAs")), &QAction::triggered, this, [this] { m_saving->SaveAs(); });
    connect(command(QStringLiteral("menuSaveAll")), &QAction::triggered, this, [this] { m_saving->SaveAll(); });
    connect(command(QStringLiteral("menuMarkAll")), &QAction::triggered, this,
            [this] { m_saving->MarkAllAsSaved(); });
    connect(command(QStringLiteral("menuAffix")), &QAction::triggered, this, [this] { m_textTools->AffixToAll(); });
    connect(command(QStringLiteral("menuAppend")), &QAction::triggered, this, [this] { m_textTools->AppendToAll(); });
    connect(command(QStringLiteral("menuFind")), &QAction::triggered, this, [this] { m_textTools->Find(); });
    connect(command(QStringLiteral("menuReplace")), &QAction::triggered, this, [this] { m_textTools->Replace(); });
    connect(command(QStringLiteral("menuRevisions")), &QAction::triggered, this,
            &mainform::showRevisionManager);
    connect(command(QStringLiteral("menuSetEmail")), &QAction::triggered, this, &mainform::setEmailAddress);
    connect(command(QStringLiteral("menuSetRelay")), &QAction::triggered, this, &mainform::setMailRelay);
    connect(command(QStringLiteral("menuHotlist")), &QAction::triggered, this, &mainform::editHotlist);
    connect(command(QStringLiteral("menuEmail")), &QAction::triggered, this, &mainform::emailDocument);

    // The menu keys must reach the menus, not the edit box's own key bindings.
    connect(m_documents, &Documents::windowCreated, this, [this, colour, preview](ChildForm* form) {
        connect(form, &ChildForm::documentSaved, preview, [preview, form] { preview->saved(form); });
        // A new window takes over the current colour setting; later toggles reach it through the
        // handler above.
        auto* colouring = new HtmlColouring(form->textbox, colour->isChecked());
        connect(colouring, &HtmlColouring::statusChanged, form, &ChildForm::showNotice);
        // Collects the actions that exist when the window is created, including the hidden Ctrl+F
        // one, so a shortcut given to an action afterwards is not released in this window. Only
        // the first key combination of a shortcut counts.
        for (QAction* a : findChildren<QAction*>())
            if (!a->shortcut().isEmpty()) form->textbox->releaseKey(a->shortcut()[0].toCombined());
    });
}

// Clearing the menu also drops the old actions, each of which holds a pointer to a form that may
// have been closed since.
void mainform::rebuildDocumentMenu() {
    m_documentMenu->clear();
    ChildForm* current = m_documents->active();
    int n = 0;
    for (ChildForm* form : m_documents->windows()) {
        ++n;
        // Windows 1 to 9 get their number as access key, "&3 " for the third; from the tenth on
        // the caption stands alone, as a digit key covers one figure only.
        QString text = (n < 10 ? QStringLiteral("&%1 ").arg(n) : QString()) + form->caption();
        QAction* a = m_documentMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(form == current);
        connect(a, &QAction::triggered, this, [this, form] { m_documents->activate(form); });
    }
}

// The dialog lives on the stack and owns its layout and label, so everything is gone when
// prompts::exec returns.
void mainform::showAbout() {
    QDialog about(this);
    about.setObjectName(QStringLiteral("about"));
    about.setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(&about);
    auto* label = new QLabel(QStringLiteral("Orvane Vantrel 1.0"), &about);
    QFont f = label->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    about.resize(300, 120);
    centreOnScreen(&about);
    prompts::exec(about);
}

// Rebuilds the list as sorted, unique capital letters that start with A. On Windows the roots C:/
// and D:/ give A, C, D; elsewhere the result is A, C.
void mainform::fillLocalDrives() {
    localdrives.clear();
#ifdef Q_OS_WIN
    for (const QFileInfo& d : QDir::drives()) {
        const QString p = d.absolutePath();
        // Keeps only roots that begin with a drive letter and shortens "c:/" to "C".
        if (!p.isEmpty() && p[0].isLetter()) localdrives << p.left(1).toUpper();
    }
#else
    // One drive C whose root is "/".
    localdrives << QStringLiteral("C");
#endif
    localdrives.sort();
    localdrives.removeDuplicates();
    // After the sort an A could only be in first place, so testing the first entry is enough to
    // avoid adding it twice.
    if (localdrives.isEmpty() || localdrives.first() != QLatin1String("A"))
        localdrives.prepend(QStringLiteral("A"));
}

// Line one of email.zvn holds the address and line two the relay; a line that is absent gives an
// empty value. The user is asked only when the file does not exist.
void mainform::readEmailSettings() {
    const QString path = m_dir.path(QStringLiteral("email.zvn"));
    if (QFile::exists(path)) {
        auto lines = textfiles::readLines(path);
        if (lines) {
            emailAddress = lines->size() > 0 ? readField(lines->at(0)) : QString();
            smtpRelay = lines->size() > 1 ? readField(lines->at(1)) : QString();
        }
        // Also reached when the file exists but cannot be read: the members then keep their
        // values, and the file is not overwritten with new answers.
        return;
    }
    emailAddress = prompts::ask(
        QStringLiteral("Please type your email address. This will enable you to send email."));
    smtpRelay = prompts::ask(QStringLiteral(
        "Please type your SMTP mail relay address. You may need to consult your e-mail software "
        "or your Internet service provider for more information."));
    // Once this file exists, the next start reads it and asks no questions, even if an answer was
    // left blank.
    textfiles::writeLines(path, {emailAddress.toLocal8Bit(), smtpRelay.toLocal8Bit()});
}

// The order matters: the folders exist before anything is loaded from the working directory, the
// variables are loaded before the popup menu is built, and the wait cursor is gone before the
// first question appears.
void mainform::startUp() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDialog loading(this, Qt::Dialog | Qt::WindowTitleHint);
    loading.setObjectName(QStringLiteral("loading"));
    loading.setWindowTitle(QStringLiteral("Loading..."));
    loading.setModal(false);
    auto* layout = new QVBoxLayout(&loading);
    layout->addWidget(new QLabel(QStringLiteral("Orvane Vantrel 1.0"), &loading));
    loading.resize(260, 80);
    centreOnScreen(&loading);
    loading.show();
    centreOnScreen(this);
    // The event loop may not be running yet, so pending events are handled here to let the loading
    // window be drawn.
    QApplication::processEvents();

    // mkpath succeeds on a folder that already exists, so this can run at every start.
    for (const char* sub : {"temp", "cache", "revision", "overlay"})
        QDir().mkpath(m_dir.path(QString::fromLatin1(sub)));
    QApplication::processEvents();
    fillLocalDrives();
    m_variables.LoadGlobalVariables(overlayfiles::variablesFile(m_dir));
    QApplication::restoreOverrideCursor();
    // An optional hook; when it is not set, the popup keeps just the entry buildMenus gave it.
    if (buildPopupMenu) buildPopupMenu();

    const QString addrs = m_dir.path(QStringLiteral("addrs.zvn"));
    // Written only when absent, so a hotlist the user has edited is kept.
    if (!QFile::exists(addrs)) textfiles::writeLines(addrs, kDefaultHotlist);
    readEmailSettings();
    loading.close();

    // read() appends to the table, so without this a second call would list each drive twice.
    drives.clear();
    // False means sites.zvn could not be read, as on a first start, and the user is told how to
    // define drives. A file that can be read brings no message, even if it holds no drives.
    if (!drives.read(m_dir.path(QStringLiteral("sites.zvn")))) {
        QApplication::restoreOverrideCursor();
        prompts::show(QStringLiteral("Welcome to Vantrel. In order to acces remote (internet) "
                                     "drives, you need to define some remote drives."));
        prompts::show(QStringLiteral("Please choose Tools/Add Remote Drives to do this. All help "
                                     "files are at ") +
                      helpAddress());
    }
}

// The dialog works on a copy. The member changes only when the call returns true, and the relay in
// the copy is not taken back.
void mainform::setEmailAddress() {
    EmailSettings settings{emailAddress, smtpRelay};
    if (mail::askEmailAddress(settings, m_dir.path(QStringLiteral("email.zvn"))))
        emailAddress = settings.address;
}

// The counterpart of setEmailAddress: only the relay is taken back from the copy.
void mainform::setMailRelay() {
    EmailSettings settings{emailAddress, smtpRelay};
    if (mail::askMailRelay(settings, m_dir.path(QStringLiteral("email.zvn"))))
        smtpRelay = settings.relay;
}

// Opens the hotlist as an ordinary local document in a new window. If the file has gone since
// startUp, it is first written again, from mail::defaultHotlist() rather than from
// kDefaultHotlist.
void mainform::editHotlist() {
    const QString path = m_dir.path(QStringLiteral("addrs.zvn"));
    if (!QFile::exists(path)) textfiles::writeLines(path, mail::defaultHotlist());
    m_documents->LoadLocalDocument(path, m_documents->createWindow());
}

// Hands over the text in the edit box, so changes not yet saved are sent too. Without an active
// document nothing happens.
void mainform::emailDocument() {
    ChildForm* form = m_documents->active();
    if (!form) return;
    mail::emailDocument(*m_transfers, EmailSettings{emailAddress, smtpRelay}, form->caption(),
                        form->textbox->bytes(), m_dir.path(QStringLiteral("addrs.zvn")));
}

void mainform::showRevisionManager() {
    // The dialog keeps references to m_dir and to the documents; both belong to this window and
    // outlast it.
    backup dialog(m_dir, *m_documents, this);
    centreOnScreen(&dialog);
    prompts::exec(dialog);
}

// Everything that can refuse the exit comes first, and the drive table is written only after that.
// A refusal calls ignore(), which keeps the window open.
void mainform::closeEvent(QCloseEvent* event) {
    // A transfer waits inside its own event loop; ending the program under it would cut the
    // transfer off half done.
    if (m_transfers->ftp().busy() || m_transfers->http().busy() || m_transfers->smtp().busy()) {
        prompts::show(QStringLiteral("A transfer is still running. Please wait until it has "
                                     "ended, then exit again."),
                      {}, prompts::Icon::Exclamation);
        event->ignore();
        return;
    }
    for (ChildForm* form : m_documents->windows()) {
        QMdiSubWindow* sub = m_documents->subWindowOf(form);
        // close() returns false when the document window refuses to close. The loop stops there;
        // windows closed before it stay closed.
        if (sub && !sub->close()) {
            event->ignore();
            return;
        }
    }
    // Written even when no drives are defined, so that the next startUp finds a file to read.
    drives.write(m_dir.path(QStringLiteral("sites.zvn")));
    // Closing the documents may have saved some of them and queued revisions, so this wait must
    // come after the loop.
    WaitForRevisions();
    event->accept();
}
