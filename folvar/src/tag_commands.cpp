/*
 * Hooks the tag commands of a window to one insert function. The Tags menu and the plain tag
 * buttons are left to fillTagsMenu and connectTagButtons; the buttons and Document menu entries
 * that need a dialog are wired here, each to the static open function of its dialog class.
 */
#include "tag_commands.h"

#include <QAbstractButton>
#include <QMenu>

#include "dlg_body.h"
#include "dlg_embed.h"
#include "dlg_font.h"
#include "dlg_form.h"
#include "dlg_frame.h"
#include "dlg_graphiclink.h"
#include "dlg_hrinput.h"
#include "dlg_links.h"
#include "dlg_table.h"
#include "tag_insert.h"
#include "tag_menu.h"

namespace {

// The action of menu with this object name (a submenu is found by its menu's name), or nullptr.
QAction* actionNamed(QMenu* menu, const QString& name) {
    for (QAction* a : menu->actions()) {
        if (a->objectName() == name) return a;
        if (a->menu() && a->menu()->objectName() == name) return a;
    }
    return nullptr;
}

}  // namespace

void installTagCommands(QWidget* window, QMenu* tagsMenu, QMenu* documentMenu,
                        const TagInserter& insert) {
    if (tagsMenu) fillTagsMenu(tagsMenu, insert);
    connectTagButtons(window, insert);

    // Buttons that open an element dialog.
    using Opener = void (*)(QWidget*, const TagInserter&);
    // The lambdas capture nothing, so they convert to the plain function pointer Opener. The name
    // is the object name looked up under window, and a button that is not found is passed over.
    const std::pair<const char*, Opener> dialogButtons[] = {
        {"cmdHR", [](QWidget* p, const TagInserter& i) { frmHRInput::open(p, i); }},
        {"cmdFontOption", [](QWidget* p, const TagInserter& i) { frmFont::open(p, i); }},
        {"SScmdLink", [](QWidget* p, const TagInserter& i) { frmLinks::open(p, i); }},
        {"SScmdImage", [](QWidget* p, const TagInserter& i) { frmGraphicLink::open(p, i); }},
        {"cmdEmbed", [](QWidget* p, const TagInserter& i) { frmEmbed::open(p, i); }},
    };
    // The slots hold copies of insert and opener, because the array and possibly the caller's
    // object are gone by the time of a click. With the button as context, the connection ends when
    // the button does.
    for (auto [name, opener] : dialogButtons)
        if (auto* b = window->findChild<QAbstractButton*>(name))
            QObject::connect(b, &QAbstractButton::clicked, b,
                             [window, insert, opener] { opener(window, insert); });

    // Document menu: Body, Form, Table, Frames and a separator ahead of the Default Template.
    QMenu* document = documentMenu;
    if (!document) return;
    // The entries go ahead of an existing separator; without one they go ahead of mnuDefault and
    // get a separator after them. If neither is there, insertAction receives nullptr and appends.
    QAction* before = actionNamed(document, "mnuDocumentSep1");
    const bool needSeparator = !before;
    if (!before) before = actionNamed(document, "mnuDefault");
    const std::tuple<const char*, const char*, Opener> entries[] = {
        {"mnuBody", "&Body", [](QWidget* p, const TagInserter& i) { frmBody::open(p, i); }},
        {"mnuForm", "For&m", [](QWidget* p, const TagInserter& i) { frmForm::open(p, i); }},
        {"mnuTable", "&Table", [](QWidget* p, const TagInserter& i) { frmTable::open(p, i); }},
        {"mnuFrames", "&Frames", [](QWidget* p, const TagInserter& i) { frmFrame::open(p, i); }},
    };
    // Inserting each one before the same action keeps the order of the array. Entries already
    // present are not looked for, so a second call would add all four again.
    for (auto [name, caption, opener] : entries) {
        auto* a = new QAction(caption, document);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, a,
                         [window, insert, opener] { opener(window, insert); });
        document->insertAction(before, a);
    }
    if (needSeparator) {
        QAction* sep = new QAction(document);
        sep->setSeparator(true);
        sep->setObjectName("mnuDocumentSep1");
        document->insertAction(before, sep);
    }
}
