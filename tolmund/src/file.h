#pragma once

#include <text_files.h>

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

// The program's file: raw bytes and no buffering of its own. Each operation gives its
// failure to the operation that opened the file.
class CFile {
  public:
    enum OpenFlags : unsigned {
        modeRead = 0x1,
        modeWrite = 0x2,
        modeCreate = 0x4,  // create, or empty an existing file
    };

    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual Result<void> Open(const QString& path, unsigned flags);
    // Up to count bytes; 0 at the end of the file.
    virtual Result<qint64> Read(char* buffer, qint64 count);
    virtual Result<void> Write(const char* buffer, qint64 count);
    Result<void> Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Closes the file, and says when what was written did not all get there.
    virtual Result<void> Close();
    // Closes without reporting anything.
    virtual void Abort();

    bool IsOpen() const;
    const QString& GetFilePath() const { return m_strFilePath; }

  private:
    Failure failure(int sysErrno) const;

    std::unique_ptr<QFile> m_file;
    QString m_strFilePath;
};
