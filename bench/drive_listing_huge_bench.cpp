// The same choice of a drive with a directory of 1.5 million entries (a listing of about
// 100 MB), with the peak memory it takes against the listing's size.
#include "support/drive_listing_bench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runDriveListing("drive-listing-huge", bench::scaled(1500000), 3);
}
