/*
 * Builds the main window and runs its life from start-up to exit. The constructor creates the
 * session over the MDI area, and buildMenus fills m_actions, which the command objects made
 * afterwards connect to. New document windows are hooked up through Documents::windowCreated,
 * which gives them colouring, keys, view options and a place in the recent list. startUp loads the
 * settings from the working directory and asks for what is missing, while m_exitRequested holds
 * back a close that arrives meanwhile. closeEvent closes the documents one by one and saves
 * places, geometry and the drive table only once all have agreed.
 */
#include "main_window.h"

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
#include <QPointer>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include "child_form.h"
#include "document_dialogs.h"
#include "documents.h"
#include "edit_box.h"
#include "html_colouring.h"
#include "interrupted_saves.h"
#include "key_schemes.h"
#include "mail_dialog.h"
#include "mail_login_dialog.h"
#include "mail_settings.h"
#include "mappings_dialog.h"
#include "net_prompt_questions.h"
#include "notices.h"
#include "overlay_commands.h"
#include "overlay_files.h"
#include "password_store.h"
#include "preview_server.h"
#include "prompts.h"
#include "publish_window.h"
#include "revision_manager.h"
#include "revisions.h"
#include "save_dialog.h"
#include "saving.h"
#include "text_files.h"
#include "text_status.h"
#include "text_tools.h"
#include "transfers.h"
#include "window_util.h"

namespace {

// One row of a menu table. The member pointer says which field of MainActions receives the created
// action, so a new command needs a field there and a row here. An empty shortcut means the entry
// has no key.
struct MenuEntry {
    QAction* MainActions::*action;
    const char* name;     // object name of the action
    const char* caption;  // "&" marks the access key
    const char* shortcut;
};

// The rows appear in this order. Exit has to be among them, because buildMenus inserts Close, the
// recent documents and a separator in front of it. Ctrl+A and Ctrl+X belong to Save As and Exit
// here, keys an edit box would normally take for Select All and Cut; fitDocument deals with that
// clash.
const MenuEntry kFileMenu[] = {
    {&MainActions::newDocument, "menuNew", QT_TRANSLATE_NOOP("MainWindow", "&New"), "Ctrl+N"},
    {&MainActions::open, "menuOpen", QT_TRANSLATE_NOOP("MainWindow", "&Open"), "Ctrl+O"},
    {&MainActions::save, "menuSave", QT_TRANSLATE_NOOP("MainWindow", "&Save"), "Ctrl+S"},
    {&MainActions::saveAs, "menuSaveAs", QT_TRANSLATE_NOOP("MainWindow", "Save &As"), "Ctrl+A"},
    {&MainActions::saveAll, "menuSaveAll", QT_TRANSLATE_NOOP("MainWindow", "Save A&ll"), "Ctrl+L"},
    {&MainActions::affix, "menuAffix", QT_TRANSLATE_NOOP("MainWindow", "Affix To All"), ""},
    {&MainActions::append, "menuAppend", QT_TRANSLATE_NOOP("MainWindow", "Append To All"), ""},
    {&MainActions::markAll, "menuMarkAll", QT_TRANSLATE_NOOP("MainWindow", "Mark All As Saved"),
     ""},
    {&MainActions::email, "menuEmail", QT_TRANSLATE_NOOP("MainWindow", "&E-mail This Document"),
     "Ctrl+T"},
    {&MainActions::upload, "menuUpload", QT_TRANSLATE_NOOP("MainWindow", "Upload &Binary File"),
     "Ctrl+B"},
    // Its S would be Save's.
    {&MainActions::publishSite, "menuPublishSite",
     QT_TRANSLATE_NOOP("MainWindow", "&Publish Site..."), ""},
    {&MainActions::exit, "menuExit", QT_TRANSLATE_NOOP("MainWindow", "E&xit"), "Ctrl+X"},
};

// Replace and Find are created from this table and then shown a second time in the Edit menu, so
// both places share one action, key and enabled state.
const MenuEntry kToolsMenu[] = {
    {&MainActions::replace, "menuReplace", QT_TRANSLATE_NOOP("MainWindow", "&Replace"), "Ctrl+R"},
    {&MainActions::find, "menuFind", QT_TRANSLATE_NOOP("MainWindow", "&Find"), "F3"},
    {&MainActions::addDrives, "menuAddDrives",
     QT_TRANSLATE_NOOP("MainWindow", "&Add Remote Drives"), "Ctrl+D"},
    {&MainActions::overlayManager, "menuOverlayManager",
     QT_TRANSLATE_NOOP("MainWindow", "&Overlay Manager"), "Ctrl+M"},
    {&MainActions::revisions, "menuRevisions", QT_TRANSLATE_NOOP("MainWindow", "Revision Manager"),
     "Ctrl+G"},
    {&MainActions::popupOverlay, "menuPopupOverlay",
     QT_TRANSLATE_NOOP("MainWindow", "Select &Popup Overlay"), "Ctrl+P"},
    {&MainActions::hotlist, "menuHotlist", QT_TRANSLATE_NOOP("MainWindow", "Edit E-mail &Hotlist"),
     "Ctrl+H"},
    {&MainActions::setEmail, "menuSetEmail", QT_TRANSLATE_NOOP("MainWindow", "Set &E-mail Address"),
     "Ctrl+E"},
    {&MainActions::setRelay, "menuSetRelay",
     QT_TRANSLATE_NOOP("MainWindow", "Set SMTP Mail Rela&y"), "Ctrl+Y"},
    {&MainActions::mailLogIn, "menuMailLogIn",
     QT_TRANSLATE_NOOP("MainWindow", "Mail Server &Log-in..."), ""},
};

// startUp writes these lines to addrs.zvn when the file is missing, and leaves an existing file
// alone.
const QList<QByteArray> kDefaultHotlist = {
    ";Orvane Vantrel 1.0 Email Hotlist File",
    ";This is a simple file which lists email addresses",
    ";one per line. Comment lines start with ; and are ignored",
    "friend@example.com",
    "colleague@example.org",
};

}  // namespace

