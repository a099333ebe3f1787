// A 2 MB overlay of 40,000 directives of mixed kinds applied to the active document as the
// Overlays menu applies it (ApplyOverlay: reading the overlay file, the expansion, the result in
// place of the selection), until the window is idle, against one pass of Python's re.sub
// replacing the same directives by a fixed string per kind, timed inside Python on the same bytes.
// A second line times 20,000 and 40,000 directives at the same density: the expansion must
// grow about linearly.
#include <QAction>
#include <cstdlib>

#include "apply_overlay.h"
#include "global_variables.h"
#include "overlay_files.h"
#include "support/vanto_bench.h"

namespace {

constexpr int kNames = 64;

// directives directives spread over about directives * 50 bytes of page text: per 40 of them
// 10 $G$, 5 each of $E$, $I$, $D$, $H$, $T$ and $Z$; every 2,000th $T$ is a $P$ instead.
QByteArray overlayText(int directives) {
    const QByteArray filler =
        "<p class=\"body\">Some <b>bold</b> text and <a href=\"page.htm\">a link</a> here.</p>\r\n"
        "<td align=\"left\">cell</td><td>another cell of the table</td>\r\n";
    const qsizetype size = qsizetype(directives) * 50;
    QByteArray out;
    out.reserve(size + 4096);
    qsizetype fill = 0;
    for (int i = 0; i < directives; ++i) {
        QByteArray d;
        const int k = i % 40;
        const QByteArray n = QByteArray::number(i % kNames);
        if (k < 10)
            d = "$G$[*name" + n + "*]";
        else if (k < 15)
            d = "$E$[*(name" + n + ":value " + QByteArray::number(i) + ")*]";
        else if (k < 20)
            d = "$I$";
        else if (k < 25)
            d = "$D$";
        else if (k < 30)
            d = "$H$";
        else if (k < 35)
            d = i % 2000 == 30 ? "$P$" : "$T$";
        else
            d = "$Z$[*" + QByteArray::number(i % 97) + "*]";
        // Page text up to this directive's share of the size.
        const qsizetype want = size * (i + 1) / directives - out.size() - d.size();
        for (qsizetype left = want; left > 0;) {
            const qsizetype take = qMin(left, filler.size() - fill);
            out.append(filler.constData() + fill, take);
            fill = (fill + take) % filler.size();
            left -= take;
        }
        out += d;
    }
    return out;
}

// ApplyOverlay of the overlay with the given ID on the active document, whose text it puts in
// place of the selection, until the window is idle.
double expandOnce(bench::VantoApp& v, const QByteArray& id) {
    ChildForm* form = v.active();
    form->textbox->setBytes(
        "<p>The active document: a short page with a <b>title</b> and a line.</p>\r\n"
        "the selection\r\n");
    form->textbox->selectBytes(form->textbox->byteLength() - 15, 13);
    const double t = bench::seconds([&] {
        ApplyOverlay(v.w->session(), id);
        bench::settle();
    });
    const QByteArrayView r = form->textbox->bytesView();
    for (const char* code : {"$G$", "$E$", "$I$", "$D$", "$H$", "$T$", "$P$", "$Z$"}) {
        if (r.contains(QByteArrayView(code)) || r.size() < 200)
            bench::fail("overlay-expand", QString::fromLatin1(code) + " left in the expansion");
    }
    return t;
}

const char* const kPython = R"PY(
import re, sys, time
data = open(sys.argv[1], 'rb').read()
fixed = {b'G': b'Pat', b'E': b'', b'I': b'03:04 ', b'D': b'1/2/00', b'H': b'0201000305',
         b'T': b'the selection', b'P': b'<p>page</p>', b'Z': b'zz'}
pattern = re.compile(rb'\$(?:([GEZ])\$\[\*.*?\*\]|([IDHTP])\$)')
t0 = time.perf_counter()
out, n = pattern.subn(lambda m: fixed[m[m.lastindex]], data)
t1 = time.perf_counter()
print(t1 - t0, n)
)PY";

double anchorOnce(const QString& file, int directives) {
    const bench::PythonTiming t = bench::timedPython("overlay-expand", kPython, file);
    if (t.count.toInt() != directives) {
        std::fprintf(stderr, "overlay-expand: python replaced %s directives, not %d\n",
                     t.count.constData(), directives);
        std::exit(1);
    }
    return t.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::VantoApp v;
    bench::BenchPrompts quiet("overlay-expand");
    for (int i = 0; i < kNames; ++i)
        v.w->variables().SetGlobalVariable("NAME" + QByteArray::number(i),
                                           "Pat " + QByteArray::number(i));
    v.w->actions().newDocument->trigger();
    if (!v.active()) bench::fail("overlay-expand", QStringLiteral("no document window"));
    const int directives = int(bench::scaled(40000));
    const QByteArray text = overlayText(directives);
    const QString file = v.tmp.filePath(QStringLiteral("overlay.txt"));
    bench::writeFile(file, text);
    const QByteArray id = "1001", halfId = "1002";
    if (!overlayfiles::writeOverlay(v.dir, id, text) ||
        !overlayfiles::writeOverlay(v.dir, halfId, overlayText(directives / 2)))
        bench::fail("overlay-expand", QStringLiteral("cannot write the overlays"));

    std::vector<double> ours, anchor;
    for (int run = 0; run < bench::runs(7); ++run) {
        ours.push_back(expandOnce(v, id));
        anchor.push_back(anchorOnce(file, directives));
    }
    bench::report("overlay-expand", ours, anchor);

    std::vector<double> small, large;
    for (int run = 0; run < bench::runs(7); ++run) {
        small.push_back(expandOnce(v, halfId));
        large.push_back(expandOnce(v, id));
    }
    const double s = bench::median(small), l = bench::median(large);
    bench::reportDoubling("overlay-expand", "directives", directives / 2, s, directives, l);
    v.active()->document().markSaved();
    return 0;
}
