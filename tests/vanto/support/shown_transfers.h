#pragma once

#include "notices.h"
#include "transfers.h"

// Transfers whose words for the user are shown as the program's session shows them.
struct ShownTransfers : Transfers {
    explicit ShownTransfers(const WorkingDir& dir, QObject* parent = nullptr)
        : Transfers(dir, parent) {
        connect(this, &Transfers::tellUser, this, [](const Notice& n) { ShowNotices({n}); });
    }
};
