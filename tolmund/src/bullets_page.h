#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "answers.h"
#include "page.h"

class QListWidget;

// An optional bullet list. While the page is open its list box, not m_items, holds the items.
class CBulletsPage : public CWizardPage, public BulletAnswers {
    Q_DECLARE_TR_FUNCTIONS(CBulletsPage)

  public:
    CBulletsPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void OnInitDialog() override;
    void DoDataExchange(bool take) override;
    void OnPrevious() override;
    void OnNext() override;

  private:
    QListWidget* List() const;
    void AddItem(int row, const QString& text);
    void CollectItems();
    void OnInsert();
    void OnDelete();
    void OnMove(int step);
};
