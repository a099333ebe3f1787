// The first publish of a 1,000-file site over SFTP and plain FTP, against lftp's reverse
// mirror with 4 in parallel.
#include "support/publish_bench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::publish::run("publish-site", false);
}
