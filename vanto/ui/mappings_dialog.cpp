#include "mappings_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "directory_cache.h"
#include "drive_list.h"
#include "keyboard_access.h"
#include "password_store.h"
#include "prompts.h"
#include "remote_drive_table.h"
#include "site_address.h"
#include "text_files.h"
#include "window_util.h"
#include "working_dir.h"

// The protocols' names that have words in them, as protocolName() gives them.
[[maybe_unused]] const char* const kProtocolWords[] = {
    QT_TRANSLATE_NOOP("MappingsDialog", "FTP over TLS"),
    QT_TRANSLATE_NOOP("MappingsDialog", "FTP over implicit TLS"),
};

MappingsDialog::MappingsDialog(RemoteDriveTable& drives, const QStringList& localdrives,
                               const WorkingDir& dir, QWidget* parent)
    : QDialog(parent), m_drives(drives), m_localdrives(localdrives), m_dir(dir) {
    setObjectName(QStringLiteral("mappings"));
    setWindowTitle(tr("Remote Drive Mappings"));

    sitelist = new QListWidget(this);
    sitelist->setObjectName(QStringLiteral("sitelist"));
    sitelist->setAccessibleName(tr("Remote drives"));
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    description = box("description");
    username = box("username");
    password = box("password");
    password->setEchoMode(QLineEdit::Password);
    defdir = box("defdir");
    protocol = new QComboBox(this);
    protocol->setObjectName(QStringLiteral("protocol"));
    for (SiteProtocol p : {SiteProtocol::Ftp, SiteProtocol::FtpTls, SiteProtocol::FtpImplicitTls,
                           SiteProtocol::Sftp})
        protocol->addItem(tr(protocolName(p).toUtf8().constData()), int(p));
    port = box("port");
    port->setValidator(new QIntValidator(1, 65535, port));
    connect(protocol, &QComboBox::currentIndexChanged, this, [this] {
        const auto p = SiteProtocol(protocol->currentData().toInt());
        port->setPlaceholderText(QString::number(SiteAddress::defaultPort(p)));
    });
    port->setPlaceholderText(QString::number(SiteAddress::defaultPort(SiteProtocol::Ftp)));
    textTransfers = new QComboBox(this);
    textTransfers->setObjectName(QStringLiteral("texttransfers"));
    textTransfers->addItems({tr("ASCII"), tr("exact bytes")});
    connect(protocol, &QComboBox::currentIndexChanged, this, &MappingsDialog::followProtocol);

    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    addButton = button(tr("Add New"), "addnew");
    deleteButton = button(tr("Delete"), "delete");
    saveButton = button(tr("Save"), "save");
    closeButton = button(tr("Close"), "close");
    saveButton->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(labelFor(tr("&Description:"), description), description);
    fields->addRow(labelFor(tr("&Username:"), username), username);
    fields->addRow(labelFor(tr("&Password:"), password), password);
    fields->addRow(labelFor(tr("Default D&irectory:"), defdir), defdir);
    fields->addRow(labelFor(tr("P&rotocol:"), protocol), protocol);
    fields->addRow(labelFor(tr("P&ort:"), port), port);
    fields->addRow(labelFor(tr("&Text transfers:"), textTransfers), textTransfers);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton, deleteButton, saveButton, closeButton}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(sitelist, 1);
    top->addLayout(right, 2);
    orderTabsByLayout(this);

    connect(addButton, &QPushButton::clicked, this, &MappingsDialog::addNew);
    connect(deleteButton, &QPushButton::clicked, this, &MappingsDialog::deleteSite);
    connect(saveButton, &QPushButton::clicked, this, &MappingsDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &MappingsDialog::closeDialog);
    connect(sitelist, &QListWidget::currentRowChanged, this, &MappingsDialog::showSite);

    enableBoxes(false);
    sitelist->addItems(m_drives.sitelist);
    if (sitelist->count() > 0) {
        enableBoxes(true);
        sitelist->setCurrentRow(sitelist->count() - 1);
    }
    keepCentred(this);
}

void MappingsDialog::enableBoxes(bool on) {
    for (QLineEdit* e : {description, username, password, defdir, port}) e->setEnabled(on);
    protocol->setEnabled(on);
    textTransfers->setEnabled(on);
    if (on) followProtocol();
}

