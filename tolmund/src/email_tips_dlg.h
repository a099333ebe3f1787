#pragma once

#include <QDialog>

// How members of three mail services write their Internet address.
class CEmailTipsDlg : public QDialog {
    Q_OBJECT
  public:
    // owner: the page it is asked from.
    explicit CEmailTipsDlg(QWidget* owner = nullptr);
    int DoModal();
};
