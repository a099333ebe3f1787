// Opening a 50 MB file into a document window, against reading it into a bare QScintilla
// widget. Prints "bench folvar-open-large: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "frmFolvarin.h"
#include "edit_box.h"
#include "frmTemplate.h"
#include "prompts.h"

namespace {
qint64 kSize = 50ll * 1024 * 1024;
constexpr int kRuns = 5;

// Answers the Open dialog with the file; nothing else is expected.
class OpenWith : public prompts::Prompts {
public:
    explicit OpenWith(QString path) : m_path(std::move(path)) {}
    prompts::Answer message(QWidget*, const QString&, const QString&, prompts::Icon,
                            prompts::Buttons) override {
        return prompts::Answer::No;
    }
    QString input(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return m_path;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    int exec(QDialog&) override { return 0; }

private:
    QString m_path;
};

template <typename F> double seconds(F f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void writeSample(const QString& path) {
    QByteArray line = "<P>The quick brown fox jumps over the lazy dog, <B>again</B> and again.</P>\r\n";
    QByteArray data;
    data.reserve(kSize + line.size());
    while (data.size() < kSize) data += line;
    data.truncate(kSize);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) kSize = QByteArray(argv[1]).toLongLong() * 1024 * 1024;  // size in MB
    QTemporaryDir tmp;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath("settings"));
    const QString path = tmp.filePath("large.htm");
    writeSample(path);
    OpenWith answers(path);
    prompts::install(&answers);

    frmFolvarin window;
    window.resize(1000, 750);
    window.show();
    QApplication::processEvents();

    std::vector<double> ours, anchor;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(seconds([&] {
            window.openDocument();
            QApplication::processEvents();
        }));
        if (window.openDocumentCount() != 1 ||
            window.activeDocument()->txtInput->byteLength() != kSize) {
            std::fprintf(stderr, "the document did not open whole\n");
            return 1;
        }
        window.closeDocument();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QsciScintilla* box = nullptr;
        anchor.push_back(seconds([&] {
            box = new QsciScintilla;
            box->setUtf8(true);
            box->resize(750, 560);
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray data = f.readAll();
            box->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, data.constData());
            box->show();
            QApplication::processEvents();
        }));
        delete box;
    }
    prompts::install(nullptr);
    const double o = median(ours), a = median(anchor);
    std::printf("bench folvar-open-large: ours=%.3f anchor=%.3f ratio=%.2f\n", o, a, o / a);
    return 0;
}
