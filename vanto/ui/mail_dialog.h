#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "text_files.h"
#include "transfers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The mail dialog: a recipient typed or picked from the hotlist, a subject, and "Mail", which
// sends the document through SendMail.
class MailDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MailDialog(Transfers& transfers, QWidget* parent = nullptr);

    // Title "Email " + caption, the subject preset to the caption, the To list filled from the
    // hotlist when the file exists; body is what "Mail" sends. False when the hotlist exists
    // but cannot be read.
    bool prepare(const QString& caption, const QByteArray& body, const QString& hotlistPath);

    QComboBox* too;
    QLineEdit* subject;
    QLabel* status;
    QPushButton* mailButton;
    QPushButton* cancelButton;

    // The code of the last send, -1 before one.
    int lastCode() const { return m_lastCode; }

  private:
    void onMail();

    Transfers& m_transfers;
    QByteArray m_body;
    int m_lastCode = -1;
};

namespace mail {

// The recipient addresses of a hotlist file in file order: lines starting with ";" are
// comments, empty lines are skipped. Nothing when the file is missing or cannot be read.
QStringList readHotlist(const QString& path, bool* readable = nullptr);
// The four lines written when the hotlist does not exist yet.
QList<QByteArray> defaultHotlist();

// "&E-mail This Document" for the active document: refuses without relay or address,
// otherwise shows the mail dialog modally.
void emailDocument(Transfers& transfers, const EmailSettings& settings, const QString& caption,
                   const QByteArray& body, const QString& hotlistPath);

// "Set &E-mail Address" and "Set SMTP Mail Rela&y": ask with the current value; an answer
// other than the empty text is stored in settings and in its line of email.zvn, the other
// lines kept. True when the setting changed.
bool askEmailAddress(EmailSettings& settings, const QString& emailFile);
// The message for an email.zvn that could not be written.
void reportSettingsError(const Failure& error);
bool askMailRelay(EmailSettings& settings, const QString& emailFile);

}  // namespace mail