QString MainWindow::helpAddress() { return QStringLiteral("https://vantrel.example/help/"); }

// The order of the steps matters. The session needs the MDI area, buildMenus needs the session,
// and the overlay menus and command objects need the menus and actions that buildMenus creates.
// Moving buildMenus further down would hand them null pointers.
MainWindow::MainWindow(const WorkingDir& dir, QWidget* parent)
    : QMainWindow(parent), m_area(new QMdiArea(this)), m_session(new Session(dir, m_area, this)) {
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Vantrel"));
    installNetPromptQuestions();
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    buildMenus();
    m_session->overlayMenus().attach(m_popup, m_overlaysMenu);
    // popup() returns at once, unlike exec(), so the click that asked for the menu is finished
    // before an entry is chosen.
    connect(&documents(), &Documents::popupRequested, this,
            [this](ChildForm*, const QPoint& p) { m_popup->popup(p); });
    // The overlay manager, editor, popup and recent overlays; the open, upload and save dialogs.
    new OverlayCommands(*m_session, m_actions);
    // Kept in a member because openPlace also uses it, to open remote documents from the recent
    // and reopened lists.
    m_dialogs = new DocumentDialogs(*m_session, m_actions);
    installSaveDialog(*m_session);
    // The mappings dialog works on the session's own drive table and gets a callback instead of
    // the signal, so that listeners hear of a change through driveTableChanged.
    connect(m_actions.addDrives, &QAction::triggered, this, [this] {
        Session& s = *m_session;
        showMappings(this, s.driveTable(), s.localDrives(), s.workingDir(),
                     [&s] { emit s.driveTableChanged(); });
    });
    connect(m_actions.publishSite, &QAction::triggered, this,
            [this] { showPublishSites(*m_session); });
    applyStartGeometry();
}

MainWindow::~MainWindow() = default;

