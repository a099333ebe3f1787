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

// Writes the whole content (plus one CR LF when asked) through a QSaveFile: the old file stays
// as it was unless everything was written and committed.
bool writeWhole(const QString& path, const QByteArray& content, bool appendCrLf,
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
