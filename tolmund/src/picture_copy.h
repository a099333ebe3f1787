#pragma once

#include <QString>

#include "result.h"

class CFile;

// How paths are split and compared: DOS style (drive letters, "\" and "/", names that ignore
// case) or POSIX style ("/" only, names that keep case).
struct PathStyle {
    bool dos = false;
    bool ignoreCase = false;
    static PathStyle Native();
    static PathStyle Dos() { return {true, true}; }
    static PathStyle Posix() { return {false, false}; }
};

// A path split into drive, directory (with its separators), file name and extension.
struct PathParts {
    QString drive, dir, fname, ext;
    QString directoryPart() const { return drive + dir; }
    QString filePart() const { return fname + ext; }
};
PathParts SplitPath(const QString& path, PathStyle style);

// The size of the pieces CopyBinaryFile moves.
constexpr qint64 kCopyPiece = 16384;

// Copies source to destination (created, or emptied if it exists); false on any failure, in
// which case the destination keeps what was written.
bool CopyBinaryFile(const QString& source, const QString& destination);
// The copying itself between two open files, in pieces of kCopyPiece bytes.
Result<void> CopyFileData(CFile& source, CFile& destination);
