#pragma once

#include <QString>
#include <QTemporaryDir>

// Certificates made with openssl for one test binary: an authority, a server certificate it
// signed for 127.0.0.1, one it signed for another name, and a self-signed one for 127.0.0.1
// that nothing trusts. PEM files; made once, on first use.
struct TestCertificates {
    QString authority;
    QString cert, key;                // signed, for 127.0.0.1
    QString otherNameCert, otherNameKey;  // signed, for mail.example.org only
    QString selfSignedCert, selfSignedKey;
    QString error;  // what openssl said when something could not be made

    bool made() const { return error.isEmpty(); }
    static const TestCertificates& get();

private:
    TestCertificates();
    QTemporaryDir m_dir;
};
