// File Open of a page of one 8 MB line (a minified page) in vanto, through the Open Document
// dialog, and in folvar, through its Open command, each until the window is shown and idle,
// against vim (no vimrc, no swap) in a pseudo terminal reading the file, drawing its first
// screen and quitting. A line for each program, then the worse of the two as the bench line.
#include <QFileInfo>
#include <QProcess>

#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("minified.htm"));
    bench::writeFile(path, bench::sampleOneLine(bench::scaled(8ll * 1024 * 1024)));
    const qint64 size = QFileInfo(path).size();
    const int runs = bench::runs(5);
    const QByteArray marker = "<HTML><HEAD><TITLE>Large";

    std::vector<double> vim;
    auto timeVim = [&] { vim.push_back(bench::timedVim("open-long-line", path, marker).seconds); };
    const bench::OpenRuns vanto = bench::vantoOpenRuns("open-long-line", path, runs, timeVim);

    // folvar in a process of its own for each open (the two programs are not linked together).
    std::vector<double> folvar;
    qint64 folvarPeak = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/folvar_open_large_bench"),
            {QStringLiteral("--child"), path, QStringLiteral("1")});
        const QList<QByteArray> fields = child.waitForFinished(-1) && child.exitCode() == 0
                                             ? child.readAllStandardOutput().simplified().split(' ')
                                             : QList<QByteArray>();
        if (fields.size() != 2)
            bench::fail("open-long-line", QStringLiteral("folvar's open failed"));
        folvar.push_back(fields[0].toDouble());
        folvarPeak = std::max(folvarPeak, fields[1].toLongLong());
        timeVim();
    }

    bench::report("open-long-line vanto", vanto.times, vim);
    bench::reportMemory("open-long-line vanto", vanto.peak, size);
    bench::report("open-long-line folvar", folvar, vim);
    bench::reportMemory("open-long-line folvar", folvarPeak, size);
    const bool vantoWorse = bench::median(vanto.times) >= bench::median(folvar);
    bench::report("open-long-line", vantoWorse ? vanto.times : folvar, vim);
    return 0;
}
