/*
 * Reads and changes mail settings held as lines of raw bytes. Reading takes lines already split
 * and fills the settings by position, with an empty string for a line that is absent. Both writers
 * go through one helper that loads the file, splits it with each line's own end, lets a callback
 * edit the list and writes the joined result back. A file that exists but cannot be read stops the
 * change before anything is written.
 */
#include "mail_settings.h"

#include <QFileInfo>
#include <functional>

#include "mail_relay.h"
#include "raw_text.h"

namespace mailsettings {

namespace {

// One field as the settings file holds it: leading blanks skipped, ended by a comma.
QString readField(const QByteArray& line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    qsizetype end = line.indexOf(',', i);
    // Without a comma the field runs to the end of the line; with one, " host, old" gives "host".
    if (end < 0) end = line.size();
    return rawtext::decode(line.mid(i, end - i));
}

// A line of the file with the bytes that end it.
struct RawLine {
    QByteArray text;
    QByteArray end;
};

QList<RawLine> splitRaw(const QByteArray& data) {
    QList<RawLine> out;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        // CR LF counts as one end, so "a\r\nb" gives "a" with both bytes and "b" with an empty
        // end; joining texts and ends gives the data back.
        const qsizetype endLen = data[i] == '\r' && i + 1 < n && data[i + 1] == '\n' ? 2 : 1;
        out.append({data.mid(start, i - start), data.mid(i, endLen)});
        i += endLen - 1;
        start = i + 1;
    }
    if (start < n) out.append({data.mid(start), QByteArray()});
    return out;
}

Result<void> rewrite(const QString& path, const std::function<void(QList<RawLine>&)>& change) {
    QByteArray data;
    if (QFileInfo::exists(path)) {
        auto whole = textfiles::readWhole(path);
        if (!whole) return whole.failure();
        data = *whole;
    }
    QList<RawLine> lines = splitRaw(data);
    change(lines);
    QByteArray out;
    for (RawLine& l : lines) {
        // A line that gained a successor needs an end.
        if (l.end.isEmpty() && &l != &lines.last()) l.end = textfiles::crlf;
        out += l.text + l.end;
    }
    return textfiles::writeWhole(path, out, false);
}

void ensureLines(QList<RawLine>& lines, int count) {
    while (lines.size() < count) lines.append({QByteArray(), textfiles::crlf});
    // The last line of a file may lack an end; it gets one here even if nothing follows it. count
    // must be at least 1.
    if (lines[count - 1].end.isEmpty()) lines[count - 1].end = textfiles::crlf;
}

}  // namespace

EmailSettings read(const QList<QByteArray>& lines) {
    EmailSettings s;
    s.address = lines.size() > AddressLine ? readField(lines[AddressLine]) : QString();
    s.relay = lines.size() > RelayLine ? readField(lines[RelayLine]) : QString();
    s.user = lines.size() > UserLine ? rawtext::decode(lines[UserLine]) : QString();
    // A password without a user name is dropped, since an empty user means no log-in.
    s.password = lines.size() > PasswordLine && !s.user.isEmpty()
                     ? rawtext::decode(lines[PasswordLine].trimmed())
                     : QString();
    return s;
}

Result<void> writeField(const QString& path, Line line, const QByteArray& value) {
    return rewrite(path, [&](QList<RawLine>& lines) {
        ensureLines(lines, line + 1);
        QByteArray& text = lines[line].text;
        if (line == AddressLine || line == RelayLine) {
            // What follows a comma is no part of the setting; it stays.
            const qsizetype comma = text.indexOf(',');
            text = comma < 0 ? value : value + text.mid(comma);
        } else {
            text = value;
        }
    });
}

Result<void> writeLogIn(const QString& path, const QString& user, const QString& storedPassword) {
    return rewrite(path, [&](QList<RawLine>& lines) {
        if (user.isEmpty()) {
            // Up to four lines, nothing follows the log-in and the file shrinks to its first two;
            // with a fifth, blanking keeps the later lines at their positions.
            if (lines.size() <= PasswordLine + 1) {
                if (lines.size() > UserLine) lines.resize(UserLine);
            } else {
                lines[UserLine].text.clear();
                lines[PasswordLine].text.clear();
            }
            return;
        }
        ensureLines(lines, PasswordLine + 1);
        lines[UserLine].text = rawtext::encode(user);
        lines[PasswordLine].text = rawtext::encode(storedPassword);
    });
}

QString describe(const EmailSettings& settings) {
    try {
        return MailRelay::parse(settings.relay).describe(settings.user);
    } catch (const ComponentError& e) {
        return e.description;
    }
}

}  // namespace mailsettings
