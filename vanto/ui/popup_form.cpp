/*
 * Lets the user pick one overlay group and stores its file name as the popup group. The
 * constructor copies names and file names from the manager into two lists with matching indexes,
 * then preselects the stored group. OK looks up the file name by index, writes it, and only after
 * a successful write refills the popup menu and closes.
 */
#include "popup_form.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "keyboard_access.h"
#include "overlay_files.h"
#include "overlay_manager.h"
#include "overlay_menus.h"
#include "overlay_ui.h"
#include "prompts.h"
#include "window_util.h"
#include "working_dir.h"

PopupOverlayDialog::PopupOverlayDialog(const WorkingDir& dir, OverlayMenus& menus,
                                       OverlayManagerWindow& manager, QWidget* parent)
    : QDialog(parent), m_dir(dir), m_menus(menus) {
    setObjectName(QStringLiteral("popupform"));
    setWindowTitle(tr("Popup Overlay Menu"));
    groups = new QComboBox(this);
    groups->setObjectName(QStringLiteral("groups"));
    QLabel* text = labelFor(tr("Choose the overlay &group which you would like to appear when you "
                               "CTRL-click the mouse button"),
                            groups);
    text->setWordWrap(true);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(groups);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    resize(360, 140);
    connect(okButton, &QPushButton::clicked, this, &PopupOverlayDialog::okClicked);

    manager.ensureLoaded();
    // Both bounds are checked so that only complete pairs are copied: with 5 names and 4 file
    // names, 4 groups are offered.
    for (int i = 0; i < manager.groups->count() && i < manager.groupshadow.size(); ++i) {
        groups->addItem(manager.groups->itemText(i));
        groupshadow.append(manager.groupshadow.at(i));
    }
    // QComboBox makes the first added item current by itself; without this reset, group 0 would
    // look chosen when none is stored.
    groups->setCurrentIndex(-1);
    if (QFileInfo::exists(dir.path(QStringLiteral("popupgrp.zvn")))) {
        QByteArray current = overlayfiles::readPopupGroup(dir);
        const qsizetype comma = current.indexOf(',');
        // Only the part before a comma is looked up: "a,b" is searched as "a". An unknown name
        // gives -1, which selects nothing.
        if (comma >= 0) current.truncate(comma);
        groups->setCurrentIndex(int(groupshadow.indexOf(current)));
    }
}

void PopupOverlayDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreMidpointOnScreen(this);
}

void PopupOverlayDialog::okClicked() {
    const int index = groups->currentIndex();
    const QByteArray file =
        index >= 0 && index < groupshadow.size() ? groupshadow.at(index) : QByteArray();
    // With nothing selected an empty name is written. On failure the dialog stays open and the
    // menu is left as it was.
    if (const auto written = overlayfiles::writePopupGroup(m_dir, file); !written) {
        const Failure& error = written.failure();
        prompts::show(
            overlayui::problem(tr("There was a problem saving the popup group (popupgrp.zvn)."),
                               error.description),
            {}, prompts::Icon::Exclamation);
        return;
    }
    m_menus.fillPopup(m_dir);
    accept();
}
