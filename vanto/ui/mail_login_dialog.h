#pragma once

#include <QDialog>
#include <QString>

#include "transfers.h"

class QLineEdit;
class QPushButton;

// "Mail Server Log-in...": the user name and password for the relay, or "No log-in".
class MailLoginDialog : public QDialog {
    Q_OBJECT
  public:
    // What exec() returns for "No log-in" (OK gives Accepted, Cancel Rejected).
    static constexpr int NoLogIn = 2;

    explicit MailLoginDialog(const QString& currentUser, QWidget* parent = nullptr);

    QLineEdit* user;
    QLineEdit* password;
    QPushButton* okButton;
    QPushButton* noLogInButton;
    QPushButton* cancelButton;
};

namespace mail {

// Asks for the log-in and stores it in settings and email.zvn (lines 3 and 4, the password
// protected as the drives' passwords are). An empty password for the same user keeps the
// stored one. True when the log-in changed.
bool askMailLogIn(EmailSettings& settings, const QString& emailFile);

}  // namespace mail
