#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

#include "overlay_editor.h"

class Session;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The overlay manager: groups, the overlays of the current group and what can be done with
// them. Loaded on first use and then only hidden, so its selections last until exit.
class OverlayManagerWindow : public QDialog, public OverlayGroup {
    Q_OBJECT
  public:
    explicit OverlayManagerWindow(Session& session, QWidget* parent = nullptr);

    // Reads the group list and selects the first group, the first time only.
    void ensureLoaded();
    bool loaded() const { return m_loaded; }

    // Shown modeless, restored if minimised.
    void showModeless();
    // Shown modally (from the popup overlay menu).
    void showModal();

    // The group names shown and, hidden, their group file names.
    QComboBox* groups;
    QList<QByteArray> groupshadow;
    // The titles of the current group's overlays and, hidden, their overlay IDs.
    QListWidget* overlaylist;
    QList<QByteArray> shadow;
    // The current group file ("" while there is no group).
    QByteArray groupfile;

    QPushButton* applyButton;
    QPushButton* closeButton;
    QPushButton* createOverlayButton;
    QPushButton* createGroupButton;
    QPushButton* editOverlayButton;
    QPushButton* deleteGroupButton;
    QPushButton* deleteOverlayButton;
    QPushButton* editVariablesButton;

    // The raw bytes of a group name or overlay title as its file holds it.
    QByteArray groupName(int index) const;
    QByteArray overlayTitle(int row) const;

    void loadGroupList();
    void selectGroup(int index);
    // Rewrites the current group file from the list; false (after a message) when it failed.
    bool WriteGroupFile();
    // WriteGroupFile when a group is open.
    bool writeGroup() override { return groupfile.isEmpty() || WriteGroupFile(); }
    // Appends an overlay to the current group's list (the group file is not written).
    void appendOverlay(const QByteArray& title, const QByteArray& id) override;
    // Asks for a group name and creates the group; false when none was created.
    bool createGroup();
    // Makes sure a current group exists before an overlay is made; asks for one when needed
    // and says so when the user declines. what names what cannot happen without a group.
    bool ensureGroup(const QString& what) override;

    void reject() override;  // CLOSE and Esc

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void applyClicked();
    void overlayDoubleClicked(QListWidgetItem* item);
    void createOverlayClicked();
    void editOverlayClicked();
    void deleteGroupClicked();
    void deleteOverlayClicked();
    void editVariablesClicked();
    void groupChosen(int index);

    Session& m_session;
    bool m_loaded = false;
    bool m_centred = false;
};
