// Convert TO UNIX format on a 50 MB CR LF document shown in a folvar document window, as the
// menu command runs it, until the window is idle, against tr -d '\r' writing the same bytes.
#include "support/folvar_document_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runConversionBench(
        "convert-to-unix", bench::sampleHtml(bench::scaled(50ll * 1024 * 1024)), "mnuConvertToUNIX",
        {QStringLiteral("tr"), QStringLiteral("-d"), QStringLiteral("\r")});
}
