// Convert FROM UNIX format on a 50 MB LF document shown in a folvar document window, as the
// menu command runs it, until the window is idle, against sed 's/$/\r/' (in the C locale, its
// fastest) writing the same bytes.
#include "support/folvar_document_bench.h"

namespace {
// The sample text with LF line ends, cut after the last whole line within size.
QByteArray unixSample(qint64 size) {
    QByteArray text = bench::sampleHtml(size + size / 10).replace("\r\n", "\n");
    text.truncate(text.lastIndexOf('\n', size - 1) + 1);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runConversionBench(
        "convert-from-unix", unixSample(bench::scaled(50ll * 1024 * 1024)), "mnuConvertFromUNIX",
        {QStringLiteral("env"), QStringLiteral("LC_ALL=C"), QStringLiteral("sed"),
         QStringLiteral("s/$/\r/")});
}
