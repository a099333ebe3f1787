#include "listform.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "prompts.h"
#include "window_util.h"

listform::listform(QWidget* parent) : QDialog(parent) {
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
    connect(m_ok, &QPushButton::clicked, this, &listform::okClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &listform::itemDoubleClicked);
}

void listform::setup(const QString& title, const QStringList& labels) {
    m_title->setText(title);
    // The title may hold any text, so it is not made the list's label (an "&" would vanish).
    m_list->setAccessibleName(title.trimmed().isEmpty() ? windowTitle() : title);
    m_list->clear();
    m_list->addItems(labels);
    m_list->setCurrentRow(-1);
    m_picked = -1;
}

void listform::okClicked() {
    const auto selected = m_list->selectedItems();
    m_picked = selected.isEmpty() ? -1 : m_list->row(selected.first());
    accept();
}

void listform::itemDoubleClicked(QListWidgetItem* item) {
    m_picked = m_list->row(item);
    accept();
}

void listform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreMidpointOnScreen(this);
}

int listform::pick(const QString& title, const QStringList& labels) {
    listform dialog;
    dialog.setup(title, labels);
    prompts::exec(dialog);
    return dialog.picked();
}
