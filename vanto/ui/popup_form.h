#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

class Session;
class useoverlay;
class QComboBox;
class QPushButton;

// Select Popup Overlay: which group's overlays the CTRL-click menu offers.
class popupform : public QDialog {
    Q_OBJECT
  public:
    // Fills its list from the manager's groups (loading the manager if needed).
    popupform(Session& session, useoverlay& manager, QWidget* parent = nullptr);

    QComboBox* groups;
    QList<QByteArray> groupshadow;  // their group file names
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();

    Session& m_session;
};
