#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Builds an IMG element: picture, low-resolution source, size, spacing, border, alignment and
// image map.
class frmGraphicLink : public QDialog {
    Q_OBJECT
  public:
    frmGraphicLink(QWidget* parent, TagInserter insert, PagePlace place = {});
    static frmGraphicLink* open(QWidget* parent, const TagInserter& insert,
                                const PagePlace& place = {});

    // The IMG tag the fields describe.
    QString markup() const;

    QLineEdit* txtURL;
    QPushButton* picOpen;
    QLineEdit* txtLowSRC;
    QPushButton* PicOpen2;
    QCheckBox* chkForwardSlash;
    QLineEdit* txtALT;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QLineEdit* txtHSpace;
    QLineEdit* txtVSpace;
    QLineEdit* txtBorder;
    QComboBox* cboAlign;
    QLineEdit* txtUseMap;
    QCheckBox* chkISMAP;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void ok();

    TagInserter m_insert;
    PagePlace m_place;
};
