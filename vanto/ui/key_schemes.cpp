#include "key_schemes.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>

#include "edit_box.h"
#include "main_actions.h"

namespace keyschemes {
namespace {

struct Keys {
    QAction* MainActions::*action;
    const char* classic;
    const char* standard;
};

// Commands whose key differs between the schemes; the others keep the program's own.
const Keys kCommands[] = {
    {&MainActions::exit, "Ctrl+X", "Ctrl+Q"},
    {&MainActions::saveAs, "Ctrl+A", "Ctrl+Shift+S"},
    {&MainActions::closeDocument, "Ctrl+W", "Ctrl+W"},
    {&MainActions::find, "F3", "Ctrl+F"},
    {&MainActions::findHidden, "Ctrl+F", ""},
    {&MainActions::findNext, "", "F3"},
    {&MainActions::replace, "Ctrl+R", "Ctrl+H"},
    {&MainActions::hotlist, "Ctrl+H", "Ctrl+Shift+H"},
    {&MainActions::setRelay, "Ctrl+Y", "Ctrl+Shift+Y"},
    {&MainActions::revisions, "Ctrl+G", "Ctrl+Shift+G"},
    {&MainActions::goToLine, "Ctrl+J", "Ctrl+G"},
};

// The edit entries: the box answers these keys itself (so every key still reaches it as a key
// press); the entries show them.
const Keys kEditKeys[] = {
    {&MainActions::undo, "Ctrl+Z", "Ctrl+Z"},   {&MainActions::redo, "Ctrl+Shift+Z", "Ctrl+Y"},
    {&MainActions::cut, "Shift+Del", "Ctrl+X"}, {&MainActions::copy, "Ctrl+C", "Ctrl+C"},
    {&MainActions::paste, "Ctrl+V", "Ctrl+V"},  {&MainActions::selectAll, "", "Ctrl+A"},
};

}  // namespace

void apply(const MainActions& actions, bool standard) {
    for (const Keys& k : kCommands)
        if (QAction* a = actions.*k.action)
            a->setShortcut(QKeySequence(QString::fromLatin1(standard ? k.standard : k.classic)));
    for (const Keys& k : kEditKeys) {
        QAction* a = actions.*k.action;
        if (!a) continue;
        // Shown in the menu, and working only while the menu has the keyboard: elsewhere the key
        // goes to the box, which answers it itself.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcut(QKeySequence(QString::fromLatin1(standard ? k.standard : k.classic)));
    }
}

void fitBox(EditBox* box, const QList<QAction*>& commands, bool standard) {
    QsciCommandSet* set = box->standardCommands();
    // The Edit menu shows Ctrl+Shift+Z for Redo in both schemes.
    if (QsciCommand* redo = set->find(QsciCommand::Redo))
        redo->setAlternateKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (standard) {
        const struct {
            QsciCommand::Command command;
            int key;
        } own[] = {
            {QsciCommand::SelectionCut, Qt::CTRL | Qt::Key_X},
            {QsciCommand::SelectAll, Qt::CTRL | Qt::Key_A},
            {QsciCommand::Redo, Qt::CTRL | Qt::Key_Y},
        };
        for (const auto& o : own)
            if (QsciCommand* c = set->find(o.command)) c->setKey(o.key);
    }
    for (QAction* a : commands) {
        if (a->shortcutContext() == Qt::WidgetShortcut) continue;  // the box's own keys, shown
        for (const QKeySequence& k : a->shortcuts())
            if (!k.isEmpty()) box->releaseKey(k[0].toCombined());
    }
}

}  // namespace keyschemes
