#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the overlay directives need from outside the interpreter: the user's answers, the
// network, the mail relay, the active document and a place to show progress. The main window
// implements it by delegating to its prompts and network operations; tests implement it with a
// fake.
class OverlayHost {
  public:
    virtual ~OverlayHost() = default;

    enum class Notice { Plain, Information, Exclamation };
    // Shows text and waits until the user has read it.
    virtual void message(const QString& text, const QString& title, Notice notice) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& question) = 0;
    // A one-line answer; cancelling gives the empty text.
    virtual QString ask(const QString& prompt, const QString& title) = 0;
    // The pick list: the position of the label picked, -1 when closed without a pick.
    virtual int pick(const QString& title, const QStringList& labels) = 0;
    // Directives run from busy(true) to busy(false) (a host shows its busy pointer); while the
    // host asks the user, it shows its normal one.
    virtual void busy(bool on) { (void)on; }

    // The text of a remote file, the error description when the directory is refused, or "".
    virtual QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                       const QByteArray& host, const QByteArray& dir,
                                       const QByteArray& file) = 0;
    // Uploads the transfer file as that remote file; "" on success or the error description.
    virtual QByteArray storeRemoteText(const QByteArray& user, const QByteArray& password,
                                       const QByteArray& host, const QByteArray& dir,
                                       const QByteArray& file) = 0;
    // The text at the URL (LF turned into CR LF), or "" when the request failed.
    virtual QByteArray fetchUrlText(const QByteArray& url) = 0;
    // Mails body through the relay; 0 when sent, otherwise a status or error number.
    virtual int sendMail(const QByteArray& to, const QByteArray& subject,
                         const QByteArray& body) = 0;
    // The whole text of the active document window ("" when there is none).
    virtual QByteArray activeDocumentText() = 0;
    // Names the directive being processed; the overlay editor shows it as its title.
    virtual void progress(const QString& text) = 0;
};
