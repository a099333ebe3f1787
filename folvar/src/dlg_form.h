#pragma once

#include <QDialog>

#include "dlg_common.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The form builder: one form control per OK, chosen with the element buttons, plus the FORM
// template. It stays open between inserts.
class frmForm : public QDialog {
    Q_OBJECT
  public:
    frmForm(QWidget* parent, TagInserter insert);
    static frmForm* open(QWidget* parent, const TagInserter& insert);

    // The element the fields describe; nullopt when a value cannot be converted.
    std::optional<QString> markup() const;
    // The type word of the element chosen last (empty before any).
    QString typeWord() const { return m_type; }

    QPushButton* ssText;
    QPushButton* ssTextArea;
    QPushButton* ssRadio;
    QPushButton* ssCheck;
    QPushButton* ssListBox;
    QPushButton* ssPassword;
    QPushButton* ssHidden;
    QPushButton* ssReset;
    QPushButton* ssSubmit;
    QPushButton* ssAnyForm;
    QLabel* lblUpdate;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblValue;
    QLineEdit* txtValue;
    QLabel* lblMaxLength;
    QLineEdit* txtMaxLength;
    QLabel* lblRows;
    QLineEdit* txtRows;
    QLabel* lblColumn;
    QLineEdit* txtColumn;
    QPushButton* ssOK;
    QPushButton* ssCancel;

  private:
    // Which fields an element button hides.
    enum Hide { HideNone = 0, HideMaxLength = 1, HideRows = 2, HideColumns = 4 };
    void choose(const QString& caption, const QString& type, int hide);
    void formTemplate();
    void ok();

    TagInserter m_insert;
    QString m_type;
};
