#include "overlay_manager.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "apply_overlay.h"
#include "keyboard_access.h"
#include "overlay_editor.h"
#include "overlay_files.h"
#include "overlay_menus.h"
#include "overlay_ui.h"
#include "prompts.h"
#include "session.h"
#include "text_files.h"
#include "window_util.h"

using overlayui::BusyCursor;
using overlayui::display;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

// The editor's text for a file: the file as saved, without the line end the save adds, so
// that saving it unchanged writes the same file again.
QByteArray editableText(const QByteArray& file) {
    QByteArray text = file;
    // The two-byte end is tested first; otherwise "a\r\n" would lose only its \n. At most one line
    // end goes, so "a\n\n" becomes "a\n".
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

}  // namespace

OverlayManagerWindow::OverlayManagerWindow(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_session(session) {
    setObjectName(QStringLiteral("useoverlay"));
    setWindowTitle(tr("Overlay Manager"));

    groups = new QComboBox(this);
    groups->setObjectName(QStringLiteral("groups"));
    overlaylist = new QListWidget(this);
    overlaylist->setObjectName(QStringLiteral("overlaylist"));
    overlaylist->setMinimumSize(320, 260);
    overlaylist->setAccessibleName(tr("Overlays"));

    applyButton = button(this, "apply", tr("Apply Selected Overlay"));
    applyButton->setDefault(true);
    closeButton = button(this, "close", tr("CLOSE"));
    createOverlayButton = button(this, "createOverlay", tr("Create New Overlay"));
    createGroupButton = button(this, "createGroup", tr("Create new group"));
    editOverlayButton = button(this, "editOverlay", tr("Edit Overlay"));
    deleteGroupButton = button(this, "deleteGroup", tr("Delete Group"));
    deleteOverlayButton = button(this, "deleteOverlay", tr("Delete Selected Overlay"));
    editVariablesButton = button(this, "editVariables", tr("Edit Global Variables"));

    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(labelFor(tr("&Group:"), groups));
    groupRow->addWidget(groups, 1);
    groupRow->addWidget(createGroupButton);
    groupRow->addWidget(deleteGroupButton);

    auto* side = new QVBoxLayout;
    side->addWidget(applyButton);
    side->addWidget(createOverlayButton);
    side->addWidget(editOverlayButton);
    side->addWidget(deleteOverlayButton);
    side->addSpacing(12);
    side->addWidget(editVariablesButton);
    side->addStretch(1);
    side->addWidget(closeButton);

    auto* body = new QHBoxLayout;
    body->addWidget(overlaylist, 1);
    body->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groupRow);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    orderTabsByLayout(this);

    connect(groups, &QComboBox::currentIndexChanged, this, &OverlayManagerWindow::groupChosen);
    connect(overlaylist, &QListWidget::itemDoubleClicked, this,
            &OverlayManagerWindow::overlayDoubleClicked);
    connect(applyButton, &QPushButton::clicked, this, &OverlayManagerWindow::applyClicked);
    connect(closeButton, &QPushButton::clicked, this, &OverlayManagerWindow::reject);
    connect(createOverlayButton, &QPushButton::clicked, this,
            &OverlayManagerWindow::createOverlayClicked);
    connect(createGroupButton, &QPushButton::clicked, this, [this] { createGroup(); });
    connect(editOverlayButton, &QPushButton::clicked, this,
            &OverlayManagerWindow::editOverlayClicked);
    connect(deleteGroupButton, &QPushButton::clicked, this,
            &OverlayManagerWindow::deleteGroupClicked);
    connect(deleteOverlayButton, &QPushButton::clicked, this,
            &OverlayManagerWindow::deleteOverlayClicked);
    connect(editVariablesButton, &QPushButton::clicked, this,
            &OverlayManagerWindow::editVariablesClicked);
}

void OverlayManagerWindow::ensureLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    loadGroupList();
}

void OverlayManagerWindow::showModeless() {
    {
        BusyCursor busy;
        ensureLoaded();
    }
    if (isVisible() && isModal()) return;  // already up as a modal window
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void OverlayManagerWindow::showModal() {
    ensureLoaded();
    if (isVisible()) hide();
    prompts::exec(*this);
}

void OverlayManagerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    centreMidpointOnScreen(this);
}

QByteArray OverlayManagerWindow::groupName(int index) const {
    return groups->itemData(index).toByteArray();
}

QByteArray OverlayManagerWindow::overlayTitle(int row) const {
    QListWidgetItem* item = overlaylist->item(row);
    return item ? item->data(Qt::UserRole).toByteArray() : QByteArray();
}

