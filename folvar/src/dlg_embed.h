#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Builds an EMBED element for a file or address, with an optional size.
class frmEmbed : public QDialog {
    Q_OBJECT
  public:
    frmEmbed(QWidget* parent, TagInserter insert);
    static frmEmbed* open(QWidget* parent, const TagInserter& insert);

    // The EMBED tag the fields describe; empty when there is no file.
    QString markup() const;

    QLineEdit* txtURL;
    QPushButton* picOpen;
    QCheckBox* chkForwardSlash;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void ok();

    TagInserter m_insert;
};
