// Key to repaint in the real window on an X server of the bench's own: 100 characters typed,
// 50 arrow keys (Left, then Right) and 20 Page Downs, each timed from the key's press (XTest)
// to the first drawing on the screen after it (Damage), the next key once the drawing ended.
// Cases: a small page; a 200 MB document, the caret in the middle; a page of one 8 MB line, the
// caret at its end, colouring on; the same, colouring off. vanto, folvar and vim (in xterm, the
// anchor) take turns on the same files, each run in a fresh process. Each line gives p50, p95
// and max of a case and key kind, and ratio= its p95 over the same program's p95 of typing in
// the small page; the bench line carries the worst case's. A key that draws nothing (a Page
// Down at the end of the only line) is counted apart, and after three in a row the rest of that
// kind is left out. "--window FILE CARET on|off" is vanto's side (see support/key_window.h).
#include <QProcess>
#include <QThread>
#include <cmath>
#include <map>

#include "support/key_window.h"
#include "support/vanto_bench.h"
#include "xkeys/x_session.h"

namespace {

constexpr unsigned long kLeft = 0xff51, kRight = 0xff53, kPageDown = 0xff56, kEscape = 0xff1b,
                        kLetterA = 0x61, kLetterI = 0x69;

int vantoWindow(const bench::KeyWindowArgs& args) {
    bench::VantoApp vanto;
    bench::BenchPrompts prompts("type-latency");
    bench::chooseColouring(*vanto.w, args.colour);
    vanto.openThroughDialog(prompts, args.file);
    ChildForm* form = vanto.active();
    if (!form) bench::fail("type-latency", QStringLiteral("vanto did not open the page"));
    return bench::runKeyWindow(*form->textbox, *vanto.w, args.caret);
}

struct Case {
    const char* name;
    QString file;
    const char* caret;
    bool colour;
    qint64 middleLine;  // vim's line for the caret in the middle
};

struct Kind {
    const char* name;
};
const Kind kKinds[] = {{"typing"}, {"Left/Right"}, {"Page Down"}};

struct Samples {
    std::vector<double> keys[3];  // per kind, seconds
    int silent[3] = {0, 0, 0};
    qint64 peak = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = size_t(std::ceil(p * double(v.size())));
    return v[std::min(v.size() - 1, at > 0 ? at - 1 : 0)];
}

qint64 peakOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The keys of one run into the focused window. vim takes its characters in insert mode and the
// other keys in normal mode (where it reads the arrows as keys, not escape sequences).
void typeInto(bench::XSession& x, Samples& s, bool vim, bool atEnd) {
    // A character always draws; an arrow or Page Down may have nothing to move.
    constexpr int kTypingTimeout = 10000, kTimeout = 3000;
    if (vim) x.key(atEnd ? kLetterA : kLetterI);  // append after the last character, or insert
    for (int i = 0; i < 100; ++i) {
        const double t = x.keyToRepaint(kLetterA + unsigned(i % 26), false, kTypingTimeout);
        t < 0 ? ++s.silent[0] : (s.keys[0].push_back(t), 0);
    }
    if (vim) x.key(kEscape);
    auto series = [&](int kind, int count, auto keyFor) {
        int inRow = 0;
        for (int i = 0; i < count && inRow < 3; ++i) {
            const double t = x.keyToRepaint(keyFor(i), false, kTimeout);
            if (t < 0) {
                ++s.silent[kind], ++inRow;
            } else {
                s.keys[kind].push_back(t), inRow = 0;
            }
        }
    };
    series(1, 50, [](int i) { return i < 25 ? kLeft : kRight; });
    series(2, 20, [](int) { return kPageDown; });
}

// One run of vanto's or folvar's window on the case.
void runWindow(bench::XSession& x, const QString& program, const Case& c, Samples& s) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.start(program, {QStringLiteral("--window"), c.file, QString::fromLatin1(c.caret),
                          QLatin1String(c.colour ? "on" : "off")});
    QByteArray said;
    while (!said.contains("ready\n") && child.waitForReadyRead(600000))
        said += child.readAllStandardOutput();
    if (!said.contains("ready\n"))
        bench::fail("type-latency", program + QStringLiteral(" did not open ") + c.file);
    const unsigned long window = x.windowOf(child.processId(), 30000);
    if (!window) bench::fail("type-latency", QStringLiteral("no window of ") + program);
    x.focus(window);
    x.waitQuiet(300, 30000);
    typeInto(x, s, false, false);
    s.peak = std::max(s.peak, peakOf(child.processId()));
    child.closeWriteChannel();
    if (!child.waitForFinished(60000)) child.kill();
}

