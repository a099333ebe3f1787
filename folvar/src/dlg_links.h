#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Makes the selection a link to a URL or file, optionally to an anchor in it and a target frame.
class frmLinks : public QDialog {
    Q_OBJECT
  public:
    frmLinks(QWidget* parent, TagInserter insert);
    static frmLinks* open(QWidget* parent, const TagInserter& insert);

    // The A start tag the fields describe.
    QString markup() const;

    QLineEdit* txtURL;
    QPushButton* picOpen;
    QCheckBox* chkForwardSlash;
    QLineEdit* txtAnchor;
    QLineEdit* txtTarget;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void ok();

    TagInserter m_insert;
};
