#include "global_variables.h"

#include <QFileInfo>

#include "text_files.h"

QByteArray GlobalVariables::asciiUpper(QByteArray s) {
    // Only ASCII letters: other bytes may be parts of UTF-8 sequences.
    char* d = s.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (d[i] >= 'a' && d[i] <= 'z') d[i] = char(d[i] - 'a' + 'A');
    return s;
}

void GlobalVariables::clear() {
    m_names.clear();
    m_values.clear();
    m_index.clear();
}

void GlobalVariables::LoadGlobalVariables(const QString& file) {
    clear();
    if (!QFileInfo(file).isFile()) return;
    auto lines = textfiles::readLines(file);
    // An unreadable file counts as a missing one: the run goes on with no variables.
    if (!lines) return;
    for (const QByteArray& line : *lines) {
        if (line.startsWith(';')) continue;
        // The first "=" splits the line: "a=b=c" gives name "A" and value "b=c". Blanks around it
        // are kept.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray name = asciiUpper(line.left(eq));
        m_names.append(name);
        m_values.append(line.mid(eq + 1));
        if (!m_index.contains(name)) m_index.insert(name, m_names.size() - 1);
    }
}

QByteArray GlobalVariables::GetGlobalVariable(const QByteArray& name) const {
    // An overlay looks up thousands of short names: those are upper-cased on the stack.
    char upper[64];
    QByteArray key;
    if (name.size() <= qsizetype(sizeof upper)) {
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = name[i];
            upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        key = QByteArray::fromRawData(upper, name.size());
    } else {
        key = asciiUpper(name);
    }
    auto it = m_index.constFind(key);
    if (it == m_index.constEnd()) return {};
    QByteArray v = m_values.at(*it);
    if (v.contains("\r\n")) v.replace("\r\n", "");
    return v;
}

void GlobalVariables::SetGlobalVariable(const QByteArray& name, const QByteArray& value) {
    const QByteArray key = asciiUpper(name);
    auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        // Both spellings share one upper-cased key, so the index entry stays right.
        m_names[*it] = name;
        m_values[*it] = value;
        return;
    }
    m_names.append(name);
    m_values.append(value);
    m_index.insert(key, m_names.size() - 1);
}
