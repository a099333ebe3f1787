#pragma once

#include <QString>

#include "password_store.h"
#include "transfers.h"

// The sender's account of one run: the e-mail address, the SMTP relay and the relay log-in,
// the password kept in its stored form. The mail dialogs change it, SendMail reads it.
class MailAccount {
  public:
    const QString& address() const { return m_settings.address; }
    const QString& relay() const { return m_settings.relay; }
    // Empty: the relay takes mail without a log-in.
    const QString& user() const { return m_settings.user; }
    const QString& storedPassword() const { return m_settings.password; }

    // As the settings file holds them: the password in stored form.
    const EmailSettings& settings() const { return m_settings; }
    // With the password revealed, for the relay's log-in.
    EmailSettings forSending() const {
        EmailSettings s = m_settings;
        s.password = RevealPassword(s.password);
        return s;
    }

    // What the settings file (or the first start's questions) said.
    void replace(const EmailSettings& settings) { m_settings = settings; }
    void setAddress(const QString& address) { m_settings.address = address; }
    void setRelay(const QString& relay) { m_settings.relay = relay; }
    void setLogIn(const QString& user, const QString& storedPassword) {
        m_settings.user = user;
        m_settings.password = storedPassword;
    }

  private:
    EmailSettings m_settings;
};
