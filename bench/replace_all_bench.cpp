// Replace All of one million matches in a 160 MB document, pressed in folvar's Replace dialog,
// until the window is idle, against Python's bytes.replace on the same bytes (timed inside
// Python, in a fresh process each run); with the peak memory of the command above the idle
// program.
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "find_replace.h"
#include "frmReplace.h"
#include "support/folvar_document_bench.h"

namespace {
const QString kFind = QStringLiteral("fox"), kWith = QStringLiteral("wolf");

const char* const kPython = R"PY(
import sys, time
data = open(sys.argv[1], 'rb').read()
t0 = time.perf_counter()
out = data.replace(sys.argv[3].encode(), sys.argv[4].encode())
t1 = time.perf_counter()
open(sys.argv[2], 'wb').write(out)
print(t1 - t0)
)PY";
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 matches = bench::scaled(1000000);
    QByteArray text =
        bench::sampleWithMatches(bench::scaled(160ll * 1024 * 1024), matches, kFind.toUtf8());
    return bench::runFolvarDocumentBench(
        {"replace-all", std::move(text),
         [](frmFolvarin& window, frmTemplate* doc) -> std::function<void()> {
             window.showReplace();
             frmReplace* dialog = window.replaceDialog();
             if (!doc || !dialog) {
                 std::fprintf(stderr, "no document window or no Replace dialog\n");
                 return {};
             }
             dialog->txtWhat->setText(kFind);
             dialog->txtWith->setText(kWith);
             QApplication::processEvents();
             return [dialog] { dialog->cmdReplaceAll->click(); };
         },
         [](const QString& in, const QString& out) {
             const bench::PythonTiming t =
                 bench::timedPython("replace-all", kPython, in, {out, kFind, kWith});
             bench::ChildRun r;
             r.seconds = t.seconds;
             r.exitCode = 0;
             return r;
         },
         "the result differs from bytes.replace's", 5});
}
