#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The pick list of the $L$ directive: a title line, the labels and OK.
class PickListDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PickListDialog(QWidget* parent = nullptr);

    void setup(const QString& title, const QStringList& labels);
    // The position of the label picked, or -1 when closed without a pick.
    int picked() const { return m_picked; }

    QLabel* titleLine() const { return m_title; }
    QListWidget* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }

    // Shows the dialog modally through the prompts seam; the picked position or -1.
    static int pick(const QString& title, const QStringList& labels);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();
    void itemDoubleClicked(QListWidgetItem* item);

    QLabel* m_title;
    QListWidget* m_list;
    QPushButton* m_ok;
    int m_picked = -1;
};
