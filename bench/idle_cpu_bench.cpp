// An idle document window: for 10 s after each open (a small page, a 200 MB document and a page
// of one 8 MB line with colouring on in vanto, a small page in folvar), the process's CPU seconds
// over wall seconds. The open itself (through File Open, until the window is idle) is not timed.
// A line for each case; the bench line's ratio is the worst share, which should stay below 0.01.
#include <QProcess>

#include "support/idle_cpu.h"
#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const double wall = 10.0 * std::min(1.0, bench::scale());
    struct Case {
        const char* name;
        QByteArray text;
    };
    const Case cases[] = {
        {"small page", bench::sampleHtml(4 * 1024)},
        {"200 MB document", bench::sampleHtml(bench::scaled(200ll * 1024 * 1024))},
        {"one 8 MB line, colouring on", bench::sampleOneLine(bench::scaled(8ll * 1024 * 1024))},
    };
    double worst = 0;
    auto line = [&](const QString& what, double share) {
        std::printf("bench idle-cpu %s: cpu/wall=%.4f over %.0f s\n", qPrintable(what), share,
                    wall);
        std::fflush(stdout);
        worst = std::max(worst, share);
    };
    {
        bench::VantoApp vanto;
        bench::BenchPrompts prompts("idle-cpu");
        int i = 0;
        for (const Case& c : cases) {
            ChildForm* form = vanto.openWritten(prompts, "idle-cpu",
                                                QStringLiteral("idle%1.htm").arg(i++), c.text);
            if (form->textbox->byteLength() != c.text.size())
                bench::fail("idle-cpu", QStringLiteral("the document did not open whole"));
            bench::settle();
            line(QStringLiteral("vanto, ") + c.name, bench::idleCpuShare(wall));
            vanto.closeAll();
        }
    }
    // folvar in a process of its own (the two programs are not linked together).
    const QString small = tmp.filePath(QStringLiteral("small.htm"));
    bench::writeFile(small, cases[0].text);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/folvar_open_large_bench"),
                {QStringLiteral("--idle"), small, QString::number(wall)});
    bool ok = false;
    const double share = child.waitForFinished(-1) && child.exitCode() == 0
                             ? child.readAllStandardOutput().trimmed().toDouble(&ok)
                             : 0;
    if (!ok) bench::fail("idle-cpu", QStringLiteral("folvar's idle run failed"));
    line(QStringLiteral("folvar, small page"), share);
    std::printf("bench idle-cpu: ours=%.4f anchor=0.0100 ratio=%.3f (worst cpu/wall; bar 0.01)\n",
                worst, worst);
    return 0;
}
