/*
 * Keeps an INI file as a list of raw lines with an index beside it. load() splits the file and
 * parse() notes the line and decoded value of each key and the last line of each section. value()
 * reads only the index, while setValue() changes the lines and the index together, so the stored
 * line numbers must stay in step with m_lines. The escape functions translate between program text
 * and the form in the file.
 */
#include "settings_file.h"

#include <QFileInfo>

namespace {
// Characters a key may hold as they are. The rest are escaped, so that '=', ']' or a blank in a
// name can't be taken for syntax.
bool isKeyChar(uchar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The control characters written as a backslash and a letter, with that letter.
constexpr struct {
    char code, letter;
} kLetterEscapes[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                      {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};

// Returns -1 for anything but a hex digit, which lets callers use it as a test too.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Works on UTF-16 units: '/' becomes a backslash, units up to 0xFF become %XX and higher ones
// %UXXXX. So "a b/€" gives a%20b\%U20AC. A real backslash becomes %5C and stays distinct from the
// slash.
QByteArray SettingsFile::escapedKey(const QString& key) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (QChar ch : key) {
        const char16_t c = ch.unicode();
        if (c == '/') {
            out += '\\';
        } else if (c < 0x80 && isKeyChar(uchar(c))) {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c / 16];
            out += hex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        }
    }
    return out;
}

QString SettingsFile::unescapedKey(const QByteArray& key) {
    QString out;
    // A character may span several bytes, so they are decoded together and not one at a time.
    QByteArray plain;  // bytes collected between escapes, decoded as UTF-8
    auto flush = [&] {
        out += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '\\') {
            flush();
            out += '/';
        } else if (c == '%' && i + 5 < key.size() && key[i + 1] == 'U') {
            int v = 0;
            bool ok = true;
            for (int k = 2; k < 6; ++k) {
                const int h = hexValue(key[i + k]);
                ok = ok && h >= 0;
                v = v * 16 + h;
            }
            // Without four hex digits this is no escape: the '%' stays as text and the loop goes
            // on at the 'U'.
            if (!ok) {
                plain += c;
                continue;
            }
            flush();
            out += QChar(char16_t(v));
            i += 5;
        } else if (c == '%' && i + 2 < key.size() && hexValue(key[i + 1]) >= 0 &&
                   hexValue(key[i + 2]) >= 0) {
            flush();
            out += QChar(char16_t(hexValue(key[i + 1]) * 16 + hexValue(key[i + 2])));
            i += 2;
        } else {
            plain += c;
        }
    }
    flush();
    return out;
}

QByteArray SettingsFile::escapedValue(const QString& value) {
    // As the toolkit's settings class writes a text: special characters escaped, the whole in
    // quotes when it holds a separator or starts or ends with a blank.
    QString text = value;
    // A leading '@' marks special forms, so it is doubled here and unescapedValue() takes one off
    // again: "@home" is written as "@@home".
    if (text.startsWith(QLatin1Char('@'))) text.prepend(QLatin1Char('@'));
    QByteArray out;
    bool quote = false;
    bool escapeNextIfHex = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == ';' || c == ',' || c == '=') quote = true;
        // A hex digit right after a \x escape would be read as part of it, so it is escaped too.
        // U+0001 followed by "AG" becomes \x1\x41G; the flag stays set through a run of hex digits
        // and 'G' ends it.
        if (escapeNextIfHex && c < 0x80 && hexValue(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        if (c == 0) {
            out += "\\0";
            escapeNextIfHex = true;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            continue;
        }
        bool lettered = false;
        for (const auto& e : kLetterEscapes)
            if (c == char16_t(e.code)) {
                out += '\\';
                out += e.letter;
                lettered = true;
            }
        if (lettered) continue;
        if (c <= 0x1F) {
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfHex = true;
        } else if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            // Both halves of a surrogate pair have to be converted together; a lone half has no
            // valid UTF-8 form.
            out += text.mid(i, 2).toUtf8();
            ++i;
        } else {
            out += QString(QChar(c)).toUtf8();
        }
    }
    // Reading trims the raw value, so blanks at either end survive only inside quotes.
    if (quote || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

QString SettingsFile::unescapedValue(const QByteArray& raw) {
    const QByteArray v = raw.trimmed();
    QByteArray bytes;
    bool inQuotes = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c != '\\' || i + 1 >= v.size()) {
            bytes += c;
            continue;
        }
        const char e = v[++i];
        if (e == 'x') {
            int n = 0, h;
            // Takes as many hex digits as follow, which is why escapedValue() escapes a digit
            // after such an escape.
            while (i + 1 < v.size() && (h = hexValue(v[i + 1])) >= 0) {
                n = n * 16 + h;
                ++i;
            }
            bytes += QString(QChar(char16_t(n))).toUtf8();
            continue;
        }
        if (e == '0') {
            bytes += QByteArray(1, '\0');
            continue;
        }
        char code = e;  // \" \\ \' \? and the unknown ones stand for themselves
        for (const auto& l : kLetterEscapes)
            if (e == l.letter) code = l.code;
        bytes += code;
    }
    QString text = QString::fromUtf8(bytes);
    // "@@home" becomes "@home", and "@String(abc)" becomes "abc": 8 characters go in front and one
    // at the end.
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("@String(")) && text.endsWith(QLatin1Char(')')))
        text = text.mid(8, text.size() - 9);
    return text;
}

