#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The access key of a caption ("Save &As" gives "a"; "&&" is a plain ampersand), lower case;
// empty when it has none. Text after a tab is the shown key, not part of the caption.
QString accessKey(const QString& caption);

// Every access key that two visible entries of one menu share, in the menu bar of window and
// in each menu reachable from it or owned by it (popup menus, submenus): one line each,
// "menu: key: caption, caption". Pairs listed in allowed ("caption|caption") are left out.
QStringList accessKeyCollisions(QWidget* window, const QStringList& allowed = {});

// The same for the labels, buttons and group boxes of one dialog.
QStringList dialogAccessKeyCollisions(QWidget* dialog);