// Creates the actions and connects most of them. Those left unconnected here, such as Open and
// Upload, are for the command objects that the constructor builds afterwards. It also loads the
// recent list and ends with the key scheme, which needs the actions to exist.
void MainWindow::buildMenus() {
    auto add = [this](QMenu* menu, const MenuEntry& e) {
        QAction* a = menu->addAction(tr(e.caption));
        a->setObjectName(QString::fromUtf8(e.name));
        if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
        m_actions.*e.action = a;
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    for (const auto& e : kFileMenu) add(file, e);
    // Close and the recent documents go before Exit.
    m_actions.closeDocument = new QAction(tr("&Close"), this);
    m_actions.closeDocument->setObjectName(QStringLiteral("menuClose"));
    // Each insertion goes directly before Exit, so the calls give the final order: Close, Recent
    // Documents, separator, Exit.
    file->insertAction(m_actions.exit, m_actions.closeDocument);
    m_recentMenu = new QMenu(tr("&Recent Documents"), file);
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("menuRecent"));
    file->insertMenu(m_actions.exit, m_recentMenu);
    file->insertSeparator(m_actions.exit);
    // The Edit menu joins the bar now, to stand between File and Tools, but is filled only after
    // the Tools loop, because it reuses the Find and Replace actions made there.
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("menuEditMenu"));
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    for (const auto& e : kToolsMenu) add(tools, e);
    buildEditMenu(edit);
    tools->addSeparator();
    const QString options = optionsPath();
    QAction* colour = makeColourAction(this, readColourChoice(options));
    // Tools' own "Edit E-mail &Hotlist" has the H.
    colour->setText(tr("&Colour HTML"));
    tools->addAction(colour);
    // This reaches the documents already open; later ones read the tick when their window is
    // created. The options path is captured by value because the local variable is gone when the
    // slot runs.
    connect(colour, &QAction::toggled, this, [this, options](bool on) {
        writeColourChoice(options, on);
        for (ChildForm* f : documents().windows())
            if (auto* c = f->textbox->findChild<HtmlColouring*>()) c->setEnabled(on);
    });
    auto* preview = new BrowserPreview(this);
    QAction* previewEntry = tools->addAction(tr("Preview in &Browser"));
    previewEntry->setObjectName(QStringLiteral("menuPreviewBrowser"));
    connect(previewEntry, &QAction::triggered, this, [this, preview] {
        ChildForm* form = documents().active();
        if (!form) return;
        // The index is -1 when the document is not in the list, and the location then stays empty,
        // so the preview falls back to the text alone.
        const int at = documents().indexOf(form->document().id());
        const QString location = at >= 0 ? documents().filenamelist()[at] : QString();
        // Local files bring the files beside them; remote and web documents only their text.
        const bool local = !form->document().location().isRemote() && QFileInfo(location).isFile();
        if (!preview->preview(form, form->textbox, local ? location : QString(),
                              form->document().previewUrl().isEmpty()
                                  ? QUrl()
                                  : QUrl(form->document().previewUrl())))
            prompts::show(tr("The preview could not be shown in a browser."), {},
                          prompts::Icon::Exclamation);
    });
    QAction* typing = makeTypingReloadAction(
        preview, textfiles::readChoice(options, "Reload Preview After Typing", false));
    // "Set SMTP Mail Rela&y" has the Y.
    typing->setText(tr("Reload Pre&view After Typing"));
    tools->addAction(typing);
    connect(typing, &QAction::toggled, this, [options](bool on) {
        textfiles::writeChoice(options, "Reload Preview After Typing", on);
    });
    // Ctrl+F is a second key for Find, kept out of sight.
    auto* findHidden = new QAction(tr("Find"), this);
    findHidden->setObjectName(QStringLiteral("menuFindHidden"));
    findHidden->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // A shortcut works only when its action belongs to a widget. Adding it to the window makes
    // Ctrl+F work without a menu entry, and the connection below passes it on to Find.
    addAction(findHidden);
    m_actions.findHidden = findHidden;
    connect(findHidden, &QAction::triggered, m_actions.find, &QAction::trigger);
    buildOptionEntries(tools);

    m_overlaysMenu = menuBar()->addMenu(tr("&Overlays"));
    m_actions.overlaysManager = m_overlaysMenu->addAction(tr("Overlay &Manager"));
    m_actions.overlaysManager->setObjectName(QStringLiteral("menuOverlaysManager"));
    m_documentMenu = menuBar()->addMenu(tr("&Document"));
    // Refilled each time it is about to open, so windows opened, closed or renamed need not update
    // it.
    connect(m_documentMenu, &QMenu::aboutToShow, this, &MainWindow::rebuildDocumentMenu);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("&About"));
    about->setObjectName(QStringLiteral("menuAbout"));
    m_actions.about = about;
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    // Never in the bar: the popup overlay menu of a CTRL-click.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMenu"));
    m_actions.popupOverlayManager = m_popup->addAction(tr("Overlay &Manager"));
    m_actions.popupOverlayManager->setObjectName(QStringLiteral("popupOverlayManager"));

    // The lambdas below capture s by reference. It names the session object itself, not a local
    // copy, so they stay valid after this function returns, for as long as the session lives.
    Session& s = *m_session;
    connect(m_actions.newDocument, &QAction::triggered, this,
            [&s] { s.documents().newDocument(); });
    // Exit goes through close() and so through closeEvent, where a running transfer or a document
    // that refuses to close can still stop it.
    connect(m_actions.exit, &QAction::triggered, this, &QWidget::close);
    // Closes the subwindow around the form, as closeEvent does for each document. Without a
    // subwindow the command does nothing.
    connect(m_actions.closeDocument, &QAction::triggered, this, [&s] {
        if (QMdiSubWindow* sub = s.documents().subWindowOf(s.documents().active())) sub->close();
    });
    // The active document is looked up again after the save, and gets the focus back so that
    // typing can go on.
    connect(m_actions.save, &QAction::triggered, this, [&s] {
        s.saving().SaveActiveDocument();
        if (ChildForm* f = s.documents().active()) f->textbox->setFocus();
    });
    connect(m_actions.saveAs, &QAction::triggered, this, [&s] { s.saving().SaveAs(); });
    connect(m_actions.saveAll, &QAction::triggered, this, [&s] { s.saving().SaveAll(); });
    connect(m_actions.markAll, &QAction::triggered, this, [&s] { s.saving().MarkAllAsSaved(); });
    connect(m_actions.affix, &QAction::triggered, this, [&s] { s.textTools().AffixToAll(); });
    connect(m_actions.append, &QAction::triggered, this, [&s] { s.textTools().AppendToAll(); });
    connect(m_actions.find, &QAction::triggered, this, [&s] { s.textTools().Find(); });
    connect(m_actions.findNext, &QAction::triggered, this, [&s] { s.textTools().FindNext(); });
    connect(m_actions.replace, &QAction::triggered, this, [&s] { s.textTools().Replace(); });
    connect(m_actions.revisions, &QAction::triggered, this, &MainWindow::showRevisionManager);
    connect(m_actions.setEmail, &QAction::triggered, this, &MainWindow::setEmailAddress);
    connect(m_actions.setRelay, &QAction::triggered, this, &MainWindow::setMailRelay);
    connect(m_actions.mailLogIn, &QAction::triggered, this, &MainWindow::setMailLogIn);
    connect(m_actions.hotlist, &QAction::triggered, this, &MainWindow::editHotlist);
    connect(m_actions.email, &QAction::triggered, this, &MainWindow::emailDocument);

    // Runs once for each new document window. The connections have the form as sender or as
    // context, so Qt drops them when the form is destroyed.
    connect(
        &s.documents(), &Documents::windowCreated, this, [this, colour, preview](ChildForm* form) {
            connect(form, &ChildForm::documentSaved, preview,
                    [preview, form] { preview->saved(form); });
            // Starts with the present state of the tick. The toggle handler above finds this
            // object again by searching the edit box's children.
            auto* colouring = new HtmlColouring(form->textbox, colour->isChecked());
            connect(colouring, &HtmlColouring::statusChanged, form, &ChildForm::showNotice);
            fitDocument(form);
            // A document is recent once it has a place: opened, or saved to one.
            auto note = [this, form = QPointer<ChildForm>(form)] {
                // Waits for the next turn of the event loop, as noteRecent skips a window that is
                // not yet visible. The form may be destroyed in between; the QPointer is then null
                // and nothing is noted.
                QTimer::singleShot(0, this, [this, form] {
                    if (form) noteRecent(form);
                });
            };
            connect(form, &QWidget::windowTitleChanged, this, note);
            connect(form, &ChildForm::documentSaved, this, note);
            if (QMdiSubWindow* sub = documents().subWindowOf(form))
                connect(m_area, &QMdiArea::subWindowActivated, form, [sub, note](QMdiSubWindow* w) {
                    // The area signals every activation, with null when no window is active, so
                    // each form reacts only to its own subwindow.
                    if (w == sub) note();
                });
        });
    // The file is read once, here. From then on m_recent is the list that counts, and each change
    // to it is written back.
    m_recent = windowmemory::readPlaces(workingDir().path(QStringLiteral("recent.zvn")));
    rebuildRecentMenu();
    applyKeyScheme();
}

