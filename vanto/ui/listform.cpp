#include "listform.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "prompts.h"
#include "window_util.h"

PickListDialog::PickListDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("listform"));
    setWindowTitle(tr("Pick List"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &PickListDialog::okClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PickListDialog::itemDoubleClicked);
}

void PickListDialog::setup(const QString& title, const QStringList& labels) {
    m_title->setText(title);
    // The title may hold any text, so it is not made the list's label (an "&" would vanish).
    m_list->setAccessibleName(title.trimmed().isEmpty() ? windowTitle() : title);
    m_list->clear();
    m_list->addItems(labels);
    m_list->setCurrentRow(-1);
    m_picked = -1;
}

void PickListDialog::okClicked() {
    const auto selected = m_list->selectedItems();
    m_picked = selected.isEmpty() ? -1 : m_list->row(selected.first());
    accept();
}

void PickListDialog::itemDoubleClicked(QListWidgetItem* item) {
    m_picked = m_list->row(item);
    accept();
}

void PickListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreMidpointOnScreen(this);
}

int PickListDialog::pick(const QString& title, const QStringList& labels) {
    PickListDialog dialog;
    dialog.setup(title, labels);
    prompts::exec(dialog);
    return dialog.picked();
}
