// Edit Find without regard to case through a 50 MB page in vanto whose needle comes only at the
// end: from the command (its input box answered at once) until the match is selected and the
// window is idle, against Python's case-blind regular expression search on the same bytes
// (timed inside Python, its best of seven against our median: the comparison favours the anchor).
#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray line =
        "<p>The quick brown fox jumps over the lazy dog, caf\xc3\xa9 and Stra\xc3\x9f"
        "e.</p>\r\n";
    QByteArray text;
    const qint64 size = bench::scaled(50ll * 1024 * 1024);
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    text += "<TABLE>";
    bench::VantoApp v;
    bench::BenchPrompts prompts("find-nocase");
    QString path;
    ChildForm* form =
        v.openWritten(prompts, "find-nocase", QStringLiteral("text.htm"), text, &path);
    prompts.onInput = [](const QString&) { return QStringLiteral("<table>"); };
    QAction* command = v.w->actions().find;
    const qint64 at = text.size() - 7;

    std::vector<double> ours;
    for (int i = 0; i < bench::runs(7); ++i) {
        form->textbox->setCaretPos(0);
        bench::settle();
        ours.push_back(bench::seconds([&] {
            command->trigger();
            bench::settle();
        }));
        if (form->textbox->selectionStart() != at || form->textbox->selectionLength() != 7)
            bench::fail("find-nocase", QStringLiteral("Find did not select the match"));
    }
    const bench::PythonTiming anchor = bench::timedPython(
        "find-nocase",
        "import re,sys,time\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "p=re.compile(rb'<table>', re.I)\n"
        "best=1e9\n"
        "for i in range(7):\n"
        "  t=time.perf_counter(); m=p.search(d); best=min(best,time.perf_counter()-t)\n"
        "print(best, m.start())\n",
        path);
    if (anchor.count.toLongLong() != at)
        bench::fail("find-nocase", QStringLiteral("python found another match"));
    bench::report("find-nocase", bench::median(ours), anchor.seconds);
    return 0;
}
