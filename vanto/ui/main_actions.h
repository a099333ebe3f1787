#pragma once

class QAction;

// The main window's commands, for the parts of the program that connect to them.
struct MainActions {
    // File
    QAction* newDocument = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* saveAll = nullptr;
    QAction* affix = nullptr;
    QAction* append = nullptr;
    QAction* markAll = nullptr;
    QAction* email = nullptr;
    QAction* upload = nullptr;
    QAction* publishSite = nullptr;
    QAction* closeDocument = nullptr;
    QAction* exit = nullptr;
    // Edit (Find and Replace are the entries of Tools)
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* selectAll = nullptr;
    QAction* findNext = nullptr;
    QAction* goToLine = nullptr;
    // Tools
    QAction* replace = nullptr;
    QAction* find = nullptr;
    QAction* findHidden = nullptr;  // Ctrl+F, a second key for Find kept out of sight
    QAction* addDrives = nullptr;
    QAction* overlayManager = nullptr;
    QAction* revisions = nullptr;
    QAction* popupOverlay = nullptr;
    QAction* hotlist = nullptr;
    QAction* setEmail = nullptr;
    QAction* setRelay = nullptr;
    QAction* mailLogIn = nullptr;
    // Ticks of Tools, kept in options.zvn
    QAction* lineNumbers = nullptr;
    QAction* wordWrap = nullptr;
    QAction* tabbedDocuments = nullptr;
    QAction* reopenDocuments = nullptr;
    QAction* standardKeys = nullptr;
    // Overlays, Help and the popup overlay menu
    QAction* overlaysManager = nullptr;
    QAction* about = nullptr;
    QAction* popupOverlayManager = nullptr;
};
