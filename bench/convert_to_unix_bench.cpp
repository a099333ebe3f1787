// Convert TO UNIX format on a 50 MB CR LF document shown in a document window, as the menu
// command runs it, against dos2unix converting the same file.
// Prints "bench convert-to-unix: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "edit_box.h"
#include "frmFolvarin.h"
#include "frmTemplate.h"
#include "prompts.h"
#include "support/bench_util.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;
constexpr int kRuns = 7;

// Gives the Open dialog the file and acknowledges "Finished!"; anything else is a fault.
class Answers : public prompts::Prompts {
public:
    explicit Answers(QString path) : m_path(std::move(path)) {}
    int finished = 0;
    prompts::Answer message(QWidget*, const QString& text, const QString&, prompts::Icon,
                            prompts::Buttons) override {
        if (text != QLatin1String("Finished!")) fail(text);
        ++finished;
        return prompts::Answer::Ok;
    }
    QString input(QWidget*, const QString& p, const QString&, const QString&) override {
        fail(p);
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return m_path;
    }
    QString saveFileName(QWidget*, const QString& t, const QString&, const QString&) override {
        fail(t);
        return {};
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    int exec(QDialog&) override { return 0; }

private:
    [[noreturn]] static void fail(const QString& what) {
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
        std::exit(1);
    }
    QString m_path;
};

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath("settings"));
    const QString in = tmp.filePath("large.htm"), out = tmp.filePath("converted.htm");
    writeFile(in, bench::sampleHtml(kSize));
    Answers answers(in);
    prompts::install(&answers);

    frmFolvarin window;
    window.resize(1000, 750);
    window.show();
    window.openDocument();
    QApplication::processEvents();
    frmTemplate* doc = window.activeDocument();
    auto* command = window.findChild<QAction*>(QStringLiteral("mnuConvertToUNIX"));
    if (!doc || !command) {
        std::fprintf(stderr, "no document window or no conversion command\n");
        return 1;
    }
    const QByteArray original = doc->txtInput->bytes();

    std::vector<double> ours, anchor;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(out);
        anchor.push_back(bench::runProcess(QStringLiteral("dos2unix"),
                                           {QStringLiteral("-q"), QStringLiteral("-n"), in, out}));
        const int before = answers.finished;
        ours.push_back(bench::seconds([&] {
            command->trigger();
            QApplication::processEvents();
        }));
        if (answers.finished != before + 1 || doc->txtInput->bytes() != readFile(out)) {
            std::fprintf(stderr, "the conversion differs from dos2unix's\n");
            return 1;
        }
        doc->setDocumentBytes(original);
        QApplication::processEvents();
    }
    prompts::install(nullptr);
    bench::report("convert-to-unix", bench::median(ours), bench::median(anchor));
    return 0;
}
