/*
 * Hosts a RemoteBrowser in a bare dialog so that tests can work it through its widgets. The
 * constructor lays out the browser's controls, hands it the buttons and panes, and has it build
 * the drive list. After that, choose and enter set the current item and emit the signal a user's
 * action would raise, while dirs and files read back what the two lists show.
 */
#include "drives_browser_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include "remote_name_list.h"

BrowserTestDialog::BrowserTestDialog(DialogKind kind, RemoteDriveTable& drives,
                                     const QStringList& localdrives, const WorkingDir& dir,
                                     Transfers& transfers) {
    browser = new RemoteBrowser(kind, drives, localdrives, dir, transfers, this);
    ok = new QPushButton(QStringLiteral("OK"), this);
    refresh = new QPushButton(QStringLiteral("<< Refresh"), this);
    localPane = new QWidget(this);
    remotePane = new QWidget(this);
    urlPane = new QWidget(this);
    auto* remote = new QVBoxLayout(remotePane);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(browser->remotepath);
    pathRow->addWidget(refresh);
    remote->addLayout(pathRow);
    remote->addWidget(browser->ftpdirlist);
    remote->addWidget(browser->ftplist);
    auto* top = new QVBoxLayout(this);
    top->addWidget(browser->drive);
    top->addWidget(browser->nocache);
    top->addWidget(localPane);
    top->addWidget(remotePane);
    top->addWidget(urlPane);
    top->addWidget(ok);
    top->addWidget(browser->statusbar);
    for (QWidget* p : {localPane, remotePane, urlPane}) p->hide();
    browser->okButton = ok;
    browser->refreshButton = refresh;
    browser->localPane = localPane;
    browser->remotePane = remotePane;
    browser->urlPane = urlPane;
    QObject::connect(browser, &RemoteBrowser::localDriveChosen, this,
                     [this](const QString& root) { localRoots << root; });
    QObject::connect(refresh, &QPushButton::clicked, browser, &RemoteBrowser::RefreshDirectory);
    // Runs last, so that the buttons, the panes and the localDriveChosen connection are in place
    // before the browser fills its list.
    browser->BuildDriveList();
}

void BrowserTestDialog::choose(int pos) {
    browser->drive->setCurrentIndex(pos);
    // Qt emits activated only for user interaction, not for setCurrentIndex, so it is emitted by
    // hand. This also lets a test choose the entry that is already current.
    emit browser->drive->activated(pos);
}

void BrowserTestDialog::enter(const QString& name) {
    RemoteNameList* l = browser->ftpdirlist;
    const int row = l->findRow(name);
    // An unknown name does nothing and reports nothing; the lists simply stay as they were.
    if (row < 0) return;
    l->setCurrentRow(row);
    emit l->doubleClicked(l->currentIndex());
}

QStringList BrowserTestDialog::dirs() const { return browser->ftpdirlist->texts(); }
QStringList BrowserTestDialog::files() const { return browser->ftplist->texts(); }
