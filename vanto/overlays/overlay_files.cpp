#include "overlay_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "clock.h"

namespace overlayfiles {

namespace {

// Interleaves the lists as a0, b0, a1, b1. b must be at least as long as a, and an entry must not
// contain a line break, because the readers pair lines by position alone.
QList<QByteArray> pairsToLines(const QList<QByteArray>& a, const QList<QByteArray>& b) {
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < a.size(); ++i) lines << a[i] << b[i];
    return lines;
}

const Failure kBadName{52, QStringLiteral("Bad file name or number")};

Result<void> writeLineFile(const QString& path, const QList<QByteArray>& lines) {
    return textfiles::writeLines(path, lines);
}

// Draws names from make() until one is free in overlay\; after many collisions every number is
// tried in turn, so a crowded directory ends with a free name or none, never a loop.
QByteArray drawFreeName(const WorkingDir& dir, const QByteArray& prefix, const QByteArray& suffix) {
    auto taken = [&](const QByteArray& name) { return QFileInfo::exists(overlayPath(dir, name)); };
    for (int attempt = 0; attempt < 200; ++attempt) {
        QByteArray name = prefix + QByteArray::number(chance::below(10000)) + suffix;
        if (!taken(name)) return name;
    }
    // Numbers 0 to 9999 are tested in order, so an empty result means that every name with this
    // prefix and suffix was found taken.
    for (int n = 0; n < 10000; ++n) {
        QByteArray name = prefix + QByteArray::number(n) + suffix;
        if (!taken(name)) return name;
    }
    return {};
}

}  // namespace

QString overlayDir(const WorkingDir& dir) { return dir.path(QStringLiteral("overlay\\")); }

bool isPlainName(const QByteArray& name) {
    if (name.isEmpty() || name == "." || name == "..") return false;
    return !name.contains('/') && !name.contains('\\') && !name.contains('\0');
}

// Needs no separator, since overlayDir ends with one. The name is not checked here.
QString overlayPath(const WorkingDir& dir, const QByteArray& name) {
    return overlayDir(dir) + QString::fromLocal8Bit(name);
}

QString variablesFile(const WorkingDir& dir) {
    return dir.path(QStringLiteral("overlay\\00000000.var"));
}

QByteArray newOverlayId(const WorkingDir& dir) {
    // At 14:05:09 a draw of 37 gives "050937"; the number is not padded, so IDs differ in length.
    const QByteArray mmss = chance::now().toString(QStringLiteral("mmss")).toLatin1();
    return drawFreeName(dir, mmss, {});
}

QByteArray newGroupFileName(const WorkingDir& dir) {
    // Capital "MM" is the month in Qt's format, lower-case "mm" the minutes. In March a draw of 37
    // gives "0337GR"; the letters keep group files apart from the all-digit overlay IDs.
    const QByteArray mm = chance::now().toString(QStringLiteral("MM")).toLatin1();
    return drawFreeName(dir, mm, "GR");
}

Result<QByteArray> createGroupFile(const WorkingDir& dir) {
    QByteArray name = newGroupFileName(dir);
    if (name.isEmpty()) return Failure{58, QStringLiteral("File already exists")};
    if (auto created = writeFile(overlayPath(dir, name), {}, false); !created)
        return created.failure();
    return name;
}

Result<void> writeOverlay(const WorkingDir& dir, const QByteArray& id, const QByteArray& text) {
    if (!isPlainName(id)) return kBadName;
    return writeFile(overlayPath(dir, id), text, true);
}

namespace {
// text with every line end (CR LF, a lone CR or a lone LF) made CR LF: its lines joined again.
// An overlay is megabytes of short lines, so text already in that form is kept without a copy
// and no line is made a string of its own.
QByteArray withCrLfLineEnds(QByteArray text) {
    const char* const d = text.constData();
    const qsizetype n = text.size();
    const auto next = [&](char c, qsizetype from) {
        const void* p = from < n ? std::memchr(d + from, c, size_t(n - from)) : nullptr;
        return p ? static_cast<const char*>(p) - d : n;
    };
    QByteArray out;
    qsizetype copied = 0;  // text before it is in out (once out is in use)
    qsizetype cr = next('\r', 0), lf = next('\n', 0);
    while (cr < n || lf < n) {
        if (cr < lf && cr + 1 == lf) {  // CR LF stays
            cr = next('\r', lf + 1);
            lf = next('\n', lf + 1);
            continue;
        }
        const qsizetype at = std::min(cr, lf);
        if (out.isNull()) out.reserve(n + n / 16 + 2);
        out.append(d + copied, at - copied);
        out.append(textfiles::crlf);
        copied = at + 1;
        if (at == cr)
            cr = next('\r', at + 1);
        else
            lf = next('\n', at + 1);
    }
    if (out.isNull()) return text;
    out.append(d + copied, n - copied);
    return out;
}
}  // namespace

