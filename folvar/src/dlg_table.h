#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

// The table builder: a grid whose cells the user fills, turned into a TABLE on each OK. It stays
// open between inserts.
class frmTable : public QDialog {
    Q_OBJECT
  public:
    frmTable(QWidget* parent, TagInserter insert);
    static frmTable* open(QWidget* parent, const TagInserter& insert);

    // The table the fields and grid describe; empty when Rows or Columns cannot be used.
    QString markup() const;
    // One row of the grid as a TR line (r from 0).
    QString BuildRow(int r) const;

    QLabel* lblFirst;
    QLineEdit* txtRows;
    QLineEdit* txtCols;
    QLineEdit* txtCaption;
    QRadioButton* optTop;
    QRadioButton* optBottom;
    QCheckBox* chkHeaderRow;
    QLineEdit* txtCellPadding;
    QLineEdit* txtCellSpacing;
    QLineEdit* txtBorderWidth;
    QLineEdit* txtWidth;
    QTableWidget* Grid1;
    QLineEdit* txtTable;
    QScrollBar* hsbWidth;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

  private:
    void sizeChanged(QLineEdit* field, bool rows);
    void cellTextChanged(const QString& text);
    void currentCellChanged(int row, int column);
    void columnWidthChanged(int twips);
    void ok();

    TagInserter m_insert;
};
