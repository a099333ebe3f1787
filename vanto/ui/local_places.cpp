#include "local_places.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>
#include <QStyleOptionViewItem>

#include "prompts.h"
#include "remote_browser.h"
#include "window_memory.h"
#include "working_dir.h"

namespace localplaces {

namespace {

class EnterFilter : public QObject {
  public:
    EnterFilter(QAbstractItemView* list, std::function<void(int)> open)
        : QObject(list), m_list(list), m_open(std::move(open)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        const QModelIndex current = m_list->currentIndex();
        // With no row to open, Enter still means the default button.
        if (!current.isValid()) return false;
        m_open(current.row());
        return true;
    }

  private:
    QAbstractItemView* m_list;
    std::function<void(int)> m_open;
};

class ShowFilter : public QObject {
  public:
    ShowFilter(QDialog& dialog, RemoteBrowser& browser, const WorkingDir& dir)
        : QObject(&dialog), m_browser(browser), m_dir(dir) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) fill(m_browser, m_dir);
        return false;
    }

  private:
    RemoteBrowser& m_browser;
    const WorkingDir& m_dir;
};

QString cleanFolder(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

QList<Folder> folders(const QString& home, const QStringList& files) {
    QList<Folder> list;
    QStringList seen;
    auto add = [&](const QString& entry, const QString& path) {
        const QString folder = cleanFolder(path);
        if (seen.contains(folder) || !QFileInfo(folder).isDir()) return;
        seen << folder;
        list << Folder{entry.isEmpty() ? QDir::toNativeSeparators(folder) : entry, folder};
    };
    if (!home.isEmpty()) add(QStringLiteral("Home"), home);
    for (const QString& file : files) add(QString(), QFileInfo(file).absolutePath());
    return list;
}

QStringList recentFiles(const WorkingDir& dir) {
    QStringList files;
    const auto places = windowmemory::readPlaces(dir.path(QStringLiteral("recent.zvn")));
    for (const windowmemory::DocumentPlace& p : places.mid(0, kRecentDocuments))
        if (!p.remote() && QFileInfo(p.file).isAbsolute()) files << p.file;
    return files;
}

void fill(RemoteBrowser& browser, const WorkingDir& dir) {
    QComboBox* drive = browser.drive;
    const QVariant chosen = drive->currentData(kFolderRole);
    while (drive->count() > 0 && drive->itemData(drive->count() - 1, kFolderRole).isValid()) {
        drive->removeItem(drive->count() - 1);
        if (browser.address.size() > drive->count()) browser.address.removeLast();
    }
    // The address lines stay beside the entries, so a remote entry's table index holds.
    while (browser.address.size() < drive->count()) browser.address << QString();
    for (const Folder& f : folders(QDir::homePath(), recentFiles(dir))) {
        drive->addItem(f.entry);
        drive->setItemData(drive->count() - 1, f.path, kFolderRole);
        browser.address << QString();
    }
    if (chosen.isValid()) drive->setCurrentIndex(drive->findData(chosen, kFolderRole));
    drive->setMaxVisibleItems(std::max(drive->maxVisibleItems(), kMinimumRows));
}

void refreshOnShow(QDialog& dialog, RemoteBrowser& browser, const WorkingDir& dir) {
    fill(browser, dir);
    dialog.installEventFilter(new ShowFilter(dialog, browser, dir));
}

std::optional<QString> chosenFolder(const QComboBox& drive) {
    const QVariant folder = drive.currentData(kFolderRole);
    if (!folder.isValid()) return std::nullopt;
    const QString path = folder.toString();
    if (QFileInfo(path).isDir()) return path;
    prompts::show(QStringLiteral("The folder ") + QDir::toNativeSeparators(path) +
                      QStringLiteral(" no longer exists."),
                  {}, prompts::Icon::Exclamation);
    return QString();
}

void enterOpens(QAbstractItemView* list, std::function<void(int row)> open) {
    list->installEventFilter(new EnterFilter(list, std::move(open)));
}

int rowsHeight(QAbstractItemView* list, int rows) {
    list->ensurePolished();
    // Measured on a row of its own, so that the height does not change with what is listed.
    const QStringListModel probe({QStringLiteral("Xg")});
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    int row = list->itemDelegate()->sizeHint(option, probe.index(0)).height();
    row = std::max(row, list->fontMetrics().height());
    if (const auto* view = qobject_cast<const QListView*>(list)) row += 2 * view->spacing();
    return rows * row;
}

void showRows(QAbstractItemView* list) {
    list->setMinimumHeight(rowsHeight(list) + 2 * list->frameWidth());
}

}  // namespace localplaces
