// folvar's side of type-latency: "--window FILE CARET on|off" opens FILE through File Open with
// colouring chosen as given and waits for the keys (see support/key_window.h).
#include "support/folvar_document_bench.h"
#include "support/key_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);
    bench::KeyWindowArgs args;
    if (!bench::keyWindowArgs(QApplication::arguments(), args)) return 2;
    bench::FolvarApp folvar;
    bench::BenchPrompts answers("type-latency", args.file);
    bench::chooseColouring(*folvar.window, args.colour);
    folvar.open();
    frmTemplate* doc = folvar.window->activeDocument();
    if (!doc) bench::fail("type-latency", QStringLiteral("folvar did not open the page"));
    return bench::runKeyWindow(*doc->txtInput, *folvar.window, args.caret);
}