// Must run after the Tools table has been turned into actions, since m_actions.find and
// m_actions.replace are added as they are. Find Next only gets its action here; buildMenus
// connects it later.
void MainWindow::buildEditMenu(QMenu* edit) {
    auto entry = [this, edit](QAction* MainActions::*member, const char* name,
                              const char* caption) {
        QAction* a = edit->addAction(tr(caption));
        a->setObjectName(QString::fromUtf8(name));
        m_actions.*member = a;
        return a;
    };
    // The entries act on the active document; a non-editable copy only lets text be copied.
    auto onBox = [this](QAction* a, auto act, bool changes) {
        // The active document is looked up when the entry is chosen, not when the menu is built.
        // With changes true the command is dropped for a non-editable document: Cut does nothing
        // there, while Copy and Select All still work.
        connect(a, &QAction::triggered, this, [this, act, changes] {
            ChildForm* f = documents().active();
            if (!f || (changes && f->document().isNonEditable())) return;
            act(f->textbox);
            f->textbox->setFocus();
        });
    };
    onBox(
        entry(&MainActions::undo, "menuUndo", QT_TR_NOOP("&Undo")), [](EditBox* b) { b->undo(); },
        true);
    onBox(
        entry(&MainActions::redo, "menuRedo", QT_TR_NOOP("Re&do")), [](EditBox* b) { b->redo(); },
        true);
    edit->addSeparator();
    onBox(
        entry(&MainActions::cut, "menuCut", QT_TR_NOOP("Cu&t")), [](EditBox* b) { b->cut(); },
        true);
    onBox(
        entry(&MainActions::copy, "menuCopy", QT_TR_NOOP("&Copy")), [](EditBox* b) { b->copy(); },
        false);
    onBox(
        entry(&MainActions::paste, "menuPaste", QT_TR_NOOP("&Paste")),
        [](EditBox* b) { b->paste(); }, true);
    edit->addSeparator();
    onBox(
        entry(&MainActions::selectAll, "menuSelectAll", QT_TR_NOOP("Select &All")),
        [](EditBox* b) { b->selectAll(); }, false);
    edit->addSeparator();
    // Find and Replace are Tools' own entries, shown here too.
    edit->addAction(m_actions.find);
    entry(&MainActions::findNext, "menuFindNext", QT_TR_NOOP("Find &Next"));
    edit->addAction(m_actions.replace);
    edit->addSeparator();
    QAction* go = entry(&MainActions::goToLine, "menuGoToLine", QT_TR_NOOP("&Go to Line..."));
    connect(go, &QAction::triggered, this, [this] {
        if (ChildForm* f = documents().active()) editorview::goToLine(f->textbox, this);
    });
}

