#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Asks for the text of one bullet item.
class CBulletTextDlg : public QDialog {
    Q_OBJECT
  public:
    // owner: the page it is asked from.
    explicit CBulletTextDlg(QWidget* owner = nullptr);

    // Shows the dialog modally; QDialog::Accepted when OK ended it.
    int DoModal();

    QString m_strText;  // line breaks as CR LF

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnChangeText();
    void OnOK();

    QPlainTextEdit* m_pText;
    QPushButton* m_pOK;
};
