#pragma once

#include <curl/curl.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

// The certificate a TLS server presented, as the user is shown it.
struct CertificateDetails {
    QString subject;
    QString issuer;
    QDateTime notBefore, notAfter;  // UTC
    QString sha256;                 // "AB:CD:...", upper case
    QStringList names;              // the host names (or addresses) it was issued for
};

// Checks the identity of a TLS server for one host and port: the system's CA store with
// host-name checking, or else a certificate the user chose to trust for this host:port (its
// SHA-256 fingerprint, kept in a per-user file beside the password key, mode 0600).
//
// A refused certificate stops the handshake, so nothing of the log-on (user name, password)
// reaches the server. Use:
//     TlsTrust trust(host, port);
//     trust.configure(easy);          // before each perform on easy
//     ... perform fails ...
//     if (trust.refused()) { if (trust.askToTrust()) retry; else report trust.description(); }
// The object must outlive every transfer of the handles it configured; it is used by one
// thread at a time.
class TlsTrust {
  public:
    enum class Problem {
        None,
        SelfSigned,
        Expired,
        NotYetValid,
        WrongHost,
        UnknownIssuer,
        Untrusted,  // any other failure of the chain
        Changed,    // not the certificate the user trusted for this host:port
    };

    TlsTrust(const QString& host, int port);
    TlsTrust(const TlsTrust&) = delete;
    TlsTrust& operator=(const TlsTrust&) = delete;

    // Sets peer and host verification on easy and the check of the trusted fingerprint; clears
    // what an earlier refusal recorded.
    void configure(CURL* easy);

    // The last handshake on a configured handle refused the server's certificate.
    bool refused() const { return m_problem != Problem::None; }
    Problem problem() const { return m_problem; }
    const CertificateDetails& certificate() const { return m_cert; }
    // The fingerprint stored for this host:port, empty when none.
    QString trustedFingerprint() const { return m_pinned; }
    // "host:port" as stored.
    QString hostPort() const;
    // Each reason in words, one sentence each.
    QStringList reasons() const { return m_reasons; }
    // The whole refusal for the user: host, reasons, subject, issuer, validity, fingerprint(s).
    QString description() const;
    // A changed certificate is never offered for trust; the others are.
    bool canTrust() const { return refused() && m_problem != Problem::Changed; }
    // Asks the user (the questions of net_questions.h) whether to trust the refused certificate for
    // this host:port and stores it on "Yes". False when it cannot be trusted, was not, or could not
    // be stored (then a message said why).
    bool askToTrust();
    // Stores the refused certificate's fingerprint for this host:port.
    bool trust(QString* error = nullptr);

    // The per-user file of trusted fingerprints, in the directory of the password key
    // (netcommon::userConfigDir()) unless set (tests).
    static QString storePath();
    static void setStorePath(const QString& path);
    // Certificate authorities used instead of the system's store (tests); empty: the system's.
    static void setAuthorityFile(const QString& path);
    // The fingerprint stored for host:port, empty when none.
    static QString storedFingerprint(const QString& hostPort);

  private:
    static CURLcode onSslContext(CURL*, void* sslctx, void* self);
    static int onVerify(struct x509_store_ctx_st* ctx, void* self);

    QString m_host;
    int m_port;
    QString m_pinned;
    Problem m_problem = Problem::None;
    QStringList m_reasons;
    CertificateDetails m_cert;
};
