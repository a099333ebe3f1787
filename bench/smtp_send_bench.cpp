// A mail with a 10 MB body sent with SendMail, as E-mail This Document sends it, against the
// curl command line sending the same message, both to a sink that only counts what it gets.
// A third line shows the sink's own share of each side's time.
#include "support/smtp_bench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    return bench::runMailBench({"smtp-send", QStringLiteral("smtp_sink.py"), {}, {}, {}, {}, {}},
                               work);
}
