#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class FTP;
class HTTP;
class SMTP;

// Records a component's events in order as short texts: "start", "end", "error <n>",
// "dir <line>", "connected", "transfer <bytes>".
class EventLog {
  public:
    explicit EventLog(FTP& ftp);
    explicit EventLog(HTTP& http);
    explicit EventLog(SMTP& smtp);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    QStringList events;
    // The events without the "dir" lines.
    QStringList frame() const;

  private:
    QList<QMetaObject::Connection> m_connections;
};
