/*
 * Turns the tag tables into working controls. Submenus are made first and remembered by object
 * name, entries with a menu then become actions in them, and entries without one are matched to
 * existing buttons; both kinds of control end in runTagEntry.
 */
#include "tag_menu.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>

#include "tag_table.h"

void fillTagsMenu(QMenu* tags, const TagInserter& insert) {
    QHash<QString, QMenu*> menus;
    menus.insert("mnuTags", tags);
    if (tags->objectName().isEmpty()) tags->setObjectName("mnuTags");
    // A parent is looked up among the menus made so far, so it must stand before its children in
    // the table: mnuBack is only found a place because mnuIE comes earlier.
    for (const TagMenu& m : tagMenus()) {
        QMenu* parent = menus.value(QString::fromUtf8(m.parent));
        if (!parent) continue;
        QMenu* sub = parent->addMenu(QCoreApplication::translate("TagTable", m.caption));
        sub->setObjectName(QString::fromUtf8(m.name));
        sub->menuAction()->setObjectName(QString::fromUtf8(m.name));
        menus.insert(sub->objectName(), sub);
    }
    for (const TagEntry& e : tagEntries()) {
        if (!e.menu) continue;
        QMenu* menu = menus.value(QString::fromUtf8(e.menu));
        if (!menu) continue;
        if (e.kind == TagKind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QCoreApplication::translate("TagTable", e.caption));
        a->setObjectName(QString::fromUtf8(e.name));
        // Keeping a pointer is enough, as the entries are static data that outlive the action.
        const TagEntry* entry = &e;
        QObject::connect(a, &QAction::triggered, a,
                         [entry, insert] { runTagEntry(*entry, insert); });
    }
}

void connectTagButtons(QWidget* root, const TagInserter& insert) {
    for (const TagEntry& e : tagEntries()) {
        if (e.menu || e.kind == TagKind::Separator) continue;
        auto* button = root->findChild<QAbstractButton*>(QString::fromUtf8(e.name));
        if (!button) continue;
        const TagEntry* entry = &e;
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [entry, insert] { runTagEntry(*entry, insert); });
    }
}