void MappingsDialog::followProtocol() {
    if (SiteProtocol(protocol->currentData().toInt()) != SiteProtocol::Sftp) {
        textTransfers->setEnabled(protocol->isEnabled());
        return;
    }
    textTransfers->setCurrentIndex(1);
    textTransfers->setEnabled(false);
}

void MappingsDialog::clearBoxes() {
    for (QLineEdit* e : {description, username, password, defdir, port}) e->clear();
    protocol->setCurrentIndex(0);
    textTransfers->setCurrentIndex(0);
}

void MappingsDialog::showSite(int row) {
    if (!m_drives.valid(row)) {
        clearBoxes();
        return;
    }
    m_drives.makeCurrent(row);
    description->setText(m_drives.descriptionlist[row]);
    username->setText(m_drives.usernamelist[row]);
    password->setText(RevealPassword(m_drives.passwordlist[row]));
    defdir->setText(m_drives.defaultdirlist[row]);
    // A typed address with a scheme chose the protocol.
    SiteAddress site;
    SiteAddress::tryParse(m_drives.sitelist[row], &site);
    textTransfers->setCurrentIndex(m_drives.exacttextlist[row] ? 1 : 0);
    protocol->setCurrentIndex(protocol->findData(int(site.protocol)));
    port->setText(site.port > 0 ? QString::number(site.port) : QString());
    followProtocol();
}

void MappingsDialog::addNew() {
    const QString site = prompts::ask(tr("Type in the site's FTP address"));
    if (site.isEmpty()) return;
    m_drives.addDrive(site);
    sitelist->addItem(site);
    enableBoxes(true);
    sitelist->setCurrentRow(sitelist->count() - 1);
    emit driveTableChanged();
}

void MappingsDialog::deleteSite() {
    const int row = sitelist->currentRow();
    if (!m_drives.valid(row) || !sitelist->currentItem()) return;
    // The drives behind this one take new letters, so their cached listings would show under
    // another drive.
    QStringList moved;
    for (int i = row; i < m_drives.count(); ++i) moved << remoteDriveLetters(m_localdrives, i);
    removeDriveCaches(m_dir, moved);
    m_drives.deleteDrive(row);
    {
        const QSignalBlocker quiet(sitelist);
        delete sitelist->takeItem(row);
    }
    clearBoxes();
    if (sitelist->count() > 0) {
        sitelist->setCurrentRow(-1);
        sitelist->setCurrentRow(sitelist->count() - 1);
    } else {
        sitelist->setCurrentRow(-1);
        enableBoxes(false);
    }
    emit driveTableChanged();
}

void MappingsDialog::save() {
    const int row = sitelist->currentRow();
    if (!m_drives.valid(row) || !sitelist->currentItem()) return;
    m_drives.updateDrive(row, description->text(), username->text(), password->text(),
                         defdir->text());
    m_drives.setExactText(row, textTransfers->currentIndex() == 1);
    // The host stays as typed; protocol and port go into the site line. A site that is no
    // address at all is left as it is.
    SiteAddress site;
    if (!SiteAddress::tryParse(m_drives.sitelist[row], &site)) return;
    site.protocol = SiteProtocol(protocol->currentData().toInt());
    site.port = port->text().toInt();
    const QString text = site.text();
    if (text == m_drives.sitelist[row]) return;
    m_drives.sitelist[row] = text;
    sitelist->item(row)->setText(text);
    emit driveTableChanged();  // the drive lists name the protocol
}

void MappingsDialog::closeDialog() {
    if (m_closing) return;
    m_closing = true;
    if (const Result<void> written = m_drives.WriteSiteFile(m_dir); !written) {
        const Failure& e = written.failure();
        // The table stays in memory and is written again when the program ends.
        prompts::show(tr("There was a problem saving the remote drive mappings.") +
                          QStringLiteral("\r\n\r\n") + e.description + QStringLiteral("\r\n\r\n") +
                          tr("Error Code: ") + QString::number(e.number),
                      {}, prompts::Icon::Exclamation);
    }
    password->clear();
    QDialog::reject();
    m_closing = false;
}

void MappingsDialog::reject() { closeDialog(); }

void MappingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

int showMappings(QWidget* parent, RemoteDriveTable& drives, const QStringList& localdrives,
                 const WorkingDir& dir, std::function<void()> onChanged) {
    MappingsDialog dialog(drives, localdrives, dir, parent);
    if (onChanged)
        QObject::connect(&dialog, &MappingsDialog::driveTableChanged, &dialog, onChanged);
    return prompts::exec(dialog);
}
