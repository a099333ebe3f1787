#include "local_browser.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSlider>

#include "child_form.h"
#include "keyboard_access.h"
#include "local_places.h"

std::pair<int, int> LocalBrowser::paneHeights(int position) {
    static const std::pair<int, int> table[] = {
        {480, 1620}, {705, 1425}, {930, 1230}, {1155, 1035}, {1380, 840}};
    return table[std::clamp(position, 2, 6) - 2];
}

LocalBrowser::LocalBrowser(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("localBrowser"));
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("dirpath"));
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName(QStringLiteral("dirlist"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("filelist"));
    m_patterns = new QComboBox(this);
    m_patterns->setObjectName(QStringLiteral("patternlist"));
    m_patterns->addItems({QStringLiteral("*.*"), QStringLiteral("*.txt"), QStringLiteral("*.ini"),
                          QStringLiteral("*.htm*"), QStringLiteral("*.doc"),
                          QStringLiteral("*.bat"), QStringLiteral("*.sys")});
    m_patterns->setCurrentIndex(0);
    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setAccessibleName(tr("Height of the folder list"));
    m_slider->setRange(2, 6);
    m_slider->setValue(4);
    m_slider->setInvertedAppearance(true);  // down gives the directory list more room
    m_slider->setPageStep(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_path, 0, 0, 1, 2);
    grid->addWidget(labelFor(tr("&Folders:"), m_dirs), 1, 0, Qt::AlignTop);
    grid->addWidget(m_dirs, 1, 1);
    grid->addWidget(labelFor(tr("F&iles:"), m_files), 2, 0, Qt::AlignTop);
    grid->addWidget(m_files, 2, 1);
    grid->addWidget(labelFor(tr("File t&ype:"), m_patterns), 3, 0);
    grid->addWidget(m_patterns, 3, 1);
    grid->addWidget(m_slider, 1, 2, 2, 1);
    grid->setColumnStretch(1, 1);

    connect(m_patterns, &QComboBox::activated, this, [this] { refreshFiles(); });
    connect(m_slider, &QSlider::valueChanged, this, &LocalBrowser::applySlider);
    connect(m_dirs, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { enterDirectory(item->text()); });
    localplaces::enterOpens(m_dirs, [this](int row) { enterDirectory(m_dirs->item(row)->text()); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, &LocalBrowser::fileActivated);
    applySlider(m_slider->value());
}

void LocalBrowser::applySlider(int position) {
    // Each list keeps its rows at the slider's end that makes it smallest; the slider shares
    // out the rest.
    const auto [dirs, files] = paneHeights(position);
    const int dirsLeast = paneHeights(2).first;
    const int filesLeast = paneHeights(6).second;
    m_dirs->setFixedHeight(localplaces::rowsHeight(m_dirs) + 2 * m_dirs->frameWidth() +
                           ChildForm::twipsToPixelsY(dirs - dirsLeast));
    m_files->setFixedHeight(localplaces::rowsHeight(m_files) + 2 * m_files->frameWidth() +
                            ChildForm::twipsToPixelsY(files - filesLeast));
}

void LocalBrowser::enterDirectory(const QString& name) {
    if (m_dir.isEmpty()) return;
    QDir d(m_dir);
    if (name == QLatin1String("..") ? !d.cdUp() : !d.cd(name)) return;
    setDirectory(d.absolutePath());
}

void LocalBrowser::setDirectory(const QString& path) {
    m_dir = path;
    m_path->setText(QDir::toNativeSeparators(path));
    m_dirs->clear();
    if (!path.isEmpty()) {
        QDir d(path);
        if (!d.isRoot()) m_dirs->addItem(QStringLiteral(".."));
        m_dirs->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name | QDir::IgnoreCase));
    }
    refreshFiles();
    emit directoryChanged(path);
}

void LocalBrowser::refreshFiles() {
    m_files->clear();
    if (m_dir.isEmpty()) return;
    QString pattern = m_patterns->currentText();
    // "*.*" stands for every file, also those without an extension.
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    m_files->addItems(QDir(m_dir).entryList({pattern}, QDir::Files | QDir::Hidden,
                                            QDir::Name | QDir::IgnoreCase));
}

QString LocalBrowser::chosenFile() const {
    const QListWidgetItem* item = m_files->currentItem();
    if (!item || m_dir.isEmpty()) return {};
    QString path = QDir::toNativeSeparators(m_dir);
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    return path + item->text();
}
