#pragma once

#include <QtCore/qnamespace.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QDialog;
class RemoteBrowser;
class WorkingDir;

// The local folders a drive combo offers after its drive entries: the user's home folder and
// the folders of the recent documents. Their entries carry the folder as item data, so no
// folder's name can pass for a drive entry.
namespace localplaces {

constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kRecentDocuments = 5;  // the recent documents whose folders are offered
constexpr int kMinimumRows = 12;     // what the folder and file lists show at least

struct Folder {
    QString entry;  // what the combo shows
    QString path;
    bool operator==(const Folder&) const = default;
};

// "Home" first, then the folders of files in their order, each folder once and only those that
// exist.
QList<Folder> folders(const QString& home, const QStringList& files);
// The local files among the first kRecentDocuments documents of recent.zvn.
QStringList recentFiles(const WorkingDir& dir);

// Puts the folder entries (and empty address lines beside them) after the drive entries,
// replacing those of an earlier call; a chosen folder stays chosen while it is offered.
void fill(RemoteBrowser& browser, const WorkingDir& dir);
// Fills the entries again each time the dialog is shown: recent documents change meanwhile.
void refreshOnShow(QDialog& dialog, RemoteBrowser& browser, const WorkingDir& dir);

// The folder of the chosen entry, nothing for a drive entry. A folder that has gone since the
// list was made is reported and gives "", which lists nothing.
std::optional<QString> chosenFolder(const QComboBox& drive);

// Enter on a row of list calls open with the row instead of pressing the default button.
void enterOpens(QAbstractItemView* list, std::function<void(int row)> open);
// The height in pixels of rows rows of list, without its frame.
int rowsHeight(QAbstractItemView* list, int rows = kMinimumRows);
// Keeps list at least kMinimumRows rows tall.
void showRows(QAbstractItemView* list);

}  // namespace localplaces
