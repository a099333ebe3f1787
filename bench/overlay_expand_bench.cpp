// A 2 MB overlay text with 40,000 directives of mixed kinds expanded by RunOverlay, against one
// pass of Python's re.sub replacing the same directives by a fixed string per kind. Python is
// timed inside itself, on the bytes of the same text; ours starts from the text in memory too.
// A second line times 20,000 and 40,000 directives at the same density: the expansion must
// grow about linearly.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/working_dir.h"
#include "overlays/global_variables.h"
#include "overlays/overlay_host.h"
#include "overlays/overlay_interpreter.h"
#include "prompts.h"
#include "support/bench_util.h"

#include <cstdlib>

namespace {

// Nothing here may reach the network or ask anything; a call would make the figures meaningless.
class QuietHost : public OverlayHost {
public:
    QByteArray fetchRemoteText(const QByteArray&, const QByteArray&, const QByteArray&, const QByteArray&,
                               const QByteArray&) override {
        return fail("remote fetch");
    }
    QByteArray storeRemoteText(const QByteArray&, const QByteArray&, const QByteArray&, const QByteArray&,
                               const QByteArray&) override {
        return fail("remote store");
    }
    QByteArray fetchUrlText(const QByteArray&) override { return fail("URL fetch"); }
    int sendMail(const QByteArray&, const QByteArray&, const QByteArray&) override {
        fail("mail");
        return 0;
    }
    QByteArray activeDocumentText() override {
        return "<p>The active document: a short page with a <b>title</b> and a line.</p>\r\n";
    }
    void progress(const QString&) override {}

private:
    static QByteArray fail(const char* what) {
        std::fprintf(stderr, "overlay-expand: unexpected %s\n", what);
        std::exit(1);
    }
};

class NoPrompts : public prompts::Prompts {
public:
    NoPrompts() { prompts::install(this); }
    ~NoPrompts() override { prompts::install(nullptr); }
    prompts::Answer message(QWidget*, const QString& text, const QString&, prompts::Icon, prompts::Buttons) override {
        fail(text);
        return prompts::Answer::Ok;
    }
    QString input(QWidget*, const QString& text, const QString&, const QString&) override { return fail(text); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return fail("open"); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return fail("save"); }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    int exec(QDialog&) override {
        fail("dialog");
        return 0;
    }

private:
    static QString fail(const QString& what) {
        std::fprintf(stderr, "overlay-expand: unexpected prompt: %s\n", qPrintable(what));
        std::exit(1);
    }
};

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

double expandOnce(const WorkingDir& dir, const QByteArray& text) {
    QuietHost host;
    GlobalVariables vars;
    for (int i = 0; i < kNames; ++i) vars.SetGlobalVariable("NAME" + QByteArray::number(i), "Pat " + QByteArray::number(i));
    OverlayContext ctx{host, vars, dir};
    OverlayResult r;
    const double t = bench::seconds([&] { r = RunOverlay(ctx, text, "the selection", false); });
    for (const char* code : {"$G$", "$E$", "$I$", "$D$", "$H$", "$T$", "$P$", "$Z$"}) {
        if (r.text.contains(code) || r.cutShort) {
            std::fprintf(stderr, "overlay-expand: %s left in the expansion\n", code);
            std::exit(1);
        }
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
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kPython), file});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "overlay-expand: python failed\n");
        std::exit(1);
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2 || fields[1].toInt() != directives) {
        std::fprintf(stderr, "overlay-expand: python replaced %s directives, not %d\n",
                     fields.value(1).constData(), directives);
        std::exit(1);
    }
    return fields[0].toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NoPrompts quiet;
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    const int directives = 40000;
    const QByteArray text = overlayText(directives);
    const QString file = tmp.filePath(QStringLiteral("overlay.txt"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return 1;
    }

    std::vector<double> ours, anchor;
    for (int run = 0; run < 7; ++run) {
        ours.push_back(expandOnce(dir, text));
        anchor.push_back(anchorOnce(file, directives));
    }
    bench::report("overlay-expand", bench::median(ours), bench::median(anchor));

    const QByteArray half = overlayText(directives / 2);
    std::vector<double> small, large;
    for (int run = 0; run < 7; ++run) {
        small.push_back(expandOnce(dir, half));
        large.push_back(expandOnce(dir, text));
    }
    const double s = bench::median(small), l = bench::median(large);
    std::printf("bench overlay-expand doubling: 20000 directives=%.6f 40000 directives=%.6f ratio=%.3f (limit 2.3)\n", s,
                l, s > 0 ? l / s : 0.0);
    return 0;
}
