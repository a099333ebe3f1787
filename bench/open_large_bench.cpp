// File Open of a 200 MB page through the Open Document dialog's local pane, from its OK button
// until the document window is shown and idle, against vim (no vimrc, no swap) in a pseudo
// terminal reading the same file, drawing its first screen and quitting. The memory line gives
// the peak of one open above the idle program, against the file's size.
#include <QFileInfo>

#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("large.htm"));
    bench::writeFile(path, bench::sampleHtml(bench::scaled(200ll * 1024 * 1024)));
    const int runs = bench::runs(5);

    std::vector<double> vim;
    qint64 vimPeak = 0;
    const bench::OpenRuns ours = bench::vantoOpenRuns("open-large", path, runs, [&] {
        const bench::ChildRun r = bench::timedVim("open-large", path, "<HTML><HEAD><TITLE>Large");
        vim.push_back(r.seconds);
        vimPeak = std::max(vimPeak, r.peakBytes);
    });
    bench::report("open-large", ours.times, vim);
    bench::reportMemory(
        "open-large", ours.peak, QFileInfo(path).size(),
        QStringLiteral("(vim in all=%1 MB)").arg(double(vimPeak) / 1048576, 0, 'f', 1));
    return 0;
}
