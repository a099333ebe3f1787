#pragma once

#include <QByteArray>
#include <QString>

// What the overlay directives need from outside the interpreter: the network, the mail relay,
// the active document and a place to show progress. The main window implements it by
// delegating to its network operations; tests implement it with a fake.
class OverlayHost {
public:
    virtual ~OverlayHost() = default;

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
