// Writes the listing fuzzer's seeds from the parser tests' rows: one file per row and one
// listing of all rows, each line ended by CR LF as servers send them.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "support/listing_rows.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: listing_seeds FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) return 1;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    QByteArray all;
    int n = 0;
    for (const ListingRow& r : kListingRows) {
        const QByteArray line = QByteArray(r.line) + "\r\n";
        all += line;
        if (!write(QStringLiteral("row-%1").arg(++n, 2, 10, QLatin1Char('0')), line)) return 1;
    }
    return write(QStringLiteral("all-rows"), all) ? 0 : 1;
}
