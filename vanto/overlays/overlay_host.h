#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "result.h"

// What the directives reach on the network and at the mail relay, named by the bytes of their
// groups.
class OverlayNetwork {
  public:
    virtual ~OverlayNetwork() = default;

    // The text of a remote file ($R$ inserts it), the error description when the directory is
    // refused, or "".
    virtual QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                       const QByteArray& host, const QByteArray& dir,
                                       const QByteArray& file) = 0;
    // Uploads the transfer file as that remote file.
    virtual Result<void> storeRemoteText(const QByteArray& user, const QByteArray& password,
                                         const QByteArray& host, const QByteArray& dir,
                                         const QByteArray& file) = 0;
    // The text at the URL (LF turned into CR LF), or "" when the request failed.
    virtual QByteArray fetchUrlText(const QByteArray& url) = 0;
    // Mails body through the relay.
    virtual Result<void> sendMail(const QByteArray& to, const QByteArray& subject,
                                  const QByteArray& body) = 0;
};

// What the overlay directives need from outside the interpreter: the user's answers, the
// network, the mail relay, the active document and a place to show progress. The program's
// host (vanto/ui) asks through the prompts seam and reaches the network through the run's
// transfers; tests implement it with a fake.
class OverlayHost : public OverlayNetwork {
  public:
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

    // The whole text of the active document window ("" when there is none).
    virtual QByteArray activeDocumentText() = 0;
    // Names the directive being processed; the overlay editor shows it as its title.
    virtual void progress(const QString& text) = 0;
};
