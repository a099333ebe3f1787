#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

class OverlayMenus;
class WorkingDir;
class OverlayManagerWindow;
class QComboBox;
class QPushButton;

// Select Popup Overlay: which group's overlays the CTRL-click menu offers.
class PopupOverlayDialog : public QDialog {
    Q_OBJECT
  public:
    // Fills its list from the manager's groups (loading the manager if needed); OK refills
    // menus' popup menu from the chosen group.
    PopupOverlayDialog(const WorkingDir& dir, OverlayMenus& menus, OverlayManagerWindow& manager,
                       QWidget* parent = nullptr);

    QComboBox* groups;
    QList<QByteArray> groupshadow;  // their group file names
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();

    const WorkingDir& m_dir;
    OverlayMenus& m_menus;
};