// Creates the ticks and puts the stored choices into effect. It runs from buildMenus, before any
// other code in this window reads the ticks.
void MainWindow::buildOptionEntries(QMenu* tools) {
    const QString options = optionsPath();
    auto tick = [this, tools, options](QAction* MainActions::*member, const char* name,
                                       const char* caption, const char* key) {
        QAction* a = tools->addAction(tr(caption));
        a->setObjectName(QString::fromUtf8(name));
        a->setCheckable(true);
        // Set before toggled is connected, so reading the stored choice does not write it straight
        // back. A missing choice counts as off.
        a->setChecked(textfiles::readChoice(options, key, false));
        connect(a, &QAction::toggled, this,
                [options, key](bool on) { textfiles::writeChoice(options, key, on); });
        m_actions.*member = a;
        return a;
    };
    tools->addSeparator();
    auto fitAll = [this] {
        for (ChildForm* f : documents().windows()) fitDocument(f);
    };
    // tick() connects the write first and fitAll is connected after it. Qt calls slots in the
    // order of connection, so the choice is stored before the open documents change.
    connect(tick(&MainActions::lineNumbers, "menuLineNumbers", QT_TR_NOOP("Line &Numbers"),
                 "Line Numbers"),
            &QAction::toggled, this, fitAll);
    connect(tick(&MainActions::wordWrap, "menuWordWrap", QT_TR_NOOP("&Word Wrap"), "Word Wrap"),
            &QAction::toggled, this, fitAll);
    QAction* tabbed = tick(&MainActions::tabbedDocuments, "menuTabbed",
                           QT_TR_NOOP("&Tabbed Documents"), "Tabbed Documents");
    connect(tabbed, &QAction::toggled, this, &MainWindow::setTabbed);
    // The stored tick was set before this connection existed, so its signal reached no one and the
    // view has to be set by hand. With the choice stored as on, the tick shows on, and this call
    // is what makes the area tabbed.
    setTabbed(tabbed->isChecked());
    // Has no handler of its own beyond the write: reopenDocuments reads the tick when it runs.
    tick(&MainActions::reopenDocuments, "menuReopen", QT_TR_NOOP("Reopen Documents at &Start"),
         "Reopen Documents at Start");
    connect(tick(&MainActions::standardKeys, "menuStandardKeys",
                 QT_TR_NOOP("Desktop Standard &Keys"), "Desktop Standard Keys"),
            &QAction::toggled, this, &MainWindow::applyKeyScheme);
}

// Sets the keys on the actions first and refits the open documents afterwards, because fitBox is
// given those actions and must see their new keys.
void MainWindow::applyKeyScheme() {
    const bool standard = m_actions.standardKeys && m_actions.standardKeys->isChecked();
    keyschemes::apply(m_actions, standard);
    for (ChildForm* f : documents().windows()) fitDocument(f);
}

// Called for each new document and again whenever the key scheme, line numbers or word wrap
// change, so it has to set every option to its present state, off as well as on.
void MainWindow::fitDocument(ChildForm* form) {
    // The menu keys must reach the menus, not the edit box's own key bindings.
    keyschemes::fitBox(form->textbox, findChildren<QAction*>(),
                       m_actions.standardKeys && m_actions.standardKeys->isChecked());
    // The fields of MainActions start as null, so an action that has not been created yet is
    // skipped here.
    if (m_actions.lineNumbers)
        editorview::setLineNumbers(form->textbox, m_actions.lineNumbers->isChecked());
    if (m_actions.wordWrap) editorview::setWordWrap(form->textbox, m_actions.wordWrap->isChecked());
}

void MainWindow::setTabbed(bool on) {
    m_area->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    m_area->setTabsClosable(true);
    m_area->setTabsMovable(true);
    m_area->setDocumentMode(true);
    // The inverse of the tabbed state: filling the area is a matter for separate subwindows, as in
    // the tabbed view the area lays out the pages itself.
    documents().setFillArea(!on);
}

