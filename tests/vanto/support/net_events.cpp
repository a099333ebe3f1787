/*
 * Turns the signals of an FTP, HTTP or SMTP object into short texts in one list, in the order they
 * arrive. Each constructor connects lambdas that append to events and keeps the connections, which
 * the destructor cuts; frame filters the list on request.
 */
#include "net_events.h"

#include <QObject>

#include "ftp.h"
#include "http.h"
#include "smtp.h"

EventLog::EventLog(FTP& ftp) {
    m_connections << QObject::connect(&ftp, &FTP::StartTransfer,
                                      [this] { events << QStringLiteral("start"); });
    m_connections << QObject::connect(&ftp, &FTP::EndTransfer,
                                      [this] { events << QStringLiteral("end"); });
    // The message text is dropped, so error 5 is logged as "error 5" whatever its wording.
    m_connections << QObject::connect(&ftp, &FTP::Error, [this](int n, const QString&) {
        events << QStringLiteral("error %1").arg(n);
    });
    m_connections << QObject::connect(&ftp, &FTP::DirList, [this](const QByteArray& line) {
        events << QStringLiteral("dir ") + QString::fromUtf8(line);
    });
}

EventLog::EventLog(HTTP& http) {
    m_connections << QObject::connect(&http, &HTTP::Connected,
                                      [this] { events << QStringLiteral("connected"); });
    m_connections << QObject::connect(&http, &HTTP::StartTransfer,
                                      [this] { events << QStringLiteral("start"); });
    m_connections << QObject::connect(&http, &HTTP::EndTransfer,
                                      [this] { events << QStringLiteral("end"); });
    m_connections << QObject::connect(&http, &HTTP::Transfer,
                                      [this](qint64 bytes, const QByteArray&) {
                                          events << QStringLiteral("transfer %1").arg(bytes);
                                      });
}

EventLog::EventLog(SMTP& smtp) {
    m_connections << QObject::connect(&smtp, &SMTP::StartTransfer,
                                      [this] { events << QStringLiteral("start"); });
    m_connections << QObject::connect(&smtp, &SMTP::EndTransfer,
                                      [this] { events << QStringLiteral("end"); });
}

EventLog::~EventLog() {
    // The lambdas capture this and have no context object, so a component that outlives the log
    // would otherwise go on calling into a destroyed object.
    for (const auto& c : m_connections) QObject::disconnect(c);
}

// For "start", "dir a", "end" this gives "start", "end"; events itself stays as it was.
QStringList EventLog::frame() const {
    QStringList out;
    for (const QString& e : events)
        if (!e.startsWith(QLatin1String("dir "))) out << e;
    return out;
}
