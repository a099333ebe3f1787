// File Open of a page of one 8 MB line (a minified page) and Edit Replace of a word it holds
// about a hundred thousand times, from the open command until the replaced text is shown and
// the window idle, against sed making the same substitution from the file to a file. The second
// line times the Replace alone.
#include <QFileInfo>

#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("minified.htm"));
    const QByteArray text = bench::sampleOneLine(bench::scaled(8ll * 1024 * 1024));
    bench::writeFile(path, text);
    const QByteArray find = "bold", with = "strong";
    const QByteArray expected = QByteArray(text).replace(find, with);
    const QString sedOut = tmp.filePath(QStringLiteral("sed.htm"));
    const QStringList sed{QStringLiteral("sed"), QStringLiteral("s/bold/strong/g")};

    bench::VantoApp v;
    bench::BenchPrompts prompts("replace-long-line");
    const auto answerReplace = bench::answerReplace("replace-long-line", find, with);
    std::vector<double> ours, replaceOnly, anchor;
    for (int i = 0; i < bench::runs(5); ++i) {
        const bench::ChildRun a = bench::runChild(sed, path, sedOut);
        if (a.exitCode != 0 || bench::readFile(sedOut) != expected)
            bench::fail("replace-long-line", QStringLiteral("sed did not give the replaced text"));
        anchor.push_back(a.seconds);
        const double open = v.openThroughDialog(prompts, path);
        ChildForm* form = v.active();
        if (!form) bench::fail("replace-long-line", QStringLiteral("the document did not open"));
        prompts.onDialog = answerReplace;
        const double replaced = bench::seconds([&] {
            v.w->actions().replace->trigger();
            bench::settle();
        });
        if (form->textbox->bytesView() != expected || !form->textbox->isUndoAvailable())
            bench::fail("replace-long-line",
                        QStringLiteral("the Replace did not replace every match undoably"));
        ours.push_back(open + replaced);
        replaceOnly.push_back(replaced);
        form->document().markSaved();
        v.closeAll();
    }
    bench::report("replace-long-line", ours, anchor);
    bench::report("replace-long-line replace alone", replaceOnly, anchor);
    return 0;
}
