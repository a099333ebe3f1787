#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "drives_testing.h"
#include "remote_browser.h"
#include "remote_drive_table.h"
#include "transfers.h"
#include "working_dir.h"

// A minimal dialog around a RemoteBrowser: the browser's controls, OK and refresh buttons
// and the three panes, as the open dialog has them.
class BrowserTestDialog : public QDialog {
  public:
    BrowserTestDialog(DialogKind kind, RemoteDriveTable& drives, const QStringList& localdrives,
                      const WorkingDir& dir, Transfers& transfers);
    RemoteBrowser* browser;
    QPushButton* ok;
    QPushButton* refresh;
    QWidget* localPane;
    QWidget* remotePane;
    QWidget* urlPane;
    QStringList localRoots;  // what each local drive choice asked to list

    // Chooses the combo entry at pos as the user would (runs SelectDrive).
    void choose(int pos);
    // Double-clicks the directory entry with this text (runs EnterDirectory).
    void enter(const QString& name);
    QStringList dirs() const;
    QStringList files() const;
};
