// File Open of a 200 MB page into a folvar document window, from the command until the window
// is shown and idle, against vim (no vimrc, no swap) in a pseudo terminal reading the same file,
// drawing its first screen and quitting; with the peak memory of one open above the idle
// program. "--child FILE RUNS" only opens FILE and prints the times, then the peak in bytes
// (the one-line open measures folvar so). "--idle FILE SECONDS" opens FILE and prints the
// process's CPU seconds over wall seconds while the window then stays idle.
#include <QFileInfo>

#include "support/folvar_document_bench.h"
#include "support/idle_cpu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child")) {
        const bench::FolvarOpenRuns r =
            bench::folvarOpenRuns("folvar-open", args[2], args[3].toInt());
        for (double t : r.times) std::printf("%.6f ", t);
        std::printf("%lld\n", static_cast<long long>(r.peak));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("--idle")) {
        bench::FolvarApp folvar;
        bench::BenchPrompts answers("idle-cpu", args[2]);
        folvar.open();
        if (folvar.window->openDocumentCount() != 1)
            bench::fail("idle-cpu", QStringLiteral("folvar did not open the page"));
        std::printf("%.6f\n", bench::idleCpuShare(args[3].toDouble()));
        return 0;
    }
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("large.htm"));
    bench::writeFile(path, bench::sampleHtml(bench::scaled(200ll * 1024 * 1024)));
    std::vector<double> vim;
    qint64 vimPeak = 0;
    const bench::FolvarOpenRuns ours =
        bench::folvarOpenRuns("folvar-open-large", path, bench::runs(5), [&] {
            const bench::ChildRun r =
                bench::timedVim("folvar-open-large", path, "<HTML><HEAD><TITLE>Large");
            vim.push_back(r.seconds);
            vimPeak = std::max(vimPeak, r.peakBytes);
        });
    bench::report("folvar-open-large", ours.times, vim);
    bench::reportMemory(
        "folvar-open-large", ours.peak, QFileInfo(path).size(),
        QStringLiteral("(vim in all=%1 MB)").arg(double(vimPeak) / 1048576, 0, 'f', 1));
    return 0;
}
