// Replace All of one million occurrences in a 50 MB document, pressed in the Replace dialog,
// against Python's bytes.replace on the same file (read, replace, write).
// Prints "bench replace-all: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "edit_box.h"
#include "find_replace.h"
#include "frmFolvarin.h"
#include "frmReplace.h"
#include "frmTemplate.h"
#include "prompts.h"
#include "support/bench_util.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;
constexpr qint64 kMatches = 1000000;
constexpr int kRuns = 7;
const QString kFind = QStringLiteral("fox"), kWith = QStringLiteral("wolf");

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

// kMatches lines holding the find text once, then lines without it up to size.
QByteArray sample(qint64 size) {
    const QByteArray hit = "<p>A quick brown fox jumps over the lazy dog.</p>\r\n";
    const QByteArray miss = "<p>The lazy dog sleeps on.</p>\r\n";
    QByteArray text;
    text.reserve(size + miss.size());
    for (qint64 i = 0; i < kMatches; ++i) text += hit;
    while (text.size() + miss.size() <= size) text += miss;
    return text;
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
    const QByteArray text = sample(kSize);
    if (text.count(kFind.toUtf8()) != kMatches) {
        std::fprintf(stderr, "the sample does not hold %lld matches\n", kMatches);
        return 1;
    }
    writeFile(in, text);
    Answers answers(in);
    prompts::install(&answers);

    frmFolvarin window;
    window.resize(1000, 750);
    window.show();
    window.openDocument();
    QApplication::processEvents();
    frmTemplate* doc = window.activeDocument();
    window.showReplace();
    frmReplace* dialog = window.findReplace().replaceDialog();
    if (!doc || !dialog) {
        std::fprintf(stderr, "no document window or no Replace dialog\n");
        return 1;
    }
    dialog->txtWhat->setText(kFind);
    dialog->txtWith->setText(kWith);
    QApplication::processEvents();
    const QByteArray original = doc->txtInput->bytes();

    std::vector<double> ours, anchor;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(out);
        anchor.push_back(bench::runProcess(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\n"
                            "data = open(sys.argv[1], 'rb').read()\n"
                            "open(sys.argv[2], 'wb').write("
                            "data.replace(sys.argv[3].encode(), sys.argv[4].encode()))\n"),
             in, out, kFind, kWith}));
        const int before = answers.finished;
        ours.push_back(bench::seconds([&] {
            dialog->cmdReplaceAll->click();
            QApplication::processEvents();
        }));
        if (answers.finished != before + 1 || doc->txtInput->bytes() != readFile(out)) {
            std::fprintf(stderr, "the result differs from bytes.replace's\n");
            return 1;
        }
        doc->setDocumentBytes(original);
        QApplication::processEvents();
    }
    prompts::install(nullptr);
    bench::report("replace-all", bench::median(ours), bench::median(anchor));
    return 0;
}