void OverlayManagerWindow::loadGroupList() {
    {
        const QSignalBlocker block(groups);
        groups->clear();
        groupshadow.clear();
    }
    overlaylist->clear();
    shadow.clear();
    groupfile.clear();

    const WorkingDir& dir = m_session.workingDir();
    const QString path = dir.path(QStringLiteral("groups.zvn"));
    if (!QFileInfo::exists(path)) {
        // A missing list reads as no groups, which is what the empty file says.
        ignoreFailure(textfiles::writeLines(path, {}));
        return;
    }
    const auto list = overlayfiles::readGroups(dir);
    {
        const QSignalBlocker block(groups);
        for (const auto& g : list) {
            groups->addItem(display(g.name), g.name);
            groupshadow.append(g.file);
        }
        groups->setCurrentIndex(-1);
    }
    if (!list.isEmpty()) groups->setCurrentIndex(0);
}

void OverlayManagerWindow::groupChosen(int index) {
    if (index >= 0) selectGroup(index);
}

void OverlayManagerWindow::selectGroup(int index) {
    if (index < 0 || index >= groupshadow.size()) return;
    if (groups->currentIndex() != index) {
        const QSignalBlocker block(groups);
        groups->setCurrentIndex(index);
    }
    const WorkingDir& dir = m_session.workingDir();
    groupfile = groupshadow.at(index);
    BusyCursor busy;
    overlaylist->clear();
    shadow.clear();

    if (overlayfiles::isPlainName(groupfile) &&
        !QFileInfo::exists(overlayfiles::overlayPath(dir, groupfile))) {
        // The read below reports a group file that is still missing.
        ignoreFailure(textfiles::writeLines(overlayfiles::overlayPath(dir, groupfile), {}));
        busy.release();
        prompts::show(
            tr("Vantrel has created a new groups configuration file. Please create new groups "
               "and overlays to use."));
        busy.acquire();
    }
    const auto entries = overlayfiles::readGroupFile(dir, groupfile);
    if (!entries) {
        const Failure& error = entries.failure();
        busy.release();
        prompts::show(
            overlayui::problem(tr("There was a problem opening the group configuration file."),
                               error.description),
            {}, prompts::Icon::Exclamation);
        return;
    }
    for (const auto& e : *entries) appendOverlay(e.title, e.id);
}

void OverlayManagerWindow::appendOverlay(const QByteArray& title, const QByteArray& id) {
    auto* item = new QListWidgetItem(display(title));
    item->setData(Qt::UserRole, title);
    overlaylist->addItem(item);
    shadow.append(id);
}

bool OverlayManagerWindow::WriteGroupFile() {
    if (groupfile.isEmpty()) return false;
    BusyCursor busy;
    QList<overlayfiles::OverlayEntry> entries;
    for (int i = 0; i < overlaylist->count() && i < shadow.size(); ++i)
        entries.append({overlayTitle(i), shadow.at(i)});
    const auto written = overlayfiles::writeGroupFile(m_session.workingDir(), groupfile, entries);
    if (written) return true;
    const Failure& error = written.failure();
    busy.release();
    prompts::show(overlayui::problem(tr("There was a problem saving the group configuration file."),
                                     error.description),
                  {}, prompts::Icon::Exclamation);
    return false;
}

bool OverlayManagerWindow::createGroup() {
    const QString answer = prompts::ask(tr("Please type a new name for this group."),
                                        tr("Add New Overlay Group "), QString());
    if (answer.isEmpty()) return false;
    const WorkingDir& dir = m_session.workingDir();
    const auto created = overlayfiles::createGroupFile(dir);
    if (!created) {
        const Failure& error = created.failure();
        prompts::show(overlayui::problem(tr("There was a problem creating the group file."),
                                         error.description),
                      {}, prompts::Icon::Exclamation);
        return false;
    }
    QList<overlayfiles::GroupEntry> list;
    for (int i = 0; i < groups->count() && i < groupshadow.size(); ++i)
        list.append({groupName(i), groupshadow.at(i)});
    const QByteArray file = created.value();
    list.append({overlayui::oneLine(answer), file});
    if (const auto listed = overlayfiles::writeGroups(dir, list); !listed) {
        const Failure& error = listed.failure();
        QFile::remove(overlayfiles::overlayPath(dir, file));
        prompts::show(
            overlayui::problem(tr("There was a problem saving the group list (groups.zvn)."),
                               error.description),
            {}, prompts::Icon::Exclamation);
        return false;
    }
    m_loaded = true;
    loadGroupList();
    selectGroup(groups->count() - 1);
    return true;
}

bool OverlayManagerWindow::ensureGroup(const QString& what) {
    ensureLoaded();
    if (!groupfile.isEmpty()) return true;
    if (createGroup() && !groupfile.isEmpty()) return true;
    prompts::show(tr("An overlay is kept in a group, and no group was created, so %1. Please "
                     "create a group first.")
                      .arg(what),
                  {}, prompts::Icon::Information);
    return false;
}

void OverlayManagerWindow::reject() {
    m_session.overlayMenus().fillPopup(m_session.workingDir());
    QDialog::reject();
}

void OverlayManagerWindow::applyClicked() {
    const int row = overlaylist->currentRow();
    if (row < 0 || row >= shadow.size()) {
        prompts::show(tr("You have not selected an overlay."), {}, prompts::Icon::Information);
        return;
    }
    const QByteArray id = shadow.at(row);
    const QByteArray title = overlayTitle(row);
    ApplyOverlay(m_session, id);
    hide();
    m_session.overlayMenus().addRecent(title, id);
}

