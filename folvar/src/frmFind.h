#pragma once

#include <QDialog>

class FindReplace;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Find dialog: modeless, above every window, its text bold.
class frmFind : public QDialog {
    Q_OBJECT
  public:
    frmFind(FindReplace& find, QWidget* parent);

    // Shows the dialog afresh: empty text, Find disabled, the remembered direction.
    void reopen();

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* cmdFind;
    QPushButton* cmdcancel;
    QCheckBox* chkCase;
    QRadioButton* optDirection[2];

  private:
    void onFind();
    void onCancel();

    FindReplace& m_find;
};
