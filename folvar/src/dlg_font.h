#pragma once

#include <QDialog>

#include "dlg_common.h"

class QLineEdit;
class QPushButton;

// Builds a FONT element around the selection: size, colour and a list of faces.
class frmFont : public QDialog {
    Q_OBJECT
  public:
    frmFont(QWidget* parent, TagInserter insert);
    static frmFont* open(QWidget* parent, const TagInserter& insert);

    // The FONT start tag the fields describe.
    QString markup() const;

    QLineEdit* txtFontSize;
    QLineEdit* txtFontColor;
    QPushButton* cmdChooseColor;
    QLineEdit* txtFontFace;
    QPushButton* cmdChooseFace;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void chooseColor();
    void chooseFace();
    void ok();

    TagInserter m_insert;
    QColor m_lastColor = Qt::black;
};
