#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Builds the BODY start tag: colours picked for background, text and links, and a background
// picture.
class frmBody : public QDialog {
    Q_OBJECT
  public:
    frmBody(QWidget* parent, TagInserter insert, PagePlace place = {});
    // Opens the one Body dialog (or brings it forward).
    static frmBody* open(QWidget* parent, const TagInserter& insert, const PagePlace& place = {});

    // The BODY tag the fields describe.
    QString markup() const;

    ClickLabel* lblBG;
    QLineEdit* txtBG;
    ClickLabel* lblText;
    QLineEdit* txtText;
    ClickLabel* lblLink;
    QLineEdit* txtLink;
    ClickLabel* lblVlink;
    QLineEdit* txtVlink;
    ClickLabel* lblAlink;
    QLineEdit* txtAlink;
    QLabel* lblUpdate;
    QPushButton* cmdShow;
    QLabel* lblBackground;
    QLineEdit* txtBackground;
    QPushButton* PicOpen2;
    QCheckBox* chkForwardSlash;
    QPushButton* cmdHUH;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void chooseColor();
    void ok();

    TagInserter m_insert;
    PagePlace m_place;
    QColor m_lastColor = Qt::black;
};
