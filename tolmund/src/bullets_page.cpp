/*
 * Lets the user build a titled list of bullet items and put them in order. The items move from
 * m_items into the list box when the page opens, and back when the user leaves by Previous or
 * Next. Each entry shows a one-line label but carries its full text as item data, and that data is
 * what gets collected. Insert, Delete and the arrows work on the one selected entry, while the
 * title travels separately through DoDataExchange.
 */
#include "bullets_page.h"

#include <keyboard_access.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bitmap_button.h"
#include "bullet_text_dlg.h"
#include "edit_text.h"
#include "resource.h"

CBulletsPage::CBulletsPage()
    : CWizardPage(IDD_BULLETS, QStringLiteral("CBulletsPage"),
                  tr("Add a bullet list to your homepage"), QStringLiteral("BULLETS")) {}

void CBulletsPage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(
        StaticText(tr("HTML provides built-in support for simple bullet lists. Tolmund makes it "
                      "easy to incorporate one into your homepage."),
                   area));
    layout->addWidget(
        StaticText(tr("Use the \"insert\" button below to add bullet items. If you want to "
                      "change the ordering, use the up and down buttons."),
                   area));
    auto* label = new QLabel(tr("Optional &title for your list:"), area);
    auto* title = new QLineEdit(area);
    title->setObjectName(ControlName(IDC_BULLETS_TITLE));
    nameByLabel(label, title);
    layout->addWidget(label);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    auto* list = new QListWidget(area);
    list->setObjectName(ControlName(IDC_BULLETS_LIST));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAccessibleName(tr("Bullet items"));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(list, 0, 0, 4, 1);
    auto* insert = new QPushButton(tr("&Insert"), area);
    insert->setObjectName(ControlName(IDC_BULLETS_INSERT));
    // In a dialog an auto-default button can be pressed by Enter in another field; typing a title
    // must not open the item dialog.
    insert->setAutoDefault(false);
    auto* remove = new QPushButton(tr("&Delete"), area);
    remove->setObjectName(ControlName(IDC_BULLETS_DELETE));
    remove->setAutoDefault(false);
    auto* up = new CBitmapButton(QStringLiteral("UP"), area);
    up->setObjectName(ControlName(IDC_BULLETS_UP));
    up->setAccessibleName(tr("Up"));
    auto* down = new CBitmapButton(QStringLiteral("DOWN"), area);
    down->setObjectName(ControlName(IDC_BULLETS_DOWN));
    down->setAccessibleName(tr("Down"));
    grid->addWidget(insert, 0, 1);
    grid->addWidget(remove, 1, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    grid->addLayout(arrows, 2, 1);
    // Row 3 has no button and takes the spare height, so the buttons stay at the top beside the
    // list, which spans all four rows.
    grid->setRowStretch(3, 1);
    layout->addLayout(grid, 1);

    // With area as the context object these connections end when area is destroyed, so no lambda
    // runs for controls that are gone.
    QObject::connect(insert, &QPushButton::clicked, area, [this] { OnInsert(); });
    QObject::connect(remove, &QPushButton::clicked, area, [this] { OnDelete(); });
    QObject::connect(up, &QAbstractButton::clicked, area, [this] { OnMove(-1); });
    QObject::connect(down, &QAbstractButton::clicked, area, [this] { OnMove(1); });
}

QListWidget* CBulletsPage::List() const { return Control<QListWidget>(IDC_BULLETS_LIST); }

void CBulletsPage::OnInitDialog() {
    Control<CBitmapButton>(IDC_BULLETS_UP)->LoadBitmaps();
    Control<CBitmapButton>(IDC_BULLETS_DOWN)->LoadBitmaps();
    Control<QLineEdit>(IDC_BULLETS_TITLE)->setFocus();
    for (const QString& item : m_items) AddItem(List()->count(), item);
    // The list box holds the items from here on. CollectItems appends, so two items left here
    // would become four on leaving the page.
    m_items.clear();
    CWizardPage::OnInitDialog();
}

// Carries the title only; the items go through OnInitDialog and CollectItems.
void CBulletsPage::DoDataExchange(bool take) {
    auto* title = Control<QLineEdit>(IDC_BULLETS_TITLE);
    if (take)
        m_strListTitle = title->text();
    else
        title->setText(m_strListTitle);
}

void CBulletsPage::AddItem(int row, const QString& text) {
    // The box shows one line; the item keeps every line.
    auto* item = new QListWidgetItem(OneLine(text));
    // CollectItems reads this text, not the label: "a\r\nb" is shown as "a b" but comes back with
    // its line break.
    item->setData(Qt::UserRole, text);
    item->setToolTip(text);
    // The list takes ownership of the item.
    List()->insertItem(row, item);
}

// Appends the entries from top to bottom, and so relies on OnInitDialog having emptied m_items.
void CBulletsPage::CollectItems() {
    QListWidget* list = List();
    for (int i = 0; i < list->count(); ++i) m_items << list->item(i)->data(Qt::UserRole).toString();
}

// Going back keeps the items too, so they reappear when the page is opened again.
void CBulletsPage::OnPrevious() {
    CollectItems();
    CWizardPage::OnPrevious();
}

void CBulletsPage::OnNext() {
    CollectItems();
    CWizardPage::OnNext();
}

void CBulletsPage::OnInsert() {
    CBulletTextDlg dlg(window());
    if (dlg.DoModal() != QDialog::Accepted) return;
    QListWidget* list = List();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // A new item goes below the selected one, or to the end when none is selected. With three
    // entries and row 1 selected it gets row 2; with no selection, row 3. It isn't selected
    // itself, so the next Insert goes by the same selection.
    const int row = selected.isEmpty() ? list->count() : list->row(selected.first()) + 1;
    AddItem(row, dlg.m_strText);
}

void CBulletsPage::OnDelete() {
    QListWidget* list = List();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    // takeItem gives ownership to the caller, so the entry has to be deleted here.
    delete list->takeItem(list->row(selected.first()));
    // The box must not move the selection onto a neighbour: a second Delete does nothing.
    list->clearSelection();
}

// Moves the selected entry by step rows, -1 for up and 1 for down. At either end of the list
// nothing changes.
void CBulletsPage::OnMove(int step) {
    QListWidget* list = List();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    const int row = list->row(selected.first());
    const int to = row + step;
    if (to < 0 || to >= list->count()) return;
    QListWidgetItem* item = list->takeItem(row);
    // The target row is right in both directions although the entry has been taken out first. In
    // A, B, C, moving B down takes it from row 1, leaving A, C, and inserting at 2 gives A, C, B;
    // moving it up inserts at 0 and gives B, A, C.
    list->insertItem(to, item);
    // Taking the entry out lost its selection; selecting it again lets repeated clicks carry the
    // same entry further.
    list->setCurrentItem(item);
    item->setSelected(true);
}
