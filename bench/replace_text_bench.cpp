// Edit Replace on a 160 MB document with one million matches, from the command (its dialog
// answered at once) until the window is idle, with the undo record it leaves, against Python's
// bytes.replace on the same bytes (timed inside Python, in a fresh process each run). The memory
// line gives the peak of the command above the idle program, against the document's size. The
// last line times the edit box taking the finished result from memory, the floor of any Replace
// that keeps the document in it.

#include "support/vanto_bench.h"

namespace {
const char* const kPython = R"PY(
import sys, time
data = open(sys.argv[1], 'rb').read()
t0 = time.perf_counter()
out = data.replace(sys.argv[2].encode(), sys.argv[3].encode())
t1 = time.perf_counter()
print(t1 - t0, len(out))
)PY";
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 matches = bench::scaled(1000000);
    const QByteArray find = "fox", with = "wolf";
    const QByteArray text =
        bench::sampleWithMatches(bench::scaled(160ll * 1024 * 1024), matches, find);
    const qsizetype resultSize = text.size() + matches * (with.size() - find.size());
    bench::VantoApp v;
    bench::BenchPrompts prompts("replace-text");
    QString path;
    ChildForm* form =
        v.openWritten(prompts, "replace-text", QStringLiteral("large.htm"), text, &path);
    prompts.onDialog = bench::answerReplace("replace-text", find, with);
    QAction* command = v.w->actions().replace;

    std::vector<double> ours, anchor, floor;
    qint64 peak = 0;
    for (int i = 0; i < bench::runs(5); ++i) {
        const bench::PythonTiming py = bench::timedPython(
            "replace-text", kPython, path, {QString::fromLatin1(find), QString::fromLatin1(with)});
        if (py.count.toLongLong() != resultSize)
            bench::fail("replace-text", QStringLiteral("python's result differs"));
        anchor.push_back(py.seconds);
        bench::PeakProbe probe;
        ours.push_back(bench::seconds([&] {
            command->trigger();
            bench::settle();
        }));
        peak = std::max(peak, probe.above());
        EditBox* box = form->textbox;
        if (box->byteLength() != resultSize || !box->isUndoAvailable())
            bench::fail("replace-text",
                        QStringLiteral("the Replace did not replace every match undoably"));
        const QByteArray result = box->bytes();
        if (i == 0 && result != QByteArray(text).replace(find, with))
            bench::fail("replace-text", QStringLiteral("the result differs from bytes.replace's"));
        // What the edit box itself takes to hold the result: handed over from memory in the
        // blocks Replace uses, with nothing else done.
        std::optional<std::optional<EditBox::LoadedText>> loaded;  // freed outside the timing
        floor.push_back(bench::seconds([&] {
            EditBox::TextBuilder b(result.size(), box->hasStyleMemory());
            for (qsizetype at = 0; at < result.size(); at += 1 << 20)
                b.append(QByteArrayView(result).sliced(
                    at, std::min<qsizetype>(1 << 20, result.size() - at)));
            loaded.emplace(b.finish());
        }));
        loaded.reset();
        box->setBytes(text);
        form->document().markSaved();
        bench::settle();
    }
    bench::report("replace-text", ours, anchor);
    bench::reportMemory("replace-text", peak, text.size());
    bench::report("replace-text edit box's own load of the result", floor, anchor);
    return 0;
}
