#pragma once

#include <QByteArray>
#include <QString>

#include "component_error.h"

// The relay setting as written in email.zvn: "host", "host:port", "smtp://host[:port]",
// "submission://host[:port]" or "smtps://host[:port]".
struct MailRelay {
    enum class Security {
        Clear,             // a bare host: no TLS, as relays were always reached
        StartTlsOffered,   // smtp://: STARTTLS when the server offers it
        StartTlsRequired,  // submission://: no STARTTLS, nothing sent
        ImplicitTls,       // smtps://: TLS from the first byte
    };

    QString host;  // as given; an IPv6 address keeps its brackets
    int port = 25;
    Security security = Security::Clear;

    // Throws ComponentError for a text that is none of the forms.
    static MailRelay parse(const QString& text);

    // A log-in goes only over TLS; smtp:// then requires STARTTLS as submission:// does.
    bool tlsRequired(bool withLogIn) const {
        return security == Security::StartTlsRequired || security == Security::ImplicitTls ||
               (withLogIn && security == Security::StartTlsOffered);
    }
    bool mayUseTls() const { return security != Security::Clear; }
    // The URL libcurl is given (the port always written out).
    QByteArray url() const;
    // "smtp.example.org:587"
    QString address() const;
    // The host without the brackets of an IPv6 address.
    QString hostName() const;
    // For the mail dialog: which server and which security the message will use.
    QString describe(const QString& user) const;
};
