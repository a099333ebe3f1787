/*
 * Runs the main window: it builds the menus, holds the document windows in an MDI area, and opens,
 * saves, prints and closes them. Commands look up the active document when they run and mostly do
 * nothing without one. A document's Tag, "True" or "False", tells whether it has unsaved changes,
 * and closing asks about it. Settings are loaded in the constructor once the menus exist, changed
 * by the commands, and written when the window closes. The window also serves the browser link and
 * the find commands as their host.
 */
#include "frmFolvarin.h"

#include <edit_box.h>
#include <html_colouring.h>
#include <interrupted_saves.h>
#include <preview_server.h>
#include <prompts.h>
#include <text_files.h>
#include <text_status.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>

#include "browser_link.h"
#include "default_template.h"
#include "display_formats.h"
#include "find_replace.h"
#include "frmFind.h"
#include "frmReplace.h"
#include "frmTemplate.h"
#include "help_window.h"
#include "tag_commands.h"

namespace {
// The program's name and its version are not translated.
const QString kCaption = QStringLiteral("The Dunmere Folvarin 2.4");
// Marked here for translation and translated by tr() where it is shown. The three font and colour
// commands share it, for a cancelled dialog as well as a missing document.
const char* const kNoDocument =
    QT_TRANSLATE_NOOP("frmFolvarin", "There is no document loaded or you pressed Cancel.");
const QString kNoDocumentTitle = QStringLiteral("The Dunmere Folvarin 2.3");
// Captions and patterns alternate, separated by bars. The text goes through qtFileFilter before a
// dialog gets it.
const char* const kDocumentFilter =
    QT_TRANSLATE_NOOP("frmFolvarin",
                      "All Files (*.*)|*.*|"
                      "HTML Files (*.htm);(*.html);(*.shtml)|*.htm;*.html;*.shtml|"
                      "Text Files (*.txt)|*.txt|");

// There are 1440 twips to the inch; adding 720, half of that, rounds to the nearest pixel. At 96
// dpi, 100 twips are 6.67 pixels and give 7. The 64-bit product keeps large values from
// overflowing.
int toPixels(int twips, int dpi) { return int((qint64(twips) * dpi + 720) / 1440); }
// The way back, rounded in the same manner. A trip through pixels is not exact: 100 twips become 7
// pixels at 96 dpi, and those give 105 twips.
int toTwips(int pixels, int dpi) { return int((qint64(pixels) * 1440 + dpi / 2) / dpi); }

// The fallback covers a setting that is not a colour, an empty one included. Some callers pass an
// invalid QColor, which means that the user has chosen none.
QColor vbColor(const QString& setting, const QColor& fallback) {
    return settingToColor(setting).value_or(fallback);
}
}  // namespace

frmFolvarin::frmFolvarin(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmFolvarin"));
    setWindowTitle(kCaption);
    // The browser link and the find object come before the menus, because buildMenus already hands
    // the link its menu action.
    m_browser = std::make_unique<BrowserLink>(*this);
    m_find = std::make_unique<FindReplace>(*this);

    // One icon for every document window. Left to the style, each window gets one of its own,
    // and the pixmap cache keeps a drawn copy of each long after the window is gone.
    m_documentIcon = style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_statusFields = new StatusFields(statusBar());
    statusBar()->addPermanentWidget(m_statusFields);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmFolvarin::followActiveDocument);

    // buildMenus creates the preview and the checkable actions that the settings are applied to
    // further down, so it has to run before them.
    buildMenus();
    buildToolStrips();
    m_browser->setButtons(m_command1, m_cmdReload, m_cmdUpdateBrowser);

    // Start-up: centred, then the stored settings.
    resize(900, 640);
    // There may be no screen at all, and then the window stays where the system puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    m_settings.load();
    {
        // Without the blocker, setting the tick would run the toggled handler, which writes the
        // value just read back to the store.
        const QSignalBlocker quiet(m_colourHtml);
        m_colourHtml->setChecked(settingToBool(m_settings.ColourHTML).value_or(true));
    }
    {
        const bool typing = settingToBool(m_settings.PreviewTyping).value_or(false);
        const QSignalBlocker quiet(m_previewTyping);
        m_previewTyping->setChecked(typing);
        // With the signal blocked no handler hears of the tick, so the preview is given its pause
        // directly; 0 stands for no reload after typing.
        m_preview->setReloadAfterTyping(typing ? BrowserPreview::kTypingPause : 0);
    }
    for (auto [action, value] : {std::pair{m_lineNumbers, &m_settings.LineNumbers},
                                 std::pair{m_wordWrap, &m_settings.WordWrap}}) {
        const QSignalBlocker quiet(action);
        action->setChecked(settingToBool(*value).value_or(false));
    }
    // Runs after the centring, so that a complete stored position wins and an incomplete one
    // leaves the window centred.
    applyStoredGeometry();
    readStartupState();

    // The callbacks ask for the active document, its path and the tag case at the moment of use,
    // so the commands follow the user from window to window.
    installTagCommands(
        this, m_tagsMenu, m_documentMenu,
        [this](const QString& open, const QString& close) { InsertTags(*this, open, close); },
        [this] { return activePath(); },
        [this](const QString& open, const QString& text, const QString& close) {
            InsertTagsWithText(activeBox(), lowerCaseTags(), open, text, close);
        });
    offerInterruptedSaves(this);
}

