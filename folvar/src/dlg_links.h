#pragma once

#include <QDialog>

#include "dlg_common.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Makes the selection, or a text of its own, a link to a URL or file, optionally to an anchor in
// it and a target frame.
class frmLinks : public QDialog {
    Q_OBJECT
  public:
    frmLinks(QWidget* parent, TagInserter insert, PagePlace place = {},
             TextInserter insertText = {});
    static frmLinks* open(QWidget* parent, const TagInserter& insert, const PagePlace& place = {},
                          const TextInserter& insertText = {});

    // The A start tag the fields describe.
    QString markup() const;

    QLineEdit* txtURL;
    QPushButton* picOpen;
    QCheckBox* chkForwardSlash;
    QLineEdit* txtText;
    QLabel* lblAnchor;
    QLineEdit* txtAnchor;
    QLineEdit* txtTarget;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    void ok();

    TagInserter m_insert;
    PagePlace m_place;
    TextInserter m_insertText;
};
