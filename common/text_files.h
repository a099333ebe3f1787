#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "result.h"

// Reading and writing the programs' text files. Contents are bytes; nothing is converted. A
// failure carries the classic error number and its description, as the programs report it.
namespace textfiles {

inline const QByteArray crlf = QByteArrayLiteral("\r\n");

// A file written under a temporary name that takes the target's place only when everything
// was written; until then, and after any failure, the old file stays as it was. It does not
// force the data to the disk: that would make every save of a large page several times slower
// than copying it.
//
// The target is the file a symbolic link names. A file the user could not write directly is
// refused, even where the directory would let a rename replace it. Where a rename would change
// what the user meant (a file with several hard links, one whose owner cannot be kept, or one
// in a directory the user may not write), the completed temporary file is copied into the
// target in place; a FIFO or a device is written directly.
class ReplacingFile {
  public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    Result<void> open();
    Result<void> write(const char* data, qint64 size);
    Result<void> write(QByteArrayView data) { return write(data.data(), data.size()); }
    // Appends the rest of the open file descriptor fd (read from its current offset).
    Result<void> copyFrom(int fd);
    // Puts the written file in the target's place; on failure the target stays untouched.
    Result<void> commit();
    // Drops what was written.
    void cancel();
    const QString& target() const { return m_target; }

    // Temporary files of saves are named so: ".NAME" + this + 8 hex digits + ".tmp".
    static const char* const tempMarker;
    // Leftover temporary files of the suite in dir older than this are removed by the next save
    // into dir (a younger one may belong to a save still running).
    static constexpr int staleTempSeconds = 3600;
    // Before a file is written in place its old text is copied to NAME + this + 8 hex digits,
    // beside it or, where its folder cannot be written, in backupFolder().
    static const char* const backupMarker;

  private:
    enum class Way { Replace, InPlace, Direct };
    Result<void> openTemp(const QString& dir);
    Result<void> copyInPlace();
    Result<int> takeBackup(int target, qint64 size);
    int takeBackupIn(const QByteArray& place, const QByteArray& records, int target, qint64 size,
                     int* failed);
    void dropBackup();
    QByteArray keepOldFile() const;

    QString m_target;
    QString m_temp;
    int m_fd = -1;
    Way m_way = Way::Replace;
    bool m_done = false;
    qint64 m_oldSize = -1;  // the target's size when opened; -1: there was none
    bool m_dirWritable = true;
    QByteArray m_backup, m_record;  // of the write in place under way
    int m_recordFd = -1;            // locked while the write runs
};

// In-place writes keep a record of their backup in this folder (and the backup itself where the
// target's folder cannot be written), so that the next start of a program killed during one can
// put the old text back. By default the program's own data folder.
void setBackupFolder(const QString& dir);
QString backupFolder();

// A write in place that did not finish: target may hold part of its new text; backup holds
// the old text whole.
struct InterruptedWrite {
    QString target;
    QString backup;
    QString record;
};
// Those left in backupFolder() by a program that died during the write (a write still running
// holds its record and is left out). Records of writes that never touched their target go.
QList<InterruptedWrite> interruptedWrites();
// Writes the backup over the target in place, then drops backup and record; on failure both
// stay.
Result<void> restoreInterrupted(const InterruptedWrite& w);
void discardInterrupted(const InterruptedWrite& w);

// Writes to a ReplacingFile on a thread of its own: whoever produces the bytes (a transfer
// decrypting them, say) goes on while the kernel copies the last ones into the file. At most a
// few megabytes wait at a time.
class WriteBehind {
  public:
    explicit WriteBehind(ReplacingFile& file);
    // Abandons what is left.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Takes a copy of the bytes. False once a write has failed (error() says why).
    bool write(const char* data, qint64 size);
    // Waits until everything taken is in the file; false, with error(), when a write failed.
    bool finish();
    // Drops what is not written yet and waits for the write under way.
    void abandon();
    Failure error() const;

  private:
    struct State;
    std::unique_ptr<State> m;
};

// Writes the whole content (plus one CR LF when asked) through a ReplacingFile: the old file
// stays as it was unless everything was written.
Result<void> writeWhole(const QString& path, QByteArrayView content, bool appendCrLf);
// Writes each line followed by CR LF.
Result<void> writeLines(const QString& path, const QList<QByteArray>& lines);
// Appends content to the file (created when missing), all of it or, on failure, nothing: the
// file is cut back to its old length.
Result<void> append(const QString& path, const QByteArray& content);

// The whole file, or why it could not be read.
Result<QByteArray> readWhole(const QString& path);
// The file's lines, ended by CR LF, LF or CR alone; a last line without an end counts.
Result<QList<QByteArray>> readLines(const QString& path);

// A switch kept as the line "KEY=True" or "KEY=False" in a file of such lines (the other lines
// stay as they are). fallback when the file or the line is missing.
bool readChoice(const QString& path, QByteArrayView key, bool fallback);
bool writeChoice(const QString& path, QByteArrayView key, bool on);
QList<QByteArray> splitLines(const QByteArray& text);
// The same lines, each handed to line(QByteArrayView) in order without a copy.
template <typename F>
void forEachLine(QByteArrayView text, F&& line) {
    const char* d = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == '\r' || d[i] == '\n') {
            line(text.sliced(start, i - start));
            if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) line(text.sliced(start));
}

// The number and description for the current errno-style failure of a file operation.
Failure errorFor(int sysErrno, const QString& path);

}  // namespace textfiles
