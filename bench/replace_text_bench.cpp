// ReplaceText over a 50 MB text with one million matches, against Python's bytes.replace on
// the same bytes (timed inside Python, the file read left out on both sides).
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "replace_text.h"
#include "support/bench_util.h"
#include "text_files.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // One million "needle" among filler, 50 MB in all.
    const QByteArray unit = QByteArray(46, 'x') + "needle";  // 52 bytes
    QByteArray text;
    text.reserve(50ll * 1024 * 1024);
    for (int i = 0; i < 1000000; ++i) text += unit;
    text += QByteArray(50ll * 1024 * 1024 - text.size(), 'y');
    QTemporaryDir tmp;
    const QString path = tmp.filePath("text.bin");
    textfiles::writeWhole(path, text, false);

    std::vector<double> ours, anchor;
    qsizetype outSize = 0;
    for (int i = 0; i < 7; ++i) {
        ours.push_back(bench::seconds([&] { outSize = ReplaceText(text, "needle", "pin").size(); }));
    }
    const QString script = QStringLiteral(
        "import sys,time\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "for i in range(7):\n"
        "  t=time.perf_counter(); r=d.replace(b'needle', b'pin'); print(time.perf_counter()-t)\n");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    py.waitForFinished(-1);
    for (const QByteArray& l : py.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty()) anchor.push_back(l.toDouble());
    if (outSize != text.size() - 3 * 1000000) std::fprintf(stderr, "wrong result size\n");
    bench::report("replace-text", bench::median(ours), bench::median(anchor));
    return 0;
}