Result<QByteArray> loadOverlayText(const WorkingDir& dir, const QByteArray& id) {
    if (!isPlainName(id)) return kBadName;
    auto data = readFile(overlayPath(dir, id));
    if (!data) return data.failure();
    QByteArray text = withCrLfLineEnds(std::move(data).value());
    // The lines each ended by CR LF, less a final LF, CR, LF, CR (each only if present): a text
    // whose last line has no end loses nothing.
    for (char c : {'\n', '\r', '\n', '\r'})
        if (text.endsWith(c)) text.chop(1);
    return text;
}

Result<QList<OverlayEntry>> readGroupFile(const WorkingDir& dir, const QByteArray& file) {
    if (!isPlainName(file)) return kBadName;
    auto lines = readFileLines(overlayPath(dir, file));
    if (!lines) return lines.failure();
    QList<OverlayEntry> entries;
    // A title without its ID line (a cut-off file) is dropped.
    for (qsizetype i = 0; i + 1 < lines->size(); i += 2)
        entries.append({lines->at(i), lines->at(i + 1)});
    return entries;
}

Result<void> writeGroupFile(const WorkingDir& dir, const QByteArray& file,
                            const QList<OverlayEntry>& entries) {
    if (!isPlainName(file)) return kBadName;
    QList<QByteArray> titles, ids;
    for (const auto& e : entries) {
        titles << e.title;
        ids << e.id;
    }
    return writeLineFile(overlayPath(dir, file), pairsToLines(titles, ids));
}

QList<GroupEntry> readGroups(const WorkingDir& dir) {
    QList<GroupEntry> groups;
    auto lines = textfiles::readLines(dir.path(QStringLiteral("groups.zvn")));
    // The caller cannot tell an unreadable file from an empty one, as no error is passed on.
    if (!lines) return groups;
    for (qsizetype i = 0; i + 1 < lines->size(); i += 2)
        groups.append({lines->at(i), lines->at(i + 1)});
    return groups;
}

Result<void> writeGroups(const WorkingDir& dir, const QList<GroupEntry>& groups) {
    QList<QByteArray> names, files;
    for (const auto& g : groups) {
        names << g.name;
        files << g.file;
    }
    return writeLineFile(dir.path(QStringLiteral("groups.zvn")), pairsToLines(names, files));
}

QByteArray readPopupGroup(const WorkingDir& dir) {
    auto lines = textfiles::readLines(dir.path(QStringLiteral("popupgrp.zvn")));
    if (!lines || lines->isEmpty()) return {};
    return lines->first();
}

Result<void> writePopupGroup(const WorkingDir& dir, const QByteArray& groupFile) {
    return writeLineFile(dir.path(QStringLiteral("popupgrp.zvn")), {groupFile});
}

const QList<QByteArray>& defaultVariablesLines() {
    // Built once, on the first call, so the returned reference stays valid. LoadGlobalVariables
    // skips the ";" lines, even ";variablename=value", so only the last three define variables.
    static const QList<QByteArray> lines = {
        ";Vantrel Global Variables File V1.0",
        ";Lines starting with ; are ignored by the ",
        ";system.",
        ";",
        ";Variables are defined as follows:",
        ";",
        ";variablename=value",
        ";",
        ";Variable names are case insensitive and",
        ";they CANNOT contain spaces.",
        ";",
        ";To place a variable into an overlay, use ",
        ";this directive:",
        ";",
        ";$G$[*variablename*]",
        ";",
        ";Sample variable declarations follow. Delete",
        ";or change them as you wish. Vantrel ",
        ";only reads global vars on startup.",
        ";",
        ";Therefore, you must restart after changing",
        ";them. This descriptive text can be deleted ",
        ";once you are familiar with how to ",
        ";define global variables.",
        ";",
        "name=Pat Ordway",
        "phone=555-1221",
        "company=Music Makers Inc.",
    };
    return lines;
}

Result<void> writeDefaultVariables(const WorkingDir& dir) {
    return writeLineFile(variablesFile(dir), defaultVariablesLines());
}

Result<QByteArray> readFile(const QString& path) { return textfiles::readWhole(path); }

Result<QList<QByteArray>> readFileLines(const QString& path) { return textfiles::readLines(path); }

Result<void> writeFile(const QString& path, QByteArrayView content, bool appendCrLf) {
    return textfiles::writeWhole(path, content, appendCrLf);
}

bool overlayExists(const WorkingDir& dir, const QByteArray& name) {
    // isFile refuses directories, while drawFreeName counts them as taken names too.
    return isPlainName(name) && QFileInfo(overlayPath(dir, name)).isFile();
}

}  // namespace overlayfiles
