// Replace All of one million occurrences in a 50 MB document, pressed in the Replace dialog,
// against Python's bytes.replace on the same file (read, replace, write).
// Prints "bench replace-all: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "find_replace.h"
#include "frmReplace.h"
#include "support/folvar_document_bench.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;
constexpr qint64 kMatches = 1000000;
const QString kFind = QStringLiteral("fox"), kWith = QStringLiteral("wolf");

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QByteArray text = sample(kSize);
    if (text.count(kFind.toUtf8()) != kMatches) {
        std::fprintf(stderr, "the sample does not hold %lld matches\n", kMatches);
        return 1;
    }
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
         QStringLiteral("/usr/bin/python3"),
         [](const QString& in, const QString& out) {
             return QStringList{QStringLiteral("-c"),
                                QStringLiteral("import sys\n"
                                               "data = open(sys.argv[1], 'rb').read()\n"
                                               "open(sys.argv[2], 'wb').write("
                                               "data.replace(sys.argv[3].encode(), sys.argv[4].encode()))\n"),
                                in, out, kFind, kWith};
         },
         "the result differs from bytes.replace's"});
}
