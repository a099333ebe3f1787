#pragma once

#include <prompts.h>

#include <QByteArray>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "document_host.h"
#include "folvar_settings.h"

class BrowserLink;
class StatusFields;
class FindReplace;
class QAbstractButton;
class QAction;
class QMdiArea;
class QMenu;
class QPrinter;
class QPushButton;
class frmFind;
class frmReplace;
class frmTemplate;

// The main window: menus, the two tool strips, the status bar and the document windows. It
// reads the settings when made and writes them all when it closes.
class frmFolvarin : public QMainWindow, public DocumentHost {
    Q_OBJECT
  public:
    explicit frmFolvarin(QWidget* parent = nullptr);
    ~frmFolvarin() override;

    // The document window commands work on; nullptr when none is open.
    frmTemplate* activeDocument() const;
    QList<frmTemplate*> documents() const;
    int openDocumentCount() const override { return m_documentCount; }
    QMdiArea* mdiArea() const { return m_mdi; }

    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    // Filled by the tag commands.
    QMenu* tagsMenu() const { return m_tagsMenu; }
    // The element entries go before the first separator (object name "mnuDocumentSep1").
    QMenu* documentMenu() const { return m_documentMenu; }
    QMenu* windowMenu() const { return m_windowMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }

    // The tick of "Lo&wer Case Tags"; insertions read it each time.
    bool lowerCaseTags() const;
    void setLowerCaseTags(bool on);

    // Marks the active document changed (after any change of its text).
    void markChanged();

    FolvarSettings& settings() override { return m_settings; }
    const FolvarSettings& settings() const { return m_settings; }
    BrowserLink& browser() { return *m_browser; }
    FindReplace& findReplace() { return *m_find; }
    // The Find and Replace dialogs once they have been opened.
    frmFind* findDialog() const;
    frmReplace* replaceDialog() const;

    // What the commands below the windows ask of the active document.
    QWidget* ownerWindow() override { return this; }
    EditBox* activeBox() const override;
    QString activePath() const override;
    void replaceActiveText(const QByteArray& text) override;
    void replaceActiveLoaded(EditBox::LoadedText&& text) override;
    bool saveActive() override { return saveDocument(activeDocument()); }
    void focusActiveDocument() override;

    // File commands. New returns the new window; the others work on the active document.
    frmTemplate* newDocument();
    void newDocumentWithTemplate();
    void openDocument();
    // Opens the file at path as Open does once a file is chosen (the command line uses it).
    void openFile(const QString& path);
    // Saves doc (an untitled one through Save As); false when nothing was written.
    bool saveDocument(frmTemplate* doc);
    bool saveDocumentAs(frmTemplate* doc);
    void closeDocument();
    void printDocument();
    void openRecent(int index);
    void applyDefaultTemplate();

    // The recent-file ring: the entry captions and the next slot.
    QString recentEntry(int index) const;
    int nextRecentSlot() const { return m_nextRecentSlot; }

    // Display commands.
    void chooseFont();
    void chooseTextColor();
    void chooseBackground();
    void toggleLowerCase();
    void tileHorizontally();
    void arrangeIcons();
    void showHelp();
    void showAbout();
    void goToLine();

    // Text tools.
    enum class LineEndConversion { FromMac, ToMac, FromUnix, ToUnix };
    void showFind();
    void findAgain();
    void showReplace();
    void convertLineEnds(LineEndConversion which);
    void insertTimeDate();

    // The browser buttons of the right strip.
    QPushButton* launchButton() const { return m_command1; }
    QPushButton* reloadButton() const { return m_cmdReload; }
    QPushButton* updateButton() const { return m_cmdUpdateBrowser; }

    // Where Print sends its job; the default printer unless replaced (tests print to PDF).
    void setPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory);

    // Called by a document window that is asked to close; false keeps it open.
    bool documentClosing(frmTemplate* doc);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolStrips();
    void applyStoredGeometry();
    void readStartupState();
    void storeSettings();
    void updateRecentRing(const QString& caption);
    void showRecentEntries();
    void rebuildWindowList();
    void sendEditKey(int key, Qt::KeyboardModifiers modifiers);
    // Line numbers and word wrap as ticked, in doc.
    void applyViewOptions(frmTemplate* doc);
    void followActiveDocument();
    // Writes doc to path; reports a failure. True when written.
    bool writeDocument(frmTemplate* doc, const QString& path);
    QString askSaveName(frmTemplate* doc);
    // Before Save writes over doc's file: when someone else changed it since it was read or
    // written here, asks whether to overwrite it.
    using ChangedFileChoice = prompts::ChangedFileChoice;
    ChangedFileChoice askIfChangedElsewhere(frmTemplate* doc);

    FolvarSettings m_settings;
    QMdiArea* m_mdi = nullptr;
    QIcon m_documentIcon;
    int m_documentCount = 0;

    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_tagsMenu = nullptr;
    QMenu* m_documentMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_lowerCase = nullptr;
    QAction* m_colourHtml = nullptr;
    QAction* m_previewTyping = nullptr;
    QAction* m_lineNumbers = nullptr;
    QAction* m_wordWrap = nullptr;
    QPointer<StatusFields> m_statusFields;
    class BrowserPreview* m_preview = nullptr;
    QAction* m_recentSeparator = nullptr;
    QAction* m_windowListSep = nullptr;
    std::array<QAction*, RecentSlots> m_fileArray{};
    int m_nextRecentSlot = 0;

    QPushButton* m_command1 = nullptr;
    QPushButton* m_cmdReload = nullptr;
    QPushButton* m_cmdUpdateBrowser = nullptr;

    std::unique_ptr<BrowserLink> m_browser;
    std::unique_ptr<FindReplace> m_find;
    QPointer<frmFind> m_findDialog;
    QPointer<frmReplace> m_replaceDialog;
    std::function<std::unique_ptr<QPrinter>()> m_printerFactory;
    QWidget* m_helpWindow = nullptr;
    // Set while closing for exit, so a refused close stops the exit.
    bool m_exiting = false;
};

// Wraps the active document's selection in open and close (see the EditBox form); nothing
// happens when no document is open.
void InsertTags(frmFolvarin& main, const QString& open, const QString& close);
