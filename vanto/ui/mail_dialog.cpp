#include "mail_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "keyboard_access.h"
#include "mail_settings.h"
#include "prompts.h"
#include "raw_text.h"
#include "text_files.h"
#include "window_util.h"

MailDialog::MailDialog(Transfers& transfers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_transfers(transfers) {
    setObjectName(QStringLiteral("mailform"));
    too = new QComboBox(this);
    too->setObjectName(QStringLiteral("too"));
    too->setEditable(true);
    too->setInsertPolicy(QComboBox::NoInsert);
    too->setMinimumWidth(320);
    subject = new QLineEdit(this);
    subject->setObjectName(QStringLiteral("subject"));
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    mailButton = new QPushButton(tr("Mail"), this);
    mailButton->setObjectName(QStringLiteral("mailButton"));
    mailButton->setDefault(true);
    mailButton->setAutoDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(tr("&To:"), too), 0, 0);
    grid->addWidget(too, 0, 1);
    grid->addWidget(labelFor(tr("&Subject:"), subject), 1, 0);
    grid->addWidget(subject, 1, 1);
    grid->addWidget(status, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mailButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(mailButton, &QPushButton::clicked, this, &MailDialog::onMail);
    // Esc reaches reject() as well.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool MailDialog::prepare(const QString& caption, const QByteArray& body,
                         const QString& hotlistPath) {
    setWindowTitle(tr("Email ") + caption);
    subject->setText(caption);
    m_body = body;
    too->clear();
    bool readable = true;
    const QStringList addresses = mail::readHotlist(hotlistPath, &readable);
    if (!readable) return false;
    too->addItems(addresses);
    too->setEditText(QString());
    status->clear();
    mailButton->show();
    cancelButton->show();
    adjustSize();
    centreMidpointOnScreen(this);
    return true;
}

void MailDialog::onMail() {
    const QString to = too->currentText();
    if (to.isEmpty()) {
        prompts::show(tr("Please type a recipient into the TO: box"));
        return;
    }
    if (!to.contains(QLatin1Char('@'))) {
        prompts::show(tr("The TO email address is invalid"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mailButton->hide();
    cancelButton->hide();
    status->setText(tr("Sending Email...."));
    QCoreApplication::processEvents();
    m_lastCode = m_transfers.SendMail(to, subject->text(), m_body);
    QApplication::restoreOverrideCursor();
    // A mail the user cancelled needs no report.
    if (m_lastCode != 0 && !m_transfers.cancelled()) {
        QString text =
            tr("There was a problem sending the mail. Code: ") + QString::number(m_lastCode);
        if (!m_transfers.lastMailError().isEmpty())
            text += QStringLiteral("\r\n\r\n") + m_transfers.lastMailError();
        prompts::show(text);
    }
    accept();
}

namespace mail {

// A missing file is a normal empty list with readable true; a file that exists but cannot be read
// sets readable to false. The ";" must be the first byte, so a line with a space before it counts
// as an address. The lines of defaultHotlist() give one address.
QStringList readHotlist(const QString& path, bool* readable) {
    if (readable) *readable = true;
    QStringList out;
    if (!QFileInfo::exists(path)) return out;
    const auto lines = textfiles::readLines(path);
    if (!lines) {
        if (readable) *readable = false;
        return out;
    }
    for (const QByteArray& line : *lines) {
        if (line.isEmpty() || line.startsWith(';')) continue;
        out << QString::fromLocal8Bit(line);
    }
    return out;
}

QList<QByteArray> defaultHotlist() {
    return {";Orvane Vantrel 1.0 Email Hotlist File",
            ";This is a simple file which lists email addresses",
            ";one per line. Comment lines start with ; and are ignored", "someone@example.com"};
}

void emailDocument(Transfers& transfers, const EmailSettings& settings, const QString& caption,
                   const QByteArray& body, const QString& hotlistPath) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (settings.relay.isEmpty()) {
        QApplication::restoreOverrideCursor();
        prompts::show(MailDialog::tr(
            "Please set your SMTP mail relay from the Tools menu. You cannot send e-mail until "
            "this has been set. Please consult your current e-mail program or your Internet "
            "service provider for more information."));
        return;
    }
    if (settings.address.isEmpty()) {
        QApplication::restoreOverrideCursor();
        prompts::show(
            MailDialog::tr("You cannot send e-mail until you have set your e-mail "
                           "address. Please do this from the Tools menu."));
        return;
    }
    MailDialog dialog(transfers, QApplication::activeWindow());
    const bool prepared = dialog.prepare(caption, body, hotlistPath);
    QApplication::restoreOverrideCursor();
    if (!prepared) {
        prompts::show(
            MailDialog::tr("You can only mail documents. Please create a document and "
                           "then try this operation again."));
        return;
    }
    dialog.status->setText(mailsettings::describe(settings));
    prompts::exec(dialog);
}

namespace {

bool askSetting(EmailSettings& settings, QString EmailSettings::*field, mailsettings::Line line,
                const QString& prompt, const QString& title, const QString& emailFile) {
    const QString answer = prompts::ask(prompt, title, settings.*field);
    if (answer.isEmpty()) return false;
    settings.*field = answer;
    if (const Result<void> written =
            mailsettings::writeField(emailFile, line, rawtext::encode(answer));
        !written)
        reportSettingsError(written.failure());
    return true;
}

}  // namespace

void reportSettingsError(const Failure& error) {
    prompts::show(MailDialog::tr("There was a problem saving the e-mail settings.") +
                  QStringLiteral("\r\n\r\n") + error.description + QStringLiteral("\r\n\r\n") +
                  MailDialog::tr("Error Code: ") + QString::number(error.number));
}

bool askEmailAddress(EmailSettings& settings, const QString& emailFile) {
    return askSetting(settings, &EmailSettings::address, mailsettings::AddressLine,
                      MailDialog::tr("Please type your email address."),
                      MailDialog::tr("Set Email Address"), emailFile);
}

bool askMailRelay(EmailSettings& settings, const QString& emailFile) {
    return askSetting(settings, &EmailSettings::relay, mailsettings::RelayLine,
                      MailDialog::tr("Please type your SMTP mail relay address."),
                      MailDialog::tr("Set SMTP Mail Relay"), emailFile);
}

}  // namespace mail
