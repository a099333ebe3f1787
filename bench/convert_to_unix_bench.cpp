// Convert TO UNIX format on a 50 MB CR LF document shown in a document window, as the menu
// command runs it, against dos2unix converting the same file.
// Prints "bench convert-to-unix: ours=<s> anchor=<s> ratio=<ours/anchor>".
#include "support/folvar_document_bench.h"

namespace {
constexpr qint64 kSize = 50ll * 1024 * 1024;
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runConversionBench("convert-to-unix", bench::sampleHtml(kSize), "mnuConvertToUNIX", "dos2unix");
}
