// File Open of a 10 MB page with HTML colouring on (below its cut-off), through the Open
// Document dialog until the coloured window is shown and idle, against vim with filetype
// detection and syntax colouring on, reading the same file and drawing its first screen.
#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("coloured.htm"));
    bench::writeFile(path, bench::sampleHtml(bench::scaled(10ll * 1024 * 1024)));
    std::vector<double> vim;
    const bench::OpenRuns ours = bench::vantoOpenRuns("open-coloured", path, bench::runs(5), [&] {
        vim.push_back(bench::timedVim("open-coloured", path, "Large", 40, 120,
                                      {QStringLiteral("--cmd"), QStringLiteral("filetype on"),
                                       QStringLiteral("--cmd"), QStringLiteral("syntax on")})
                          .seconds);
    });
    bench::report("open-coloured", ours.times, vim);
    return 0;
}
