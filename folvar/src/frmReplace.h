#pragma once

#include <QDialog>

class FindReplace;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The Replace dialog: modeless, above every window, centred; its case note blinks.
class frmReplace : public QDialog {
    Q_OBJECT
  public:
    frmReplace(FindReplace& find, QWidget* parent);

    void reopen();

    QLabel* lblWhat;
    QLineEdit* txtWhat;
    QLabel* lblWith;
    QLineEdit* txtWith;
    QPushButton* cmdReplace;
    QPushButton* cmdReplaceAll;
    QPushButton* cmdCancel;
    QLabel* lblCaseSensitive;
    QTimer* Timer1;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    FindReplace& m_find;
};
