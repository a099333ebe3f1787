// File Open of a 20 MB page saved with its embedded overlay (200,000 markup elements) through
// the Open Document dialog until the window is idle: reading the file, turning every result
// back into its directive, writing the transfer file and loading it, against Python reading the
// file, removing the same elements with one pass of re.sub and writing the result. A second line
// times 100,000 and 200,000 elements at the same density: the open must grow about linearly.
#include <malloc.h>

#include <QFile>
#include <cstdlib>

#include "embedded_overlay.h"
#include "global_variables.h"
#include "support/quiet_overlay_host.h"
#include "support/vanto_bench.h"

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& detail = {}) {
    std::fprintf(stderr, "embedded-collapse: %s %s\n", what, detail.constData());
    std::exit(1);
}

constexpr int kNames = 64;
// Per cycle: 19 directives, one of them a variable whose value holds a $T$ of its own (a
// result inside a result), so 20 elements.
constexpr int kElementsPerCycle = 20;

QByteArray document(int cycles, qsizetype fillerPerDirective) {
    const QByteArray filler =
        "<p class=\"body\">Some <b>bold</b> text and <a href=\"page.htm\">a link</a> here.</p>\r\n"
        "<td align=\"left\">cell</td><td>another cell of the table</td>\r\n";
    static const char* const kinds[] = {"G", "G", "G", "G", "G", "G", "N", "T", "T", "T",
                                        "D", "D", "D", "I", "I", "H", "H", "Z", "Z"};
    QByteArray out = "<HTML><HEAD><TITLE>Saved</TITLE></HEAD><BODY><VANTO EMBEDDED>\r\n";
    out.reserve(qsizetype(cycles) * 19 * (fillerPerDirective + 16));
    qsizetype fill = 0;
    int i = 0;
    for (int c = 0; c < cycles; ++c) {
        for (const char* k : kinds) {
            for (qsizetype left = fillerPerDirective; left > 0;) {
                const qsizetype take = qMin(left, filler.size() - fill);
                out.append(filler.constData() + fill, take);
                fill = (fill + take) % filler.size();
                left -= take;
            }
            switch (*k) {
                case 'G':
                    out += "$G$[*name" + QByteArray::number(i % kNames) + "*]";
                    break;
                case 'N':
                    out += "$G$[*nested*]";
                    break;
                case 'Z':
                    out += "$Z$[*" + QByteArray::number(i % 31) + "*]";
                    break;
                default:
                    out += '$' + QByteArray(k) + '$';
            }
            ++i;
        }
    }
    out += "</BODY></HTML>";
    return out;
}

// Saves doc as the program does, to path; its size.
qsizetype save(const WorkingDir& dir, const QByteArray& doc, const QString& path) {
    bench::QuietHost host("embedded-collapse");
    GlobalVariables vars;
    for (int i = 0; i < kNames; ++i)
        vars.SetGlobalVariable("NAME" + QByteArray::number(i), "Pat " + QByteArray::number(i));
    vars.SetGlobalVariable("NESTED", "<b>$T$</b>");
    OverlayContext ctx{host, vars, dir};
    if (!ExpandEmbeddedOverlay(ctx, doc, path)) fail("could not save the page");
    return QFile(path).size();
}

// A saved page of the given number of elements and about the given size.
QByteArray savedPage(const WorkingDir& dir, int elements, qsizetype size, const QString& path) {
    const int cycles = elements / kElementsPerCycle;
    // Measure what a cycle costs without page text, then spread the rest as page text.
    const qsizetype bare = save(dir, document(100, 0), path) / 100;
    const qsizetype filler = qMax<qsizetype>(0, (size / cycles - bare) / 19);
    const QByteArray doc = document(cycles, filler);
    save(dir, doc, path);
    return doc;
}

// File Open of the page through the Open Document dialog until the window is idle.
double openOnce(bench::VantoApp& v, bench::BenchPrompts& prompts, const QString& path,
                const QByteArray& doc) {
    const double t = v.openThroughDialog(prompts, path);
    // The saved expansion ends in CR LF and the transfer file adds another.
    ChildForm* form = v.active();
    if (!form || form->textbox->bytesView() != doc + "\r\n\r\n")
        fail("the open did not give the document back");
    v.closeAll();
    return t;
}

const char* const kPython = R"PY(
import re, sys, time
t0 = time.perf_counter()
data = open(sys.argv[1], 'rb').read()
pattern = re.compile(rb'<VANTO LENGTH="[0-9]+" TYPE="[^"]*"></VANTO>')
out, n = pattern.subn(b'', data)
open(sys.argv[2], 'wb').write(out)
t1 = time.perf_counter()
print(t1 - t0, n)
)PY";

double anchorOnce(const QString& file, int elements, const QString& out) {
    const bench::PythonTiming t = bench::timedPython("embedded-collapse", kPython, file, {out});
    if (t.count.toInt() != elements) fail("wrong number of elements removed by python:", t.count);
    return t.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // glibc moves its mmap threshold up to the largest block freed so far, so a 10 MB page would
    // reuse warm memory while a 20 MB one faults fresh pages in at every open. A fixed threshold
    // gives both sizes fresh memory, as the one open of a page in the program does.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication app(argc, argv);
    bench::VantoApp v;
    bench::BenchPrompts prompts("embedded-collapse");
    const WorkingDir& dir = v.dir;
    const int elements = int(bench::scaled(200000));
    const QString page = v.tmp.filePath(QStringLiteral("page.htm"));
    const QString stripped = v.tmp.filePath(QStringLiteral("stripped.htm"));
    const QByteArray doc = savedPage(dir, elements, bench::scaled(qsizetype(20) << 20), page);

    std::vector<double> ours, anchor;
    for (int run = 0; run < bench::runs(7); ++run) {
        ours.push_back(openOnce(v, prompts, page, doc));
        anchor.push_back(anchorOnce(page, elements, stripped));
    }
    bench::report("embedded-collapse", ours, anchor);

    const QString halfPage = v.tmp.filePath(QStringLiteral("half.htm"));
    const QByteArray halfDoc =
        savedPage(dir, elements / 2, bench::scaled(qsizetype(10) << 20), halfPage);
    std::vector<double> small, large;
    for (int run = 0; run < bench::runs(7); ++run) {
        small.push_back(openOnce(v, prompts, halfPage, halfDoc));
        large.push_back(openOnce(v, prompts, page, doc));
    }
    const double s = bench::median(small), l = bench::median(large);
    bench::reportDoubling("embedded-collapse", "elements", elements / 2, s, elements, l);
    std::fprintf(stderr, "embedded-collapse: page of %lld bytes\n", (long long)QFile(page).size());
    return 0;
}
