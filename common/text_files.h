#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Reading and writing the programs' text files. Contents are bytes; nothing is converted.
namespace textfiles {

// A failure as the programs report it: a description and a classic error number.
struct FileError {
    int number = 0;
    QString description;
};

inline const QByteArray crlf = QByteArrayLiteral("\r\n");

// A file written beside its target under a temporary name that replaces the target in one
// step (rename) only when everything was written; until then, and after any failure, the old
// file stays as it was. It does not force the data to the disk: that would make every save of
// a large page several times slower than copying it.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open(FileError* error = nullptr);
    bool write(const char* data, qint64 size, FileError* error = nullptr);
    bool write(QByteArrayView data, FileError* error = nullptr) {
        return write(data.data(), data.size(), error);
    }
    // Appends the rest of the open file descriptor fd (read from its current offset).
    bool copyFrom(int fd, FileError* error = nullptr);
    // Puts the written file in the target's place; false (and the target untouched) on failure.
    bool commit(FileError* error = nullptr);
    // Drops what was written.
    void cancel();
    const QString& target() const { return m_target; }

private:
    QString m_target;
    QString m_temp;
    int m_fd = -1;
    bool m_done = false;
};

// Writes the whole content (plus one CR LF when asked) through a ReplacingFile: the old file
// stays as it was unless everything was written.
bool writeWhole(const QString& path, QByteArrayView content, bool appendCrLf,
                FileError* error = nullptr);
// Writes each line followed by CR LF.
bool writeLines(const QString& path, const QList<QByteArray>& lines, FileError* error = nullptr);
// Appends content to the file (created when missing).
bool append(const QString& path, const QByteArray& content, FileError* error = nullptr);

// The whole file, or nothing with the reason.
std::optional<QByteArray> readWhole(const QString& path, FileError* error = nullptr);
// The file's lines, ended by CR LF, LF or CR alone; a last line without an end counts.
std::optional<QList<QByteArray>> readLines(const QString& path, FileError* error = nullptr);
QList<QByteArray> splitLines(const QByteArray& text);

// The number and description for the current errno-style failure of a file operation.
FileError errorFor(int sysErrno, const QString& path);

}  // namespace textfiles
