// Find without regard to case through a 50 MB page whose needle comes only at the end, against
// Python's case-blind regular expression search on the same bytes (timed inside Python).
#include <QCoreApplication>
#include <QTemporaryDir>

#include "case_fold.h"
#include "support/bench_util.h"
#include "text_files.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray line =
        "<p>The quick brown fox jumps over the lazy dog, caf\xc3\xa9 and Stra\xc3\x9f"
        "e.</p>\r\n";
    QByteArray text;
    text.reserve(50ll * 1024 * 1024 + line.size());
    while (text.size() < 50ll * 1024 * 1024) text += line;
    text += "<TABLE>";
    QTemporaryDir tmp;
    const QString path = tmp.filePath("text.bin");
    textfiles::writeWhole(path, text, false);

    std::vector<double> ours;
    qint64 at = -1;
    for (int i = 0; i < 7; ++i)
        ours.push_back(bench::seconds([&] { at = casefold::findFolded(text, "<table>", 0); }));
    // Python's best of seven against our median: the comparison favours the anchor.
    const bench::PythonTiming anchor = bench::timedPython(
        "find-nocase",
        "import re,sys,time\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "p=re.compile(rb'<table>', re.I)\n"
        "best=1e9\n"
        "for i in range(7):\n"
        "  t=time.perf_counter(); m=p.search(d); best=min(best,time.perf_counter()-t)\n"
        "print(best, m.start())\n",
        path);
    if (at != text.size() - 7 || anchor.count.toLongLong() != at)
        std::fprintf(stderr, "wrong match\n");
    bench::report("find-nocase", bench::median(ours), anchor.seconds);
    return 0;
}
