// A compare and upload after 3 files of a published 1,000-file site changed, over SFTP and
// plain FTP, against lftp's reverse mirror run again.
#include "support/publish_bench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::publish::run("publish-site-again", true);
}
