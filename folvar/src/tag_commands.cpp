/*
 * Connects the tag commands and element dialogs to the window's buttons and menus. Tag inserts are
 * set up first, then the buttons that open dialogs, then the Document menu entries; both kinds of
 * dialog command go through openDialog(). Widgets are found by object name, and a dialog button
 * that isn't found is passed over. The handlers hold copies of the inserters and the page place
 * but only a pointer to the window. Run it once per window, since a second call would connect the
 * buttons and add the entries again.
 */
#include "tag_commands.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <type_traits>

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
    // Only the menu's own actions are compared, not those inside its submenus.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == name) return a;
        if (a->menu() && a->menu()->objectName() == name) return a;
    }
    return nullptr;
}

// Opens the one dialog of its kind; those with file pickers learn where the page lies, the
// Link dialog how to insert its own text.
template <class Dialog>
void openDialog(QWidget* parent, const TagInserter& insert, const PagePlace& place,
                const TextInserter& insertText) {
    // Chosen at compile time, fullest form first. The constructor is what is tested, so a dialog's
    // open() must take the same arguments as its constructor.
    if constexpr (std::is_constructible_v<Dialog, QWidget*, TagInserter, PagePlace, TextInserter>)
        Dialog::open(parent, insert, place, insertText);
    else if constexpr (std::is_constructible_v<Dialog, QWidget*, TagInserter, PagePlace>)
        Dialog::open(parent, insert, place);
    else
        Dialog::open(parent, insert);
}

}  // namespace

void installTagCommands(QWidget* window, QMenu* tagsMenu, QMenu* documentMenu,
                        const TagInserter& insert, const PagePlace& place,
                        const TextInserter& insertText) {
    if (tagsMenu) fillTagsMenu(tagsMenu, insert);
    connectTagButtons(window, insert);

    // Buttons that open an element dialog.
    using Opener = void (*)(QWidget*, const TagInserter&, const PagePlace&, const TextInserter&);
    // Every instance of openDialog() has this one signature, so dialogs with different needs fit
    // in the same table.
    const std::pair<const char*, Opener> dialogButtons[] = {
        {"cmdHR", &openDialog<frmHRInput>},   {"cmdFontOption", &openDialog<frmFont>},
        {"SScmdLink", &openDialog<frmLinks>}, {"SScmdImage", &openDialog<frmGraphicLink>},
        {"cmdEmbed", &openDialog<frmEmbed>},
    };
    for (auto [name, opener] : dialogButtons)
        if (auto* b = window->findChild<QAbstractButton*>(name))
            QObject::connect(b, &QAbstractButton::clicked, b,
                             [=] { opener(window, insert, place, insertText); });

    // Document menu: Body, Form, Table, Frames and a separator ahead of the Default Template.
    QMenu* document = documentMenu;
    if (!document) return;
    QAction* before = actionNamed(document, "mnuDocumentSep1");
    const bool needSeparator = !before;
    // With neither action present, before stays null and insertAction() appends at the end.
    if (!before) before = actionNamed(document, "mnuDefault");
    const std::tuple<const char*, const char*, Opener> entries[] = {
        {"mnuBody", QT_TRANSLATE_NOOP("frmFolvarin", "&Body"), &openDialog<frmBody>},
        {"mnuForm", QT_TRANSLATE_NOOP("frmFolvarin", "For&m"), &openDialog<frmForm>},
        {"mnuTable", QT_TRANSLATE_NOOP("frmFolvarin", "&Table"), &openDialog<frmTable>},
        {"mnuFrames", QT_TRANSLATE_NOOP("frmFolvarin", "&Frames"), &openDialog<frmFrame>},
    };
    for (auto [name, caption, opener] : entries) {
        auto* a = new QAction(QCoreApplication::translate("frmFolvarin", caption), document);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, a,
                         [=] { opener(window, insert, place, insertText); });
        // Inserting each entry ahead of the same action keeps the order of the table.
        document->insertAction(before, a);
    }
    // Added last, so it lands between Frames and the action the entries were put before.
    if (needSeparator) {
        QAction* sep = new QAction(document);
        sep->setSeparator(true);
        sep->setObjectName("mnuDocumentSep1");
        document->insertAction(before, sep);
    }
}
