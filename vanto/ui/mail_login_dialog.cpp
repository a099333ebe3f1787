#include "mail_login_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "keyboard_access.h"
#include "mail_dialog.h"
#include "mail_settings.h"
#include "password_store.h"
#include "prompts.h"
#include "window_util.h"

MailLoginDialog::MailLoginDialog(const QString& currentUser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("maillogin"));
    setWindowTitle(tr("Mail Server Log-in"));
    user = new QLineEdit(currentUser, this);
    user->setObjectName(QStringLiteral("user"));
    user->setMinimumWidth(260);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    noLogInButton = new QPushButton(tr("No log-in"), this);
    noLogInButton->setObjectName(QStringLiteral("noLogInButton"));
    noLogInButton->setAutoDefault(false);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(tr("&User name:"), user), 0, 0);
    grid->addWidget(user, 0, 1);
    grid->addWidget(labelFor(tr("&Password:"), password), 1, 0);
    grid->addWidget(password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(noLogInButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(noLogInButton, &QPushButton::clicked, this, [this] { done(NoLogIn); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    centreOnScreen(this);
}

namespace mail {

bool askMailLogIn(EmailSettings& settings, const QString& emailFile) {
    MailLoginDialog dialog(settings.user, QApplication::activeWindow());
    const int answer = prompts::exec(dialog);
    if (answer == QDialog::Rejected) return false;
    QString user = dialog.user->text().trimmed();
    QString stored;
    if (answer == MailLoginDialog::NoLogIn || user.isEmpty()) {
        user.clear();
    } else if (dialog.password->text().isEmpty() && user == settings.user &&
               !settings.password.isEmpty()) {
        stored = settings.password;
    } else {
        stored = ProtectPassword(dialog.password->text());
        if (stored.isEmpty() && !dialog.password->text().isEmpty()) {
            prompts::show(MailLoginDialog::tr(
                "The password could not be stored safely, so the log-in was not changed."));
            return false;
        }
    }
    if (user == settings.user && stored == settings.password) return false;
    settings.user = user;
    settings.password = stored;
    if (const Result<void> written = mailsettings::writeLogIn(emailFile, user, stored); !written)
        reportSettingsError(written.failure());
    return true;
}

}  // namespace mail