// One run of vim in xterm on the case.
void runVim(bench::XSession& x, const QString& dir, const Case& c, Samples& s) {
    const QString pidFile = dir + QStringLiteral("/vim.pid"), readyFile = dir + "/vim.ready";
    QFile::remove(pidFile);
    QFile::remove(readyFile);
    QStringList vim{QStringLiteral("vim"), "-u", "NONE", "-i", "NONE", "-n"};
    if (c.colour)
        vim << "--cmd"
            << "filetype on"
            << "--cmd"
            << "syntax on";
    if (QLatin1String(c.caret) == QLatin1String("end"))
        vim << "-c"
            << "normal! G$";
    else if (QLatin1String(c.caret) == QLatin1String("middle"))
        vim << QStringLiteral("+%1").arg(c.middleLine);
    vim << "-c" << QStringLiteral("call writefile(['ready'], '%1')").arg(readyFile) << c.file;
    QProcess term;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    term.setProcessEnvironment(env);
    term.start(QStringLiteral("xterm"),
               QStringList{"-geometry", "120x40", "-fa", "DejaVu Sans Mono", "-fs", "10", "-e",
                           "sh", "-c", "echo $$ > \"$0\"; exec \"$@\"", pidFile} +
                   vim);
    for (int i = 0; i < 6000 && !QFile::exists(readyFile); ++i) QThread::msleep(10);
    const qint64 vimPid = bench::readFile(pidFile).trimmed().toLongLong();
    const unsigned long window = x.windowOf(term.processId(), 30000);
    if (!QFile::exists(readyFile) || !window || vimPid <= 0)
        bench::fail("type-latency", QStringLiteral("vim did not start in xterm"));
    x.focus(window);
    x.waitQuiet(300, 60000);
    typeInto(x, s, true, QLatin1String(c.caret) == QLatin1String("end"));
    s.peak = std::max(s.peak, peakOf(vimPid));
    term.terminate();
    if (!term.waitForFinished(30000)) term.kill();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (bench::KeyWindowArgs args; bench::keyWindowArgs(QApplication::arguments(), args)) {
        QApplication::setCursorFlashTime(0);
        return vantoWindow(args);
    }
    QTemporaryDir tmp;
    const QString small = tmp.filePath("small.htm"), large = tmp.filePath("large.htm"),
                  line = tmp.filePath("minified.htm");
    const QByteArray largeText = bench::sampleHtml(bench::scaled(200ll * 1024 * 1024));
    bench::writeFile(small, bench::sampleHtml(64 * 1024));
    bench::writeFile(large, largeText);
    const qint64 middleLine = largeText.left(largeText.size() / 2).count('\n') + 1;
    bench::writeFile(line, bench::sampleOneLine(bench::scaled(8ll * 1024 * 1024)));
    const std::vector<Case> cases = {
        {"small page", small, "start", true, 0},
        {"200 MB document, caret in the middle", large, "middle", true, middleLine},
        {"one 8 MB line, caret at the end, colouring on", line, "end", true, 0},
        {"one 8 MB line, caret at the end, colouring off", line, "end", false, 0},
    };
    const QString self = QCoreApplication::applicationFilePath();
    const QString folvar = QCoreApplication::applicationDirPath() + "/type_latency_folvar";
    const char* programs[] = {"vanto", "folvar", "vim"};
    std::map<std::pair<int, size_t>, Samples> samples;  // (program, case)
    bench::XSession x("type-latency");
    for (int run = 0; run < bench::runs(3); ++run)
        for (size_t c = 0; c < cases.size(); ++c) {
            runWindow(x, self, cases[c], samples[{0, c}]);
            runWindow(x, folvar, cases[c], samples[{1, c}]);
            runVim(x, tmp.path(), cases[c], samples[{2, c}]);
        }

    const double ms = 1000;
    double worst = 0, worstP95 = 0, worstBase = 0;
    for (int p = 0; p < 2; ++p) {
        const double base = percentile(samples[{p, 0}].keys[0], 0.95);
        for (size_t c = 0; c < cases.size(); ++c) {
            const Samples& s = samples[{p, c}];
            const Samples& v = samples[{2, c}];
            for (int k = 0; k < 3; ++k) {
                const double p95 = percentile(s.keys[k], 0.95);
                const double ratio = base > 0 ? p95 / base : 0;
                std::printf(
                    "bench type-latency %s, %s, %s: p50=%.1f p95=%.1f max=%.1f ms ratio=%.2f",
                    programs[p], cases[c].name, kKinds[k].name, percentile(s.keys[k], 0.5) * ms,
                    p95 * ms, percentile(s.keys[k], 1.0) * ms, ratio);
                if (v.keys[k].empty())
                    std::printf(" (vim drew nothing)");
                else
                    std::printf(" (vim p50=%.1f p95=%.1f max=%.1f ms)",
                                percentile(v.keys[k], 0.5) * ms, percentile(v.keys[k], 0.95) * ms,
                                percentile(v.keys[k], 1.0) * ms);
                if (s.silent[k] || v.silent[k])
                    std::printf(" keys that drew nothing: %d (vim %d)", s.silent[k], v.silent[k]);
                std::printf("\n");
                if (ratio > worst) worst = ratio, worstP95 = p95, worstBase = base;
            }
            std::printf("bench type-latency %s, %s memory: peak=%.1f MB (vim %.1f MB)\n",
                        programs[p], cases[c].name, double(s.peak) / 1048576,
                        double(v.peak) / 1048576);
        }
    }
    std::printf(
        "bench type-latency: ours=%.6f anchor=%.6f ratio=%.3f (worst p95 over the small "
        "page's typing p95; bar 10)\n",
        worstP95, worstBase, worst);
    return 0;
}
