// Saving a 50 MB local document as File Save does (the revision goes on in the background,
// outside the time), against cp of the same file.
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "child_form.h"
#include "documents.h"
#include "mainform.h"
#include "revisions.h"
#include "saving.h"
#include "support/bench_util.h"
#include "edit_box.h"
#include "text_files.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    textfiles::writeLines(dir.path("email.zvn"), {"a@b", "relay"});
    textfiles::writeLines(dir.path("sites.zvn"), {});
    const QString path = dir.path("large.htm");
    textfiles::writeWhole(path, bench::sampleHtml(50ll * 1024 * 1024), false);
    const QString copy = dir.path("copy.htm");

    mainform w(dir);
    w.startUp();
    w.show();
    ChildForm* form = w.documents().createWindow();
    w.documents().LoadLocalDocument(path, form);
    QApplication::processEvents();

    std::vector<double> ours, anchor;
    for (int i = 0; i < 7; ++i) {
        form->saved = false;
        ours.push_back(bench::seconds([&] { w.saving().SaveActiveDocument(); }));
        WaitForRevisions();  // the revision is written behind the user's back
        anchor.push_back(bench::runProcess(QStringLiteral("cp"), {path, copy}));
    }
    if (!form->saved) std::fprintf(stderr, "the save failed\n");
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
        QByteArrayView b;
        std::printf("view %.3f\n", bench::seconds([&] { b = form->textbox->bytesView(); }));
        std::printf("write %.3f\n", bench::seconds([&] { textfiles::writeWhole(copy, b, true); }));
        std::printf("contains %.3f\n", bench::seconds([&] { (void)b.contains("<VANTO EMBEDDED>"); }));
    }
    bench::report("save-large", bench::median(ours), bench::median(anchor));
    form->saved = true;
    return 0;
}