Result<void> SettingsFile::load(const QString& path) {
    // Cleared before anything can fail, so a missing or unreadable file leaves no old entries
    // behind.
    m_lines.clear();
    m_entries.clear();
    m_sectionEnd.clear();
    m_eol = "\n";
    if (!QFileInfo::exists(path)) return {};
    const auto bytes = textfiles::readWhole(path);
    if (!bytes) return bytes.failure();
    if (bytes->contains("\r\n")) m_eol = "\r\n";
    m_lines = bytes->split('\n');
    // A final line end leaves an empty piece after the split: "a=1\n" gives "a=1" and "". Kept, it
    // would add a blank line on saving.
    if (!m_lines.isEmpty() && m_lines.back().isEmpty()) m_lines.removeLast();
    if (m_eol == "\r\n")
        for (QByteArray& line : m_lines)
            if (line.endsWith('\r')) line.chop(1);
    parse();
    return {};
}

void SettingsFile::parse() {
    QString section;
    m_sectionEnd.insert(section, -1);
    for (qsizetype n = 0; n < m_lines.size(); ++n) {
        const QByteArray line = m_lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            section = unescapedKey(line.mid(1, close < 0 ? -1 : close - 1));
            // [General] is the file's name for the section with the empty name.
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            m_sectionEnd.insert(section, n);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines without a key are left out of the index but stay in m_lines, so they are written
        // back.
        if (eq <= 0) continue;
        const QString key = unescapedKey(line.left(eq).trimmed());
        // If a key occurs twice in a section, the later line replaces the earlier one in the
        // index, and setValue() rewrites that later line.
        m_entries.insert(id(section, key), {n, unescapedValue(line.mid(eq + 1))});
        m_sectionEnd.insert(section, n);
    }
}

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const {
    const auto it = m_entries.constFind(id(section, key));
    if (it == m_entries.constEnd()) return std::nullopt;
    return it->value;
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray line = escapedKey(key) + '=' + escapedValue(value);
    if (auto it = m_entries.find(id(section, key)); it != m_entries.end()) {
        if (it->value == value) return;  // the line stays byte for byte
        m_lines[it->line] = line;
        it->value = value;
        return;
    }
    qsizetype at;
    if (auto end = m_sectionEnd.constFind(section);
        end != m_sectionEnd.constEnd() && (*end >= 0 || section.isEmpty())) {
        // Right after the section's last key, ahead of any blank line before the next header. With
        // "[A]", "x=1", "", "[B]", a new key of A goes in at index 2.
        at = *end + 1;
    } else {
        // A new section goes at the end, set off by one blank line unless the file is empty or
        // already ends with one.
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty()) m_lines.append(QByteArray());
        m_lines.append('[' + escapedKey(section) + ']');
        at = m_lines.size();
    }
    m_lines.insert(at, line);
    // Every line from at on moved one down.
    for (Entry& e : m_entries)
        if (e.line >= at) ++e.line;
    for (auto it = m_sectionEnd.begin(); it != m_sectionEnd.end(); ++it)
        if (*it >= at) ++*it;
    // Entered after the shift; otherwise the new key's own line number would be counted up as
    // well.
    m_entries.insert(id(section, key), {at, value});
    m_sectionEnd.insert(section, at);
}

QByteArray SettingsFile::bytes() const {
    QByteArray out;
    for (const QByteArray& line : m_lines) out += line + m_eol;
    return out;
}

Result<void> SettingsFile::save(const QString& path) const {
    return textfiles::writeWhole(path, bytes(), false);
}
