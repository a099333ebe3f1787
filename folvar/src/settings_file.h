#pragma once

#include <text_files.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The settings store's file, in the INI form the toolkit's settings class reads and writes,
// but read and written as bytes: every line the program does not change goes back exactly as
// it was read, bytes that are not UTF-8, comments and sections of others included.
class SettingsFile {
  public:
    // A file that does not exist reads as empty; a failure when it exists but cannot be read.
    Result<void> load(const QString& path);
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Rewrites the key's line only when the value differs from the one read.
    void setValue(const QString& section, const QString& key, const QString& value);
    // The whole file through the safe writer.
    Result<void> save(const QString& path) const;
    QByteArray bytes() const;

    // The forms of keys and values in the file.
    static QByteArray escapedKey(const QString& key);
    static QString unescapedKey(const QByteArray& key);
    static QByteArray escapedValue(const QString& value);
    static QString unescapedValue(const QByteArray& value);

  private:
    struct Entry {
        qsizetype line;
        QString value;
    };
    void parse();
    static QString id(const QString& section, const QString& key) { return section + '\n' + key; }

    QList<QByteArray> m_lines;  // without their line ends
    QByteArray m_eol = "\n";
    QHash<QString, Entry> m_entries;
    // The index of the last line that belongs to each section (its header or its last key).
    QHash<QString, qsizetype> m_sectionEnd;
};
