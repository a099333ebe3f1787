#pragma once

#include <QTemporaryDir>
#include <memory>

#include "main_window.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"

// A started main window over a temporary working directory that already holds its files, so
// start-up asks nothing.
struct VantoFixture {
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    std::unique_ptr<MainWindow> w;

    VantoFixture() {
        EXPECT_TRUE(
            textfiles::writeLines(dir.path("email.zvn"), {"me@example.com", "relay.example.com"}));
        EXPECT_TRUE(textfiles::writeLines(dir.path("sites.zvn"), {}));
        ScriptedPrompts quiet;
        w = std::make_unique<MainWindow>(dir);
        w->startUp();
        w->show();
    }
    ~VantoFixture() {
        for (auto* f : w->documents().windows()) f->document().markSaved();
    }
};
