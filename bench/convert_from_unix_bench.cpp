// Convert FROM UNIX format on a 50 MB LF document shown in a document window, as the menu
// command runs it, against unix2dos converting the same file.
// Prints "bench convert-from-unix: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include "support/folvar_document_bench.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;

// The sample text with LF line ends, cut after the last whole line within size.
QByteArray unixSample(qint64 size) {
    QByteArray text = bench::sampleHtml(size + size / 10).replace("\r\n", "\n");
    text.truncate(text.lastIndexOf('\n', size - 1) + 1);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runConversionBench("convert-from-unix", unixSample(kSize), "mnuConvertFromUNIX", "unix2dos");
}
