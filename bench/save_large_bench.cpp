// File Save of a 160 MB local document, from the command until the page and its revision are
// both whole on disk and the window is idle, against cp of the same file.
#include <QDir>
#include <QFileInfo>

#include "revisions.h"
#include "support/vanto_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::VantoApp v;
    const QByteArray text = bench::sampleHtml(bench::scaled(160ll * 1024 * 1024));
    const QString copy = v.tmp.filePath(QStringLiteral("copy.htm"));
    bench::BenchPrompts prompts("save-large");
    QString path;
    ChildForm* form =
        v.openWritten(prompts, "save-large", QStringLiteral("large.htm"), text, &path);
    QAction* command = v.w->actions().save;
    const QDir revisions(
        QFileInfo(v.dir.path(QStringLiteral("revision\\revision.zvn"))).absolutePath());

    std::vector<double> ours, anchor;
    for (int i = 0; i < bench::runs(7); ++i) {
        QFile::remove(copy);
        anchor.push_back(bench::runChild({QStringLiteral("cp"), path, copy}).seconds);
        form->document().markChanged();
        ours.push_back(bench::seconds([&] {
            command->trigger();
            WaitForRevisions();
            bench::settle();
        }));
        // The page is saved with a CR LF after the text.
        if (!form->document().isSaved() || QFileInfo(path).size() != text.size() + 2)
            bench::fail("save-large", QStringLiteral("the save failed"));
        // The revision: its header, the text and a CR LF.
        const QFileInfoList files = revisions.entryInfoList(QDir::Files);
        bool whole = false;
        for (const QFileInfo& f : files) {
            if (f.fileName() == QLatin1String("revision.zvn")) continue;
            whole = whole || (f.size() > text.size() && f.size() < text.size() + 4096);
            QFile::remove(f.filePath());
        }
        if (!whole) bench::fail("save-large", QStringLiteral("no whole revision on disk"));
    }
    bench::report("save-large", ours, anchor);
    form->document().markSaved();
    return 0;
}
