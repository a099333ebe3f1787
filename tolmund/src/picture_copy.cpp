/*
 * Splits paths by DOS or POSIX rules and copies files in pieces. CopyBinaryFile opens both files,
 * leaves the loop to CopyFileData and turns a CFileException into false.
 */
#include "picture_copy.h"

#include <QFileInfo>
#include <vector>

#include "file.h"

PathStyle PathStyle::Native() {
#ifdef Q_OS_WIN
    return Dos();
#else
    return Posix();
#endif
}

// In DOS style "C:\pics\cat.gif" gives drive "C:", dir "\pics\", fname "cat" and ext ".gif". With
// no separator cut is -1, so dir is empty and the rest is all file name.
PathParts SplitPath(const QString& path, PathStyle style) {
    PathParts parts;
    QString rest = path;
    if (style.dos && rest.size() >= 2 && rest[1] == QLatin1Char(':')) {
        parts.drive = rest.left(2);
        rest = rest.mid(2);
    }
    qsizetype cut = rest.lastIndexOf(QLatin1Char('/'));
    if (style.dos) cut = std::max(cut, rest.lastIndexOf(QLatin1Char('\\')));
    parts.dir = rest.left(cut + 1);
    const QString file = rest.mid(cut + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    parts.fname = dot < 0 ? file : file.left(dot);
    parts.ext = dot < 0 ? QString() : file.mid(dot);
    return parts;
}

// Writes just the bytes read, so 40000 bytes go as 16384, 16384 and 7232; the next read ends the
// loop.
void CopyFileData(CFile& source, CFile& destination) {
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const qint64 read = source.Read(buffer.data(), kCopyPiece);
        if (read <= 0) break;
        destination.Write(buffer.data(), read);
    }
}

namespace {
// Both names lead to one existing file.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // The existence checks matter because canonicalFilePath is empty for a missing file, and two
    // missing files would compare equal.
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool CopyBinaryFile(const QString& source, const QString& destination) {
    CFile in, out;
    try {
        // The source is opened first, so a failure here leaves the destination untouched.
        in.Open(source, CFile::modeRead);
        // Creating the destination would empty the source itself.
        if (SameFile(source, destination)) {
            in.Close();
            return true;
        }
        out.Open(destination, CFile::modeCreate | CFile::modeWrite);
        CopyFileData(in, out);
        in.Close();
        out.Close();
        return true;
    } catch (const CFileException&) {
        in.Abort();
        out.Abort();
        return false;
    }
}
