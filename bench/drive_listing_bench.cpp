// Choosing a remote drive in the Open Document dialog whose directory lists 160,000 entries:
// log-on, LIST, parsing, the cache file and both lists filled, until the window is idle, against
// curl LISTing the same directory to /dev/null.
#include "support/drive_listing_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runDriveListing("drive-listing", bench::scaled(160000), 7);
}
