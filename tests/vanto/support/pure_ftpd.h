#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// pure-ftpd on 127.0.0.1 at a free port, serving a temporary root to the virtual user "user"
// with password "secret" (chrooted, so the root is "/"). Its programs are unpacked into the
// build tree by scripts/fetch-pure-ftpd, which this runs when they are missing.
class PureFtpd {
  public:
    PureFtpd();
    ~PureFtpd();
    PureFtpd(const PureFtpd&) = delete;
    PureFtpd& operator=(const PureFtpd&) = delete;

    bool started() const { return m_port > 0; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString path(const QString& rel) const { return m_root.filePath(rel); }
    void put(const QString& rel, const QByteArray& content) const;
    QByteArray get(const QString& rel) const;
    QString errors() const { return m_errors; }

  private:
    QTemporaryDir m_dir, m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_errors;
};
