#pragma once

#include <text_files.h>

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

// A failed file operation; thrown by CFile.
class CFileException {
  public:
    CFileException(Failure error, QString path)
        : m_error(std::move(error)), m_strFileName(std::move(path)) {}
    const Failure& error() const { return m_error; }
    const QString& fileName() const { return m_strFileName; }

  private:
    Failure m_error;
    QString m_strFileName;
};

// The program's file: raw bytes and no buffering of its own. Every failure throws a
// CFileException, which the operation that opened the file catches.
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

    virtual void Open(const QString& path, unsigned flags);
    // Up to count bytes; 0 at the end of the file.
    virtual qint64 Read(char* buffer, qint64 count);
    virtual void Write(const char* buffer, qint64 count);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // Closes the file; a failure to do so throws.
    virtual void Close();
    // Closes without reporting anything.
    virtual void Abort();

    bool IsOpen() const;
    const QString& GetFilePath() const { return m_strFilePath; }

  private:
    [[noreturn]] void Throw(int sysErrno) const;

    std::unique_ptr<QFile> m_file;
    QString m_strFilePath;
};
