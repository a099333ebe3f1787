// LoadLocalDocument of a 50 MB HTML file into a shown window, against reading the file and
// setting it into a bare QScintilla widget. Also prints the peak memory above the idle size.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>

#include "child_form.h"
#include "documents.h"
#include "mainform.h"
#include "support/bench_util.h"
#include "text_files.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;

void prepare(const WorkingDir& dir) {
    textfiles::writeLines(dir.path("email.zvn"), {"a@b", "relay"});
    textfiles::writeLines(dir.path("sites.zvn"), {});
}

double loadOnce(mainform& w, const QString& path) {
    Documents& docs = w.documents();
    double t = bench::seconds([&] {
        ChildForm* form = docs.createWindow();
        docs.LoadLocalDocument(path, form);
        QApplication::processEvents();
    });
    for (ChildForm* f : docs.windows()) docs.subWindowOf(f)->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return t;
}

double floorOnce(const QString& path) {
    return bench::seconds([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray data = f.readAll();
        QsciScintilla* box = new QsciScintilla;
        box->setUtf8(true);
        box->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, data.constData());
        box->show();
        QApplication::processEvents();
        delete box;
    });
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2 && args[1] == QLatin1String("--memory")) {
        QTemporaryDir tmp;
        WorkingDir dir(tmp.path());
        prepare(dir);
        mainform w(dir);
        w.startUp();
        w.show();
        QApplication::processEvents();
        const qint64 idle = bench::residentBytes();
        ChildForm* form = w.documents().createWindow();
        w.documents().LoadLocalDocument(args[2], form);
        QApplication::processEvents();
        std::printf("%lld %lld\n", static_cast<long long>(idle),
                    static_cast<long long>(bench::peakResidentBytes()));
        return 0;
    }

    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    prepare(dir);
    const QString path = dir.path("large.htm");
    textfiles::writeWhole(path, bench::sampleHtml(kSize), false);
    const qint64 size = QFile(path).size();

    mainform w(dir);
    w.startUp();
    w.show();
    std::vector<double> ours, floor;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(loadOnce(w, path));
        floor.push_back(floorOnce(path));
    }
    bench::report("open-large", bench::median(ours), bench::median(floor));

    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    p.waitForFinished(-1);
    const QList<QByteArray> m = p.readAllStandardOutput().trimmed().split(' ');
    if (m.size() == 2) {
        const double above = double(m[1].toLongLong() - m[0].toLongLong());
        std::printf("bench open-large memory: peak above idle=%.1f MB file=%.1f MB ratio=%.2f (limit 4)\n",
                    above / 1048576.0, double(size) / 1048576.0, above / double(size));
    }
    return 0;
}
