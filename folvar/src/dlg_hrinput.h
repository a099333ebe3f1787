#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Builds a horizontal rule: width in percent or pixels, thickness, alignment, shading.
class frmHRInput : public QDialog {
    Q_OBJECT
  public:
    frmHRInput(QWidget* parent, TagInserter insert);
    static frmHRInput* open(QWidget* parent, const TagInserter& insert);

    // The HR tag the fields describe.
    QString markup() const;

    QLineEdit* txtWidthInput;
    QRadioButton* optPercent;
    QRadioButton* OptPixel;
    QLineEdit* txtThickInput;
    QCheckBox* chkNoShade;
    QComboBox* cboAlign;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void ok();

    TagInserter m_insert;
};
