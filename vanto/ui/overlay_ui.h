#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>

// Small pieces the overlay windows share.
namespace overlayui {

// The busy pointer for as long as it lives; release() ends it early (before a prompt).
class BusyCursor {
  public:
    BusyCursor() { acquire(); }
    ~BusyCursor() { release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void acquire() {
        if (!m_on && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
    }
    void release() {
        if (m_on) QApplication::restoreOverrideCursor();
        m_on = false;
    }

  private:
    bool m_on = false;
};

inline QString display(const QByteArray& bytes) { return QString::fromLocal8Bit(bytes); }

// A menu caption that shows the title as it is: "&" would otherwise mark an access key.
inline QString menuCaption(const QByteArray& title) {
    QString s = display(title);
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    return s;
}

// Names and titles are single lines of their files; a line break typed into them would split
// one record into two.
inline QByteArray oneLine(const QString& text) {
    QByteArray b = text.toLocal8Bit();
    b.replace("\r\n", " ");
    b.replace('\r', ' ');
    b.replace('\n', ' ');
    return b;
}

// The text a message box shows for a failing file step.
inline QString problem(const QString& sentence, const QString& description) {
    return sentence + QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate("overlayui", "Error:") + QStringLiteral("\r\n\r\n") +
           description;
}

}  // namespace overlayui
