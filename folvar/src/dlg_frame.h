/*
 * Declares the dialog that writes frame tags, with its widgets public and the steps that show
 * fields and insert tags private.
 */
#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The frames builder: FRAMESET, FRAME and NOFRAMES tags, one per Insert Tag. It stays open
// until Finished.
class frmFrame : public QDialog {
    Q_OBJECT
  public:
    frmFrame(QWidget* parent, TagInserter insert, PagePlace place = {});
    // Callers pass the inserter and page place here as well as to the constructor.
    static frmFrame* open(QWidget* parent, const TagInserter& insert, const PagePlace& place = {});

    QRadioButton* cmdFrameSet;
    QRadioButton* cmdFrame;
    QRadioButton* cmdNoFrames;
    // Besides being a heading, it holds the word that insertTag() branches on.
    QLabel* lblWhatOpt;
    QLabel* lblRows;
    QLineEdit* txtRows;
    QLabel* lblCols;
    QLineEdit* txtCols;
    QLabel* lblSrc;
    QLineEdit* txtSrc;
    QPushButton* picOpen;
    QCheckBox* chkForwardSlash;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblMarginWidth;
    QLineEdit* txtMarginWidth;
    QLabel* lblMarginHeight;
    QLineEdit* txtMarginHeight;
    QGroupBox* fraScrolling;
    QRadioButton* optYes;
    QRadioButton* optNo;
    QRadioButton* optAuto;
    QCheckBox* chkNoResize;
    QPushButton* cmdInsertTag;
    QPushButton* cmdFinished;
    QLabel* lblNote;

  private:
    // Both arguments false hides both groups; the calls never pass true for both.
    void showFields(bool frameset, bool frame);
    void insertTag();

    TagInserter m_insert;
    PagePlace m_place;
};
