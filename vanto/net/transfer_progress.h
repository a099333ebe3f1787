#pragma once

#include <QtGlobal>

// How far a component's running action has got: bytes moved so far and the whole size, -1
// while the size is not known.
struct TransferProgress {
    qint64 done = 0;
    qint64 total = -1;
};