void OverlayManagerWindow::overlayDoubleClicked(QListWidgetItem* item) {
    const int row = item ? overlaylist->row(item) : -1;
    if (row < 0 || row >= shadow.size()) {
        prompts::show(tr("You have not selected an overlay."));
        return;
    }
    const QByteArray id = shadow.at(row);
    const QByteArray title = overlayTitle(row);
    ApplyOverlay(m_session, id);
    m_session.overlayMenus().addRecent(title, id);
}

void OverlayManagerWindow::createOverlayClicked() {
    if (!ensureGroup(tr("no overlay was created"))) return;
    OverlayEditorDialog editor(m_session, *this, OverlayEditorDialog::Mode::NewOverlay, {}, {},
                               this);
    prompts::exec(editor);
}

void OverlayManagerWindow::editOverlayClicked() {
    const int row = overlaylist->currentRow();
    if (row < 0 || row >= shadow.size()) {
        prompts::show(tr("You have not selected an overlay."));
        return;
    }
    const QByteArray id = shadow.at(row);
    const WorkingDir& dir = m_session.workingDir();
    BusyCursor busy;
    if (!overlayfiles::overlayExists(dir, id)) {
        busy.release();
        prompts::show(tr("This overlay file could not be found. Please ensure that the "
                         "contents of your overlays directory are intact."),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    const auto file = textfiles::readWhole(overlayfiles::overlayPath(dir, id));
    if (!file) {
        busy.release();
        prompts::show(overlayui::problem(tr("There was a problem opening the overlay file."),
                                         file.failure().description),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    OverlayEditorDialog editor(m_session, *this, OverlayEditorDialog::Mode::EditOverlay, id,
                               editableText(*file), this);
    busy.release();
    prompts::exec(editor);
}

void OverlayManagerWindow::deleteOverlayClicked() {
    const int row = overlaylist->currentRow();
    if (row < 0 || row >= shadow.size()) {
        prompts::show(tr("You have not selected an overlay."), {}, prompts::Icon::Information);
        return;
    }
    if (!prompts::askYesNo(tr("Are you sure you want to delete this overlay?"))) return;
    const QByteArray id = shadow.at(row);
    if (overlayfiles::isPlainName(id))
        QFile::remove(overlayfiles::overlayPath(m_session.workingDir(), id));
    delete overlaylist->takeItem(row);
    shadow.removeAt(row);
    WriteGroupFile();
}

void OverlayManagerWindow::deleteGroupClicked() {
    const int index = groups->currentIndex();
    if (index < 0 || index >= groupshadow.size()) {
        prompts::show(tr("You have not selected a group."), {}, prompts::Icon::Information);
        return;
    }
    const QString question =
        tr("Are you sure you want to delete the group %1?").arg(groups->itemText(index));
    if (prompts::current().message(nullptr, question, {}, prompts::Icon::Critical,
                                   prompts::Buttons::YesNo) != prompts::Answer::Yes)
        return;
    const WorkingDir& dir = m_session.workingDir();
    // The overlays it lists stay: other overlays may still include them by ID.
    const QByteArray file = groupshadow.at(index);
    if (overlayfiles::isPlainName(file)) QFile::remove(overlayfiles::overlayPath(dir, file));
    QList<overlayfiles::GroupEntry> rest;
    {
        const QSignalBlocker block(groups);
        groups->removeItem(index);
        groupshadow.removeAt(index);
        for (int i = 0; i < groups->count() && i < groupshadow.size(); ++i)
            rest.append({groupName(i), groupshadow.at(i)});
    }
    // A failure of a single step of the deletion is ignored; the list is read back as it is.
    (void)overlayfiles::writeGroups(dir, rest);
    loadGroupList();
}

void OverlayManagerWindow::editVariablesClicked() {
    const WorkingDir& dir = m_session.workingDir();
    const QString path = overlayfiles::variablesFile(dir);
    if (!QFileInfo::exists(path)) {
        prompts::show(
            tr("Vantrel has created a new global variables file. Please restart Vantrel after "
               "you have made changes."));
        if (const auto created = overlayfiles::writeDefaultVariables(dir); !created) {
            const Failure& error = created.failure();
            prompts::show(
                overlayui::problem(tr("There was a problem creating the global variables file."),
                                   error.description),
                {}, prompts::Icon::Exclamation);
            return;
        }
    }
    BusyCursor busy;
    const auto file = textfiles::readWhole(path);
    if (!file) {
        busy.release();
        prompts::show(
            overlayui::problem(tr("There was a problem opening the global variables file."),
                               file.failure().description),
            {}, prompts::Icon::Exclamation);
        return;
    }
    OverlayEditorDialog editor(m_session, *this, OverlayEditorDialog::Mode::EditVariables,
                               "00000000.var", editableText(*file), this);
    busy.release();
    prompts::exec(editor);
}