frmFolvarin::~frmFolvarin() {
    // The MDI area is a child widget and is destroyed after this class's own members. A late
    // activation signal would otherwise reach followActiveDocument on a window already half gone.
    disconnect(m_mdi, nullptr, this, nullptr);
    // The dialogs work on m_find, which goes before the window's children do.
    delete m_findDialog;
    delete m_replaceDialog;
}

// Creates the menus from File to Help and stores the actions that other methods tick, hide or fill
// later. The Tags menu stays empty here; the constructor passes it to installTagCommands.
void frmFolvarin::buildMenus() {
    // The window owns the action, and the menu just shows it. The slot may take the checked state
    // or nothing, as triggered allows both. An empty key sets no shortcut.
    auto add = [this](QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& key, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        return a;
    };
    auto separator = [this](QMenu* menu, const char* name = nullptr) {
        QAction* s = menu->addSeparator();
        if (name) s->setObjectName(QLatin1String(name));
        return s;
    };

    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    add(m_fileMenu, "mnuNew", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] { newDocument(); });
    add(m_fileMenu, "mnuOpen", tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { openDocument(); });
    separator(m_fileMenu);
    add(m_fileMenu, "mnuSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { saveDocument(activeDocument()); });
    add(m_fileMenu, "mnuSaveAs", tr("Save &As"), {}, [this] { saveDocumentAs(activeDocument()); });
    separator(m_fileMenu);
    add(m_fileMenu, "mnuClose", tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { closeDocument(); });
    separator(m_fileMenu);
    add(m_fileMenu, "mnuPrint", tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { printDocument(); });
    separator(m_fileMenu);
    add(m_fileMenu, "mnuExit", tr("E&xit"), {}, [this] { close(); });
    m_recentSeparator = separator(m_fileMenu, "mnuSep10");
    // Hidden until the recent ring has an entry; readStartupState and updateRecentRing show it.
    m_recentSeparator->setVisible(false);
    // One action per slot of the ring is made now and stays for the life of the window. Filling a
    // slot later changes its data, text and visibility, so the menu keeps its order.
    for (int i = 0; i < RecentSlots; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("mnuFileArray%1").arg(i));
        a->setVisible(false);
        // The slot number is captured by value and the path read on the click, so the action opens
        // whatever the slot holds by then.
        connect(a, &QAction::triggered, this, [this, i] { openRecent(i); });
        m_fileMenu->addAction(a);
        m_fileArray[i] = a;
    }

    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    // Undo, Cut, Copy, Paste and Select All are sent as keystrokes to the widget with the focus,
    // see sendEditKey. The first four use the older equivalents, such as Shift+Delete for Cut.
    add(m_editMenu, "mnuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        [this] { sendEditKey(Qt::Key_Backspace, Qt::AltModifier); });
    separator(m_editMenu);
    add(m_editMenu, "mnuCut", tr("&Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
        [this] { sendEditKey(Qt::Key_Delete, Qt::ShiftModifier); });
    add(m_editMenu, "mnuCopy", tr("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { sendEditKey(Qt::Key_Insert, Qt::ControlModifier); });
    add(m_editMenu, "mnuPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
        [this] { sendEditKey(Qt::Key_Insert, Qt::ShiftModifier); });
    separator(m_editMenu);
    add(m_editMenu, "mnuSelectAll", tr("Select All"), {},
        [this] { sendEditKey(Qt::Key_A, Qt::ControlModifier); });
    add(m_editMenu, "mnuTimeDate", tr("Time/Date"), {}, [this] { insertTimeDate(); });
    separator(m_editMenu);
    add(m_editMenu, "mnuFind", tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { showFind(); });
    add(m_editMenu, "mnuFindAgain", tr("F&ind Next"), QKeySequence(Qt::Key_F3),
        [this] { findAgain(); });
    add(m_editMenu, "mnuReplace", tr("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { showReplace(); });
    separator(m_editMenu);
    add(m_editMenu, "mnuGoToLine", tr("&Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G),
        [this] { goToLine(); });

    m_tagsMenu = menuBar()->addMenu(tr("&Tags"));
    m_tagsMenu->setObjectName(QStringLiteral("mnuTags"));

    m_documentMenu = menuBar()->addMenu(tr("&Document"));
    m_documentMenu->setObjectName(QStringLiteral("mnuDocument"));
    separator(m_documentMenu, "mnuDocumentSep1");
    add(m_documentMenu, "mnuDefault", tr("&Default Template"), {},
        [this] { applyDefaultTemplate(); });
    separator(m_documentMenu, "mnuDocumentSep2");
    QMenu* conversions = m_documentMenu->addMenu(tr("&Conversions"));
    conversions->setObjectName(QStringLiteral("mnuConversions"));
    // A submenu and its action are separate objects, so both carry the name and a lookup by name
    // can find either.
    conversions->menuAction()->setObjectName(QStringLiteral("mnuConversions"));
    add(conversions, "mnuConvertFromMac", tr("&Convert FROM Macintosh format"), {},
        [this] { convertLineEnds(LineEndConversion::FromMac); });
    add(conversions, "mnuConvertToMac", tr("C&onvert TO Macintosh format"), {},
        [this] { convertLineEnds(LineEndConversion::ToMac); });
    separator(conversions);
    add(conversions, "mnuConvertFromUNIX", tr("Convert &FROM UNIX format"), {},
        [this] { convertLineEnds(LineEndConversion::FromUnix); });
    add(conversions, "mnuConvertToUNIX", tr("Convert &TO UNIX format"), {},
        [this] { convertLineEnds(LineEndConversion::ToUnix); });

    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    add(m_windowMenu, "mnuCascade", tr("&Cascade"), QKeySequence(Qt::SHIFT | Qt::Key_F5),
        [this] { m_mdi->cascadeSubWindows(); });
    add(m_windowMenu, "mnuTile", tr("&Tile"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
        [this] { tileHorizontally(); });
    add(m_windowMenu, "mnuArrangeIcons", tr("&Arrange Icons"), {}, [this] { arrangeIcons(); });
    separator(m_windowMenu);
    // Connected through triggered, which setChecked does not send. Code that sets the tick must
    // therefore store LowerCheck itself, as setLowerCaseTags does.
    m_lowerCase = add(m_windowMenu, "mnuLowerCase", tr("Lo&wer Case Tags"), {},
                      [this] { toggleLowerCase(); });
    m_lowerCase->setCheckable(true);
    // A switch is kept at once: the store is otherwise written only at exit.
    const auto keep = [this](QString FolvarSettings::*field, const QString& key, bool on) {
        // The field has to change along with the store: the save at exit writes the fields and
        // would put the old value back.
        m_settings.*field = boolToSetting(on);
        FolvarSettings::openStore()->setValue(QStringLiteral("Window Options/") + key,
                                              m_settings.*field);
    };
    // In the Edit menu: the Window menu's W belongs to "Lo&wer Case Tags".
    for (auto [member, name, caption, key, field] :
         {std::tuple{&m_lineNumbers, "mnuLineNumbers", QT_TR_NOOP("Line &Numbers"), "LineNumbers",
                     &FolvarSettings::LineNumbers},
          std::tuple{&m_wordWrap, "mnuWordWrap", QT_TR_NOOP("&Word Wrap"), "WordWrap",
                     &FolvarSettings::WordWrap}}) {
        // The triggered slot is empty because the work hangs on toggled, which also comes when
        // code changes the tick.
        QAction* a = add(m_editMenu, name, tr(caption), {}, [] {});
        a->setCheckable(true);
        connect(a, &QAction::toggled, this,
                [this, keep, field, key = QString::fromLatin1(key)](bool on) {
                    keep(field, key, on);
                    // The options belong to the program, not to one document, so all open windows
                    // follow; newDocument applies them to later ones.
                    for (frmTemplate* doc : documents()) applyViewOptions(doc);
                });
        *member = a;
    }
    // Starts ticked; the constructor then sets the stored choice.
    m_colourHtml = makeColourAction(this, true);
    m_colourHtml->setText(tr("Colour &HTML"));
    m_windowMenu->addAction(m_colourHtml);
    // Each document's colouring object is found as a child of its edit box, where newDocument
    // creates it. A box without one is passed over.
    connect(m_colourHtml, &QAction::toggled, this, [this, keep](bool on) {
        keep(&FolvarSettings::ColourHTML, QStringLiteral("ColourHTML"), on);
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            if (auto* doc = qobject_cast<frmTemplate*>(sub))
                if (auto* c = doc->txtInput->findChild<HtmlColouring*>()) c->setEnabled(on);
    });
    separator(m_windowMenu);
    add(m_windowMenu, "mnuFontSize", tr("Fon&t"), {}, [this] { chooseFont(); });
    add(m_windowMenu, "mnuTextColor", tr("Te&xt Color"), {}, [this] { chooseTextColor(); });
    add(m_windowMenu, "mnuBackground", tr("Bac&kground"), {}, [this] { chooseBackground(); });
    separator(m_windowMenu);
    add(m_windowMenu, "mnuWebBrowser", tr("Select Web &Browser"), {},
        [this] { m_browser->selectWebBrowser(); });
    // Must exist before the action for reloading after typing, which is built on it.
    m_preview = new BrowserPreview(this);
    // "Select Web &Browser" has the B.
    add(m_windowMenu, "menuPreviewBrowser", tr("Pre&view in Browser"), {}, [this] {
        frmTemplate* doc = activeDocument();
        if (!doc) return;
        if (!m_preview->preview(doc, doc->txtInput, doc->caption()))
            prompts::current().message(this, tr("The preview could not be shown in a browser."),
                                       kProgramTitle, prompts::Icon::Exclamation,
                                       prompts::Buttons::Ok);
    });
    m_previewTyping = makeTypingReloadAction(m_preview, false);
    m_windowMenu->addAction(m_previewTyping);
    connect(m_previewTyping, &QAction::toggled, this, [keep](bool on) {
        keep(&FolvarSettings::PreviewTyping, QStringLiteral("PreviewTyping"), on);
    });
    separator(m_windowMenu);
    // Qt turns a checkable action's tick over before triggered arrives, so the handler first puts
    // it back. From an unticked item, nowChecked is true and the tick is set to false again before
    // toggleLink runs.
    QAction* useDde =
        add(m_windowMenu, "mnuUseDDE", tr("&Link to Netcape"), {}, [this](bool nowChecked) {
            // The link decides its tick itself (a No leaves it off).
            m_browser->linkAction()->setChecked(!nowChecked);
            m_browser->toggleLink();
        });
    useDde->setCheckable(true);
    m_browser->setLinkAction(useDde);
    // Everything after this separator is the list of windows, which rebuildWindowList removes and
    // builds anew. A fixed command added below it would be deleted when the menu opens.
    m_windowListSep = separator(m_windowMenu, "mnuWindowListSep");
    // Built each time the menu is about to show, so captions and the tick are current without
    // tracking every change.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmFolvarin::rebuildWindowList);

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    add(m_helpMenu, "mnuMainHelp", tr("&Help"), QKeySequence(Qt::Key_F1), [this] { showHelp(); });
    add(m_helpMenu, "mnuAbout", tr("&About"), {}, [this] { showAbout(); });
}

void frmFolvarin::applyStoredGeometry() {
    const auto left = settingToInt(m_settings.MainFormLeft);
    const auto top = settingToInt(m_settings.MainFormTop);
    const auto width = settingToInt(m_settings.MainFormWidth);
    const auto height = settingToInt(m_settings.MainFormHeight);
    // All four values must convert, otherwise none is used: a position without a size would mix
    // stored and default geometry.
    if (left && top && width && height) {
        const int dx = logicalDpiX(), dy = logicalDpiY();
        move(toPixels(*left, dx), toPixels(*top, dy));
        // A stored size of zero or less is raised to one pixel.
        resize(std::max(1, toPixels(*width, dx)), std::max(1, toPixels(*height, dy)));
    }
    // A stored minimised state is not restored.
    if (settingToInt(m_settings.MainWindowState) == 2) setWindowState(Qt::WindowMaximized);
}

// Fills the recent ring and its next slot from the settings, then lets the browser link read its
// own and sets the tick for lower case tags. It expects the settings loaded and the menus built.
void frmFolvarin::readStartupState() {
    for (int i = 0; i < RecentSlots; ++i) {
        const QString caption = m_settings.MenuArray[i];
        // The data keeps the plain path for opening and storing, while the text doubles each
        // ampersand, which a menu would otherwise take as a shortcut mark.
        m_fileArray[i]->setData(caption);
        m_fileArray[i]->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        m_fileArray[i]->setVisible(!caption.isEmpty());
    }
    // Slot 0 speaks for the whole ring, since a new ring is filled from there.
    m_recentSeparator->setVisible(!m_settings.MenuArray[0].isEmpty());
    // A stored slot out of range would point past the ring; it counts as not converting.
    int num = settingToInt(m_settings.nextRecentSlot).value_or(0);
    if (num < 0 || num > 3) num = 0;
    // The highest filled slot decides, as later lines override earlier ones: with slots 0 and 1
    // filled num ends as 2, with all four filled as 0. The stored number counts when all four are
    // empty.
    if (!m_settings.MenuArray[0].isEmpty()) num = 1;
    if (!m_settings.MenuArray[1].isEmpty()) num = 2;
    if (!m_settings.MenuArray[2].isEmpty()) num = 3;
    if (!m_settings.MenuArray[3].isEmpty()) num = 0;
    m_nextRecentSlot = num;

    m_browser->readSettings();
    m_lowerCase->setChecked(settingToBool(m_settings.LowerCheck).value_or(false));
}

// Gives nullptr when no document is current or the current one has already been closed. Callers
// must check, and the commands here rely on this for doing nothing without a document.
frmTemplate* frmFolvarin::activeDocument() const {
    // The current window, also while another top-level window (a dialog) is active.
    auto* doc = qobject_cast<frmTemplate*>(m_mdi->currentSubWindow());
    if (doc && !doc->closed()) return doc;
    return nullptr;
}

// Returns a list of its own, in order of creation, so a caller can close windows while walking it.
// Windows already closed are left out.
QList<frmTemplate*> frmFolvarin::documents() const {
    QList<frmTemplate*> list;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (auto* doc = qobject_cast<frmTemplate*>(w); doc && !doc->closed()) list << doc;
    return list;
}

EditBox* frmFolvarin::activeBox() const {
    frmTemplate* doc = activeDocument();
    return doc ? doc->txtInput : nullptr;
}

QString frmFolvarin::activePath() const {
    frmTemplate* doc = activeDocument();
    return doc ? doc->caption() : QString();
}

// Setting Tag to "True" is what makes documentClosing ask about saving. It is set after the text,
// so the document ends up marked whatever the load does to it.
void frmFolvarin::replaceActiveText(const QByteArray& text) {
    if (frmTemplate* doc = activeDocument()) {
        doc->setDocumentBytes(text);
        doc->Tag = QStringLiteral("True");
    }
}

void frmFolvarin::replaceActiveLoaded(EditBox::LoadedText&& text) {
    if (frmTemplate* doc = activeDocument()) {
        doc->setLoadedDocument(std::move(text));
        doc->Tag = QStringLiteral("True");
    }
}

// Works from the outside in: the main window first, then the document's window inside it, then the
// edit box that is to have the caret.
void frmFolvarin::focusActiveDocument() {
    frmTemplate* doc = activeDocument();
    if (!doc) return;
    activateWindow();
    raise();
    m_mdi->setActiveSubWindow(doc);
    doc->txtInput->setFocus(Qt::OtherFocusReason);
}

bool frmFolvarin::lowerCaseTags() const { return m_lowerCase->isChecked(); }

// setChecked does not trigger the action, so toggleLowerCase does not run and the setting is
// written here.
void frmFolvarin::setLowerCaseTags(bool on) {
    m_lowerCase->setChecked(on);
    m_settings.LowerCheck = boolToSetting(on);
}

void frmFolvarin::toggleLowerCase() {
    // The action has already turned its tick over when triggered from the menu.
    m_settings.LowerCheck = boolToSetting(m_lowerCase->isChecked());
}

void InsertTags(frmFolvarin& main, const QString& open, const QString& close) {
    frmTemplate* doc = main.activeDocument();
    InsertTags(doc ? doc->txtInput : nullptr, main.lowerCaseTags(), open, close);
}

void frmFolvarin::markChanged() {
    if (frmTemplate* doc = activeDocument()) doc->Tag = QStringLiteral("True");
}

// Creates an empty document window, applies the stored fonts, colours and view options, shows it
// and returns it. The other ways of opening a document go through here and then add text, caption
// and file stamp. The window calls back to documentClosing, which decides whether it may close.
frmTemplate* frmFolvarin::newDocument() {
    auto* doc = new frmTemplate(m_editMenu,
                                [this](frmTemplate* closing) { return documentClosing(closing); });
    m_mdi->addSubWindow(doc);
    doc->setWindowIcon(m_documentIcon);
    doc->Tag = QStringLiteral("False");
    // Without a background of the user's the box follows the palette (a dark one too).
    doc->formats()->setBackground(vbColor(m_settings.Background, QColor()));
    // Attached to the box before the window is shown, because activation makes
    // followActiveDocument look for it among the box's children.
    new EditorStatus(doc->txtInput);
    // The menu's key, not a binding of the box's own.
    doc->txtInput->releaseKey(QKeySequence(Qt::CTRL | Qt::Key_G)[0].toCombined());
    // Brings the new box in line with the present ticks, as the toggled handlers reach only
    // windows already open.
    applyViewOptions(doc);
    auto* colouring = new HtmlColouring(doc->txtInput, m_colourHtml->isChecked());
    connect(colouring, &HtmlColouring::statusChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) statusBar()->showMessage(text, 10000);
    });
    m_browser->documentOpened();
    // Matched by the decrement in documentClosing, which tells the browser link when the last
    // document goes.
    ++m_documentCount;
    CharFormat f;
    f.face = m_settings.TheFontName;
    f.bold = settingToBool(m_settings.TheFontBold).value_or(f.bold);
    // A size that is not a number, or not above zero, leaves the default of CharFormat.
    if (auto size = settingToNumber(m_settings.TheFontSize); size && *size > 0) f.size = *size;
    f.color = vbColor(m_settings.TextColor, QColor());
    doc->formats()->setBase(f);
    const QSize area = m_mdi->viewport()->size();
    // Three quarters of the area, but at least 200 by 150: an area 800 wide gives a window of 600.
    doc->resize(std::max(200, area.width() * 3 / 4), std::max(150, area.height() * 3 / 4));
    // A window that closed minimised gives a normal one.
    if (settingToInt(m_settings.TemplateWindowState) == 2)
        doc->showMaximized();
    else
        doc->showNormal();
    m_mdi->setActiveSubWindow(doc);
    doc->txtInput->setFocus();
    return doc;
}

void frmFolvarin::newDocumentWithTemplate() {
    frmTemplate* doc = newDocument();
    // The new window is active and empty, so the question about overwriting does not come up.
    applyDefaultTemplate();
    // Applying the template marks the document changed. Taking that back lets an untouched
    // template close without a question.
    doc->Tag = QStringLiteral("False");
}

void frmFolvarin::applyDefaultTemplate() {
    frmTemplate* doc = activeDocument();
    if (!doc) return;
    // An empty document has nothing to lose, so it is filled without asking.
    if (doc->txtInput->byteLength() > 0) {
        const auto answer = prompts::current().message(
            this, tr("This will overwrite current document!  Continue?"), kProgramTitle,
            prompts::Icon::Exclamation, prompts::Buttons::YesNo);
        if (answer != prompts::Answer::Yes) return;
    }
    // The old text goes first, then the base format is set, and the template comes last, so it is
    // loaded into a document that already has the user's font and colour.
    doc->setDocumentBytes({});
    CharFormat f = doc->formats()->base();
    f.color = vbColor(m_settings.TextColor, QColor());
    f.face = m_settings.TheFontName;
    f.bold = settingToBool(m_settings.TheFontBold).value_or(f.bold);
    if (auto size = settingToNumber(m_settings.TheFontSize); size && *size > 0) f.size = *size;
    doc->formats()->setBase(f);
    doc->setDocumentBytes(defaultTemplate());
    // Puts the caret behind the last byte of the template.
    doc->txtInput->setCaretPos(doc->txtInput->byteLength());
    doc->Tag = QStringLiteral("True");
}

void frmFolvarin::openDocument() {
    const QString filter = qtFileFilter(tr(kDocumentFilter));
    const QString path = prompts::current().openFileNameSelecting(this, tr("Open"), QString(),
                                                                  filter, qtFilterEntry(filter, 2));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    openFile(path);
}

void frmFolvarin::openFile(const QString& path) {
    // Taken before the read: a change in between is seen as one at the next save.
    const FileStamp stamp = FileStamp::of(path);
    auto text = EditBox::readFile(path, frmTemplate::kFormatsStyleLimit);
    // The file is read before a window is made, so a failed read leaves no empty window behind.
    if (!text) return;
    frmTemplate* doc = newDocument();
    doc->setLoadedDocument(std::move(*text));
    doc->setCaption(path);
    doc->setFileStamp(stamp);
    // Loading is not a change by the user, so the document starts as unchanged.
    doc->Tag = QStringLiteral("False");
    updateRecentRing(doc->caption());
}

// Opens the file of one recent slot. Unlike openFile it leaves the ring alone, as the path is in
// it already.
void frmFolvarin::openRecent(int index) {
    if (index < 0 || index > 3) return;
    const QString path = m_fileArray[index]->data().toString();
    // Each step that fails is skipped: a vanished file gives an empty window with its path.
    const FileStamp stamp = FileStamp::of(path);
    auto text = EditBox::readFile(path, frmTemplate::kFormatsStyleLimit);
    frmTemplate* doc = newDocument();
    if (text) doc->setLoadedDocument(std::move(*text));
    doc->setCaption(path);
    doc->setFileStamp(stamp);
    doc->Tag = QStringLiteral("False");
}

QString frmFolvarin::recentEntry(int index) const {
    return index >= 0 && index < RecentSlots ? m_fileArray[index]->data().toString() : QString();
}

// Puts the path into the next slot, replacing what was there, and moves on around the ring. Paths
// are not compared, so a file opened twice takes two slots.
void frmFolvarin::updateRecentRing(const QString& caption) {
    m_recentSeparator->setVisible(true);
    QAction* entry = m_fileArray[m_nextRecentSlot];
    entry->setData(caption);
    entry->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    entry->setVisible(true);
    // After slot 3 comes slot 0, where the oldest entry is replaced next.
    m_nextRecentSlot = (m_nextRecentSlot + 1) % RecentSlots;
}

// Writes the box's bytes to the path and reports a failure to the user itself. Callers need just
// the result and must leave caption, Tag and stamp alone when it is false.
bool frmFolvarin::writeDocument(frmTemplate* doc, const QString& path) {
    const Result<void> written = textfiles::writeWhole(path, doc->txtInput->bytesView(), true);
    if (written) return true;
    const Failure& error = written.failure();
    // Saying nothing here would let the user believe the document was saved.
    prompts::current().message(this,
                               tr("The document could not be saved to %1\r\n\r\n%2 %3")
                                   .arg(path, error.description)
                                   .arg(error.number),
                               kProgramTitle, prompts::Icon::Critical, prompts::Buttons::Ok);
    return false;
}

// Returns true when the text was written, which documentClosing relies on before it lets a window
// go. An untitled document, or the choice to save elsewhere, goes on to saveDocumentAs.
bool frmFolvarin::saveDocument(frmTemplate* doc) {
    if (!doc) return false;
    if (doc->caption().isEmpty()) return saveDocumentAs(doc);
    switch (askIfChangedElsewhere(doc)) {
        case ChangedFileChoice::Overwrite:
            break;
        case ChangedFileChoice::SaveAs:
            return saveDocumentAs(doc);
        case ChangedFileChoice::Cancel:
            return false;
    }
    if (!writeDocument(doc, doc->caption())) return false;
    doc->Tag = QStringLiteral("False");
    // Taken again after the write; with the old stamp, the program's own save would look like a
    // change from elsewhere next time.
    doc->setFileStamp(FileStamp::of(doc->caption()));
    m_preview->saved(doc);
    return true;
}

// Compares the file as it is now with the stamp from the last load or save. Equal stamps give
// Overwrite without a question.
frmFolvarin::ChangedFileChoice frmFolvarin::askIfChangedElsewhere(frmTemplate* doc) {
    const FileStamp now = FileStamp::of(doc->caption());
    if (now == doc->fileStamp()) return ChangedFileChoice::Overwrite;
    return prompts::askChangedFile(this,
                                   changedFileQuestion(doc->caption(), doc->fileStamp(), now));
}

QString frmFolvarin::askSaveName(frmTemplate* doc) {
    const QString filter = qtFileFilter(tr(kDocumentFilter));
    // Asks until the user picks a usable name or cancels; answering No to overwriting brings the
    // file dialog back.
    for (;;) {
        const QString path = prompts::current().saveFileNameSelecting(
            this, tr("Save As"), QString(), filter, qtFilterEntry(filter, 2));
        if (path.isEmpty()) return {};
        const QFileInfo info(path);
        // A file that exists with fewer than 2 bytes is taken without asking.
        if (info.exists() && info.size() >= 2) {
            const auto answer =
                prompts::current().message(this, tr("Overwrite File?"), tr("Overwrite"),
                                           prompts::Icon::Question, prompts::Buttons::YesNo);
            if (answer != prompts::Answer::Yes) continue;
        }
        (void)doc;
        return path;
    }
}

bool frmFolvarin::saveDocumentAs(frmTemplate* doc) {
    if (!doc) return false;
    const QString path = askSaveName(doc);
    if (path.isEmpty()) return false;
    // The caption and stamp change after a successful write, so a failed one leaves the document
    // under its former name and still marked.
    if (!writeDocument(doc, path)) return false;
    doc->Tag = QStringLiteral("False");
    doc->setCaption(path);
    doc->setFileStamp(FileStamp::of(path));
    m_preview->saved(doc);
    updateRecentRing(path);
    return true;
}

void frmFolvarin::closeDocument() {
    // close leads to documentClosing, which may ask and keep the window open.
    if (frmTemplate* doc = activeDocument()) doc->close();
}

// Called by a document window that is about to close; false keeps it open. A document without
// changes, or the answer No, goes straight to the bookkeeping at the end.
bool frmFolvarin::documentClosing(frmTemplate* doc) {
    if (doc->Tag == QLatin1String("True")) {
        const auto answer =
            prompts::current().message(this, tr("Do you want to save?"), tr("Save Document?"),
                                       prompts::Icon::Question, prompts::Buttons::YesNoCancel);
        // Cancel, or a save that did not happen, keeps the window and its text open (and so
        // stops an exit).
        if (answer == prompts::Answer::Cancel) return false;
        if (answer == prompts::Answer::Yes && !saveDocument(doc)) return false;
    }
    --m_documentCount;
    // Remembers how this window stood, and newDocument opens the next one maximised when the value
    // is 2.
    m_settings.TemplateWindowState = QString::number(doc->stateCode());
    if (m_documentCount == 0) m_browser->lastDocumentClosed();
    return true;
}

// Lets a caller supply the printer that printDocument uses. An empty function brings back the
// default one.
void frmFolvarin::setPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory) {
    m_printerFactory = std::move(factory);
}

// Prints the text in the document's base font, laid out as plain text, so formats of single
// passages do not appear on paper.
void frmFolvarin::printDocument() {
    frmTemplate* doc = activeDocument();
    if (!doc) return;
    std::unique_ptr<QPrinter> printer = m_printerFactory
                                            ? m_printerFactory()
                                            : std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(doc->caption().isEmpty() ? kProgramTitle : doc->caption());
    QPainter painter;
    // begin fails when the printer cannot be opened, and nothing has been laid out by then.
    if (!painter.begin(printer.get())) {
        prompts::current().message(
            this,
            tr("The document could not be printed.\r\n\r\n%1")
                .arg(printer->printerName().isEmpty() ? tr("No printer is set up.")
                                                      : printer->printerName()),
            kProgramTitle, prompts::Icon::Critical, prompts::Buttons::Ok);
        return;
    }
    QTextDocument text;
    // Set before the text goes in, so that the layout measures fonts in the printer's resolution
    // and not the screen's.
    text.documentLayout()->setPaintDevice(printer.get());
    const CharFormat base = doc->formats()->base();
    QFont font(base.face);
    font.setPointSizeF(base.size);
    text.setDefaultFont(font);
    text.setPlainText(QString::fromUtf8(doc->txtInput->bytes()));
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    text.setPageSize(page.size());
    const int pages = std::max(1, text.pageCount());
    // The layout is one tall strip cut into pages. With pages 1000 units high, page i = 2 covers
    // 2000 to 3000 and is drawn moved up by 2000. The painter's state is saved and restored so
    // that the shifts do not add up.
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer->newPage();
        painter.save();
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        text.drawContents(&painter, view);
        painter.restore();
    }
    painter.end();
}

// Without a focused widget the active document's box gets the keys, and without a document nothing
// happens. sendEvent delivers at once, so the events can live on the stack.
void frmFolvarin::sendEditKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keystroke goes to whatever has the focus, normally the document's edit box.
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        if (frmTemplate* doc = activeDocument()) target = doc->txtInput;
    }
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The chosen font becomes the setting for new documents even when none is open, because it is
// stored before that check. With a document it is applied there too.
void frmFolvarin::chooseFont() {
    QFont initial(m_settings.TheFontName);
    if (auto size = settingToNumber(m_settings.TheFontSize); size && *size > 0)
        initial.setPointSizeF(*size);
    initial.setBold(settingToBool(m_settings.TheFontBold).value_or(false));
    const std::optional<QFont> chosen = prompts::current().font(this, initial);
    frmTemplate* doc = activeDocument();
    if (chosen) {
        m_settings.TheFontName = chosen->family();
        m_settings.TheFontBold = boolToSetting(chosen->bold());
        m_settings.TheFontSize = QString::number(chosen->pointSizeF());
    }
    if (!chosen || !doc) {
        prompts::current().message(this, tr(kNoDocument), kNoDocumentTitle, prompts::Icon::Critical,
                                   prompts::Buttons::Ok);
        return;
    }
    doc->formats()->applyFont(chosen->family(), chosen->pointSizeF(), chosen->bold(),
                              chosen->italic(), chosen->underline(), chosen->strikeOut());
    doc->txtInput->setFocus();
}

void frmFolvarin::chooseTextColor() {
    frmTemplate* doc = activeDocument();
    // Starts from the colour at the caret, or from the stored one when no document is open.
    const QColor initial =
        doc ? doc->formats()->caretFormat().color : vbColor(m_settings.TextColor, Qt::black);
    const std::optional<QColor> chosen = prompts::current().color(this, initial);
    if (!chosen || !doc) {
        prompts::current().message(this, tr(kNoDocument), kNoDocumentTitle, prompts::Icon::Critical,
                                   prompts::Buttons::Ok);
        return;
    }
    doc->formats()->applyColor(*chosen);
    // Reached with both a colour and a document, so unlike the font, a colour picked without a
    // document is not kept.
    m_settings.TextColor = colorToSetting(*chosen);
    doc->txtInput->setFocus();
}

void frmFolvarin::chooseBackground() {
    frmTemplate* doc = activeDocument();
    const QColor initial =
        doc ? doc->formats()->background() : vbColor(m_settings.Background, Qt::white);
    const std::optional<QColor> chosen = prompts::current().color(this, initial);
    if (!chosen || !doc) {
        prompts::current().message(this, tr(kNoDocument), kNoDocumentTitle, prompts::Icon::Critical,
                                   prompts::Buttons::Ok);
        return;
    }
    // The colour is applied to the active document and stored for those opened later; other open
    // windows keep theirs.
    doc->formats()->setBackground(*chosen);
    m_settings.Background = colorToSetting(*chosen);
}

void frmFolvarin::tileHorizontally() {
    // One above the other, each the full width of the area.
    QList<frmTemplate*> open;
    for (frmTemplate* doc : documents())
        if (!doc->isMinimized()) open << doc;
    if (open.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    // Three windows in an area 500 high get 166 each, and the last takes the remaining 168, so no
    // gap is left at the bottom.
    const int h = std::max(1, area.height() / int(open.size()));
    for (int i = 0; i < open.size(); ++i) {
        // A maximised window has to return to its normal state before its new geometry can hold.
        open[i]->showNormal();
        open[i]->setGeometry(0, i * h, area.width(),
                             i + 1 == open.size() ? area.height() - i * h : h);
    }
}

void frmFolvarin::arrangeIcons() {
    // The minimised windows in a row along the bottom, wrapping upwards.
    const QRect area = m_mdi->viewport()->rect();
    // bottom() is the last row inside the area, hence the 1 added below: in an area 500 high it is
    // 499, and a window 30 high lands at 470 and ends on that row.
    int x = 0, y = area.bottom();
    for (frmTemplate* doc : documents()) {
        if (!doc->isMinimized()) continue;
        const QSize s = doc->size();
        // Testing x above 0 keeps a window wider than the area from wrapping out of an empty row.
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        doc->move(x, y - s.height() + 1);
        x += s.width();
    }
}

// Removes the entries below the separator and adds one for each open document, with the active one
// ticked.
void frmFolvarin::rebuildWindowList() {
    const QList<QAction*> actions = m_windowMenu->actions();
    const int sep = int(actions.indexOf(m_windowListSep));
    for (int i = sep + 1; i < actions.size(); ++i) {
        m_windowMenu->removeAction(actions[i]);
        // Removing an action from a menu does not destroy it, so the old entries are deleted as
        // well.
        actions[i]->deleteLater();
    }
    const QList<frmTemplate*> docs = documents();
    m_windowListSep->setVisible(!docs.isEmpty());
    frmTemplate* active = activeDocument();
    int n = 0;
    for (frmTemplate* doc : docs) {
        ++n;
        QString caption = doc->caption();
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine windows get their digit as a shortcut key; from 10 on the number is plain
        // text.
        auto* a = m_windowMenu->addAction(
            (n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n)) + caption);
        a->setCheckable(true);
        a->setChecked(doc == active);
        connect(a, &QAction::triggered, this, [this, doc] {
            // The window may have closed since the entry was made. The pointer is just compared
            // with the open ones until it is known to be valid.
            if (documents().contains(doc)) m_mdi->setActiveSubWindow(doc);
        });
    }
}

// Copies both ticks to one document. It serves new windows and changes of the ticks alike.
void frmFolvarin::applyViewOptions(frmTemplate* doc) {
    editorview::setLineNumbers(doc->txtInput, m_lineNumbers->isChecked());
    doc->setWordWrap(m_wordWrap->isChecked());
}

void frmFolvarin::followActiveDocument() {
    if (!m_statusFields) return;  // the window is going
    EditBox* box = activeBox();
    // Without an active document the status fields are given nullptr to follow.
    m_statusFields->follow(box ? box->findChild<EditorStatus*>() : nullptr);
}

void frmFolvarin::goToLine() {
    if (EditBox* box = activeBox()) editorview::goToLine(box, this);
}

void frmFolvarin::showHelp() {
    // Created on the first call and used again afterwards.
    if (!m_helpWindow) m_helpWindow = createHelpWindow(this);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void frmFolvarin::showAbout() {
    prompts::current().message(this,
                               tr("The Dunmere Folvarin 2.4\r\n\r\nAn HTML tag editor.\r\n"
                                  "For help on its commands, choose Help from the Help menu (F1)."),
                               tr("About: The Dunmere Folvarin"), prompts::Icon::Information,
                               prompts::Buttons::Ok);
}

void frmFolvarin::storeSettings() {
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // Position and size are stored for a normal window only; a minimised or maximised one leaves
    // the earlier numbers, so the normal geometry is not lost.
    if (state == 0) {
        // Pixels become twips at the screen's logical resolution, the reverse of what
        // applyStoredGeometry does.
        const int dx = logicalDpiX(), dy = logicalDpiY();
        m_settings.MainFormHeight = QString::number(toTwips(height(), dy));
        m_settings.MainFormWidth = QString::number(toTwips(width(), dx));
        m_settings.MainFormLeft = QString::number(toTwips(x(), dx));
        m_settings.MainFormTop = QString::number(toTwips(y(), dy));
    }
    m_settings.MainWindowState = QString::number(state);
    for (int i = 0; i < RecentSlots; ++i)
        m_settings.MenuArray[i] = m_fileArray[i]->data().toString();
    m_settings.nextRecentSlot = QString::number(m_nextRecentSlot);
    m_settings.LowerCheck = boolToSetting(m_lowerCase->isChecked());
    // Saying nothing would let the user believe the recent files and choices were kept.
    if (const Result<void> saved = m_settings.save(); !saved) {
        const Failure& error = saved.failure();
        prompts::current().message(
            this,
            tr("The settings could not be saved to %1\r\n\r\n%2 %3")
                .arg(QDir::toNativeSeparators(FolvarSettings::storePath()), error.description)
                .arg(error.number),
            kProgramTitle, prompts::Icon::Critical, prompts::Buttons::Ok);
    }
}

void frmFolvarin::closeEvent(QCloseEvent* event) {
    // The active document first, then the others, each with its own question; one that stays
    // open stops the exit.
    if (frmTemplate* active = activeDocument(); active && !active->close()) {
        // A false from close means the user cancelled or a save did not happen. Documents closed
        // before that stay closed, and the settings are not written.
        event->ignore();
        return;
    }
    for (frmTemplate* doc : documents()) {
        if (!doc->close()) {
            event->ignore();
            return;
        }
    }
    if (m_helpWindow) m_helpWindow->close();
    // Comes after the documents have closed, because documentClosing stores the state of the last
    // window in the settings.
    storeSettings();
    event->accept();
}