// Used by the constructor and again by startUp. Without a screen a fixed rectangle stands in for
// the available area, so a geometry can still be worked out.
void MainWindow::applyStartGeometry() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1125, 812);
    const auto kept = windowmemory::readPlace(optionsPath());
    setGeometry(windowmemory::startGeometry(kept, avail));
    // The maximised state is added after the normal geometry is set, so un-maximising returns to
    // the remembered size. The other state flags are kept.
    if (kept && kept->maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

// Gives the place under which a document can be opened again, or nothing. New documents without a
// location, non-editable copies and forms no longer in the session's list have none. A remote
// place holds host, user, directory and name, but no password.
std::optional<windowmemory::DocumentPlace> MainWindow::placeOf(ChildForm* form) const {
    if (!form || form->document().isNonEditable() ||
        !m_session->documents().windows().contains(form))
        return std::nullopt;
    if (const DocumentLocation& at = form->document().location(); at.isRemote())
        return windowmemory::DocumentPlace{at.host, at.user, at.directory, at.name};
    const QString location = m_session->documents().location(form);
    // A relative path would depend on the current directory of a later run, so "notes.txt" is
    // refused while "/srv/notes.txt" is kept, with the three remote fields empty.
    if (location.isEmpty() || !QFileInfo(location).isAbsolute()) return std::nullopt;
    return windowmemory::DocumentPlace{{}, {}, {}, location};
}

void MainWindow::noteRecent(ChildForm* form) {
    // A window is shown once its text is in: one that is still loading may yet fail, or (a
    // restored revision) lose its location.
    const QMdiSubWindow* sub = documents().subWindowOf(form);
    if (!sub || !sub->isVisible()) return;
    const auto place = placeOf(form);
    if (!place) return;
    // The same document seen again (activated, saved) keeps its place in the list.
    const QString key = place->shown();
    // The key is stored on the form itself. Open A and then B, and the list reads B, A; activating
    // A again finds its key unchanged and returns, so the order stays. Saving A under another name
    // changes the key, and the new place is added.
    if (form->property("recentPlace").toString() == key) return;
    form->setProperty("recentPlace", key);
    // A document that already heads the list, such as one closed and opened again, needs neither a
    // write nor a new menu.
    if (!m_recent.isEmpty() && m_recent.first() == *place) return;
    m_recent = windowmemory::withFirst(m_recent, *place, windowmemory::kRecentDocuments);
    windowmemory::writePlaces(workingDir().path(QStringLiteral("recent.zvn")), m_recent);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    m_recentMenu->clear();
    int n = 0;
    for (const windowmemory::DocumentPlace& p : m_recent) {
        ++n;
        QString shown = p.shown();
        // A single ampersand in a menu text marks the access key, so those in the path are
        // doubled: "a&b.html" as the first entry becomes "&1 a&&b.html". The path is joined on
        // after arg(), so a percent sign in it is not taken for a placeholder.
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 ").arg(n) + shown);
        // The place is captured by copy, because m_recent may be changed or replaced while the
        // menu still stands.
        connect(a, &QAction::triggered, this, [this, p] { openPlace(p); });
    }
    m_recentMenu->setEnabled(!m_recent.isEmpty());
}

// Opens a remembered document, local or remote. A local file that has gone is reported and removed
// from the recent list, its file and the menu, so it is not offered again.
void MainWindow::openPlace(const windowmemory::DocumentPlace& place) {
    if (!place.remote()) {
        if (!QFileInfo(place.file).isFile()) {
            prompts::show(tr("The file %1 no longer exists.").arg(place.file), {},
                          prompts::Icon::Exclamation);
            m_recent.removeAll(place);
            windowmemory::writePlaces(workingDir().path(QStringLiteral("recent.zvn")), m_recent);
            rebuildRecentMenu();
            return;
        }
        OpenLocalDocument(documents(), place.file);
        return;
    }
    m_dialogs->openRemote(place.host, place.user, place.directory, place.file);
}

void MainWindow::reopenDocuments() {
    if (!m_actions.reopenDocuments || !m_actions.reopenDocuments->isChecked()) return;
    const QString path = workingDir().path(QStringLiteral("reopen.zvn"));
    // The list comes from reopen.zvn and is separate from m_recent, so documents noted as recent
    // while this loop runs do not disturb it. Missing local files are caught here, before
    // openPlace would show its message. Remote places are not checked beforehand.
    for (const windowmemory::DocumentPlace& p : windowmemory::readPlaces(path)) {
        // A file gone since the last run is left out without a word.
        if (!p.remote() && !QFileInfo(p.file).isFile()) continue;
        openPlace(p);
    }
}

void MainWindow::rebuildDocumentMenu() {
    m_documentMenu->clear();
    ChildForm* current = documents().active();
    int n = 0;
    for (ChildForm* form : documents().windows()) {
        ++n;
        // Only the first nine windows get a digit as access key; the tenth and later show the
        // caption alone.
        QString text = (n < 10 ? QStringLiteral("&%1 ").arg(n) : QString()) + form->caption();
        QAction* a = m_documentMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(form == current);
        // The raw pointer is enough because the menu is refilled just before it opens, so an entry
        // chosen from it stands for a window that was open at that moment.
        connect(a, &QAction::triggered, this, [this, form] { documents().activate(form); });
    }
}

void MainWindow::showAbout() {
    QDialog about(this);
    about.setObjectName(QStringLiteral("about"));
    about.setWindowTitle(tr("About"));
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

// Builds the sorted list of drive letters for the session. On Windows a path that does not begin
// with a letter, such as a network share, is left out.
void MainWindow::fillLocalDrives() {
    QStringList letters;
#ifdef Q_OS_WIN
    for (const QFileInfo& d : QDir::drives()) {
        const QString p = d.absolutePath();
        if (!p.isEmpty() && p[0].isLetter()) letters << p.left(1).toUpper();
    }
#else
    // One drive C whose root is "/".
    letters << QStringLiteral("C");
#endif
    letters.sort();
    letters.removeDuplicates();
    // After the sort an existing A comes first, so looking at the first entry is enough. Drives C
    // and D give A, C, D; outside Windows the result is A, C.
    if (letters.isEmpty() || letters.first() != QLatin1String("A"))
        letters.prepend(QStringLiteral("A"));
    m_session->setLocalDrives(letters);
}

// Loads the mail account, or asks for address and relay when email.zvn does not exist yet. The
// questions wait for an answer, so startUp calls this only when no exit has been requested.
void MainWindow::readEmailSettings() {
    const QString path = workingDir().path(QStringLiteral("email.zvn"));
    if (QFile::exists(path)) {
        auto lines = textfiles::readLines(path);
        if (lines) {
            m_session->mailAccount().replace(mailsettings::read(*lines));
        }
        // Returns even when the file is there but could not be read. The account then stays as it
        // was, and the file is not overwritten with new answers.
        return;
    }
    MailAccount& account = m_session->mailAccount();
    account.setAddress(
        prompts::ask(tr("Please type your email address. This will enable you to send email.")));
    account.setRelay(prompts::ask(
        tr("Please type your SMTP mail relay address. You may need to consult your e-mail software "
           "or your Internet service provider for more information.")));
    // The answers hold for this run either way; a start in a working directory it cannot
    // write goes on quietly, as with the other files it makes there.
    ignoreFailure(textfiles::writeLines(
        path, {account.address().toLocal8Bit(), account.relay().toLocal8Bit()}));
}

// Returns true when the program should go on, and false when an exit requested during start-up
// went through. The questions and processEvents calls let a close arrive at almost any step, so
// m_exitRequested is tested again before each later question.
bool MainWindow::startUp() {
    // Makes closeEvent refuse and only note the request, so the window cannot be closed while this
    // function is still using it.
    m_startingUp = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDialog loading(this, Qt::Dialog | Qt::WindowTitleHint);
    loading.setObjectName(QStringLiteral("loading"));
    loading.setWindowTitle(tr("Loading..."));
    // Not modal and shown without exec(), so the work below goes on behind it. The processEvents
    // calls give it the chance to be painted.
    loading.setModal(false);
    auto* layout = new QVBoxLayout(&loading);
    layout->addWidget(new QLabel(QStringLiteral("Orvane Vantrel 1.0"), &loading));
    loading.resize(260, 80);
    centreOnScreen(&loading);
    loading.show();
    // Centred at the first start; later where it was left.
    applyStartGeometry();
    QApplication::processEvents();

    // mkpath succeeds when the folder already exists, so this is harmless on later starts. It
    // comes before the temp folder is named as the backup folder.
    for (const char* sub : {"temp", "cache", "revision", "overlay"})
        QDir().mkpath(workingDir().path(QString::fromLatin1(sub)));
    textfiles::setBackupFolder(workingDir().path(QStringLiteral("temp")));
    QApplication::processEvents();
    fillLocalDrives();
    variables().LoadGlobalVariables(overlayfiles::variablesFile(workingDir()));
    // Ends the wait pointer before the first possible question, the offer of interrupted saves.
    QApplication::restoreOverrideCursor();
    offerInterruptedSaves(this);
    m_session->overlayMenus().fillPopup(workingDir());

    const QString addrs = workingDir().path(QStringLiteral("addrs.zvn"));
    // The hot list reads as empty without its file, and the next start tries again.
    if (!QFile::exists(addrs)) ignoreFailure(textfiles::writeLines(addrs, kDefaultHotlist));
    if (!m_exitRequested) readEmailSettings();
    loading.close();

    m_session->driveTable().clear();
    // The read stands first in the condition, so it runs even when an exit has been requested.
    // That matters because closeEvent writes the table back to sites.zvn: skipping the read would
    // replace the stored drives with the empty table left by clear().
    if (!m_session->driveTable().read(workingDir().path(QStringLiteral("sites.zvn"))) &&
        !m_exitRequested) {
        QApplication::restoreOverrideCursor();
        prompts::show(
            tr("Welcome to Vantrel. In order to acces remote (internet) "
               "drives, you need to define some remote drives."));
        // Tested again because the user may have asked to exit while the first message was
        // showing.
        if (!m_exitRequested)
            prompts::show(tr("Please choose Tools/Add Remote Drives to do this. All help "
                             "files are at ") +
                          helpAddress());
    }
    // Must be cleared before the close() below, or closeEvent would refuse once more. If a
    // document or transfer stops that close, close() gives false and the program goes on, with
    // true as the result.
    m_startingUp = false;
    // An exit asked for while start-up was still asking things happens now, before the window
    // ever shows.
    if (m_exitRequested) return !close();
    return true;
}

// The question works on a copy of the settings, and the account takes the new address only when
// the call reports a change. A cancelled question leaves the account as it was.
void MainWindow::setEmailAddress() {
    MailAccount& account = m_session->mailAccount();
    EmailSettings settings{account.address(), account.relay()};
    if (mail::askEmailAddress(settings, workingDir().path(QStringLiteral("email.zvn"))))
        account.setAddress(settings.address);
}

void MainWindow::setMailRelay() {
    MailAccount& account = m_session->mailAccount();
    EmailSettings settings{account.address(), account.relay()};
    if (mail::askMailRelay(settings, workingDir().path(QStringLiteral("email.zvn"))))
        account.setRelay(settings.relay);
}

// Starts from the full settings, log-in included, because askMailLogIn needs the present user and
// password to keep the stored one when the password is left empty for the same user.
void MainWindow::setMailLogIn() {
    MailAccount& account = m_session->mailAccount();
    EmailSettings settings = account.settings();
    if (mail::askMailLogIn(settings, workingDir().path(QStringLiteral("email.zvn"))))
        account.setLogIn(settings.user, settings.password);
}

// Opens the hot list as an ordinary document, creating it first when it is missing, so it is
// edited and saved like any other file.
void MainWindow::editHotlist() {
    const QString path = workingDir().path(QStringLiteral("addrs.zvn"));
    // The open that follows tells the user when the file is not there.
    if (!QFile::exists(path)) ignoreFailure(textfiles::writeLines(path, mail::defaultHotlist()));
    OpenLocalDocument(documents(), path);
}

// Sends the text as it stands in the edit box, saved or not. mayPublishPasswords comes first, and
// a false answer stops the command before the mail dialog is reached.
void MainWindow::emailDocument() {
    ChildForm* form = documents().active();
    if (!form) return;
    if (!mayPublishPasswords(*form->textbox, this)) return;
    mail::emailDocument(transfers(), m_session->mailAccount().settings(), form->caption(),
                        form->textbox->bytes(), workingDir().path(QStringLiteral("addrs.zvn")));
}

void MainWindow::showRevisionManager() {
    RevisionManagerDialog dialog(workingDir(), documents(), this);
    prompts::exec(dialog);
}

// Decides whether the program may end. Each refusal ignores the event and returns before anything
// is written, so the stored places, geometry and drive table change only on an exit that goes
// through.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_startingUp) {
        m_exitRequested = true;
        event->ignore();
        return;
    }
    // A transfer waits inside its own event loop; ending the program under it would cut the
    // transfer off half done.
    if (transfers().busy()) {
        prompts::show(tr("A transfer is still running. Please wait until it has "
                         "ended, then exit again."),
                      {}, prompts::Icon::Exclamation);
        event->ignore();
        return;
    }
    // Taken before they close; kept only when the exit goes through.
    QList<windowmemory::DocumentPlace> open;
    // Two windows on the same document give one entry, and documents without a place, such as new
    // ones never saved, are left out.
    for (ChildForm* form : documents().windows())
        if (const auto p = placeOf(form); p && !open.contains(*p)) open << *p;
    for (ChildForm* form : documents().windows()) {
        QMdiSubWindow* sub = documents().subWindowOf(form);
        // A subwindow whose close() is refused stops the exit there. The windows closed before it
        // stay closed, and reopen.zvn keeps its earlier list because it is written only after this
        // loop.
        if (sub && !sub->close()) {
            event->ignore();
            return;
        }
    }
    windowmemory::writePlaces(workingDir().path(QStringLiteral("reopen.zvn")), open);
    // The normal geometry is stored beside the maximised flag, so applyStartGeometry can restore
    // both: a window closed while maximised still remembers the size to return to.
    windowmemory::writePlace(optionsPath(), {normalGeometry(), isMaximized()});
    // Every change to the table was written, and any failure told, when it was made; the
    // program is ending, so a failure here has no one left to tell.
    ignoreFailure(m_session->driveTable().write(workingDir().path(QStringLiteral("sites.zvn"))));
    WaitForRevisions();
    event->accept();
}
