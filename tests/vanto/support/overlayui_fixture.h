#pragma once
// A started main window with the overlay commands connected, over a temporary working
// directory, with a fixed clock (overlay IDs and group file names come from it).

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "child_form.h"
#include "clock.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "overlay_commands.h"
#include "overlay_editor.h"
#include "overlay_files.h"
#include "overlay_manager.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"

struct OverlayUiFixture {
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    chance::FixedSource clock;
    std::unique_ptr<MainWindow> w;
    OverlayCommands* commands = nullptr;

    // prepare runs on the working directory before the first start.
    explicit OverlayUiFixture(const std::function<void(OverlayUiFixture&)>& prepare = {}) {
        chance::install(&clock);
        EXPECT_TRUE(
            textfiles::writeLines(dir.path("email.zvn"), {"me@example.com", "relay.example.com"}));
        EXPECT_TRUE(textfiles::writeLines(dir.path("sites.zvn"), {}));
        QDir().mkpath(dir.path("overlay\\"));
        if (prepare) prepare(*this);
        start();
    }
    ~OverlayUiFixture() {
        stop();
        chance::install(nullptr);
    }

    // The program ends and starts again over the same working directory.
    void restart() {
        stop();
        start();
    }

    OverlayManagerWindow& manager() { return commands->manager(); }
    QMenu& popup() { return *w->popupMenu(); }
    QStringList captions(QMenu& m) const {
        QStringList c;
        for (QAction* a : m.actions()) c << a->text();
        return c;
    }
    QAction* entry(QMenu& m, int n) const { return m.actions().value(n); }

    // A shown document window holding text.
    ChildForm* document(const QByteArray& text) {
        ChildForm* f = w->documents().newDocument();
        f->textbox->setBytes(text);
        f->document().markSaved();
        return f;
    }

    // Working files written as the program would have written them.
    void writeGroups(const QList<overlayfiles::GroupEntry>& groups) {
        ASSERT_TRUE(overlayfiles::writeGroups(dir, groups));
    }
    void writeGroup(const QByteArray& file, const QList<overlayfiles::OverlayEntry>& entries) {
        ASSERT_TRUE(overlayfiles::writeGroupFile(dir, file, entries));
    }
    void writeOverlay(const QByteArray& id, const QByteArray& text) {
        ASSERT_TRUE(overlayfiles::writeOverlay(dir, id, text));
    }
    void writePopupGroup(const QByteArray& line) {
        ASSERT_TRUE(textfiles::writeLines(dir.path("popupgrp.zvn"), {line}));
    }
    QByteArray file(const QString& rel) const {
        auto t = textfiles::readWhole(dir.path(rel));
        return t ? *t : QByteArray("<missing>");
    }
    QByteArray overlayFile(const QByteArray& name) const {
        return file(QStringLiteral("overlay\\") + QString::fromLatin1(name));
    }

  private:
    void start() {
        ScriptedPrompts quiet;
        w = std::make_unique<MainWindow>(dir);
        // The main window makes its own once it is wired in; never connect the commands twice.
        commands = w->findChild<OverlayCommands*>();
        if (!commands) commands = new OverlayCommands(w->session(), w->actions());
        w->startUp();
        w->show();
    }
    void stop() {
        if (!w) return;
        for (auto* f : w->documents().windows()) f->document().markSaved();
        w.reset();
        commands = nullptr;
    }
};

// Runs fn on the overlay editor the manager opens modally; the editor's result is returned.
inline std::function<int(QDialog&)> onEditor(std::function<void(OverlayEditorDialog&)> fn) {
    return [fn](QDialog& d) {
        auto* e = dynamic_cast<OverlayEditorDialog*>(&d);
        EXPECT_NE(e, nullptr) << "not the overlay editor: " << d.objectName().toStdString();
        if (e) fn(*e);
        return d.result();
    };
}

// What every dialog has something to show for: one group of one overlay, the variables file
// and one mapped drive (so that the mappings dialog's fields are open).
inline void dialogsWorkingFiles(OverlayUiFixture& f) {
    f.writeGroups({{"Pages", "0111GR"}});
    f.writeGroup("0111GR", {{"Header", "1001"}});
    f.writeOverlay("1001", "<h1>head</h1>");
    f.writeOverlay("00000000.var", "");
    ASSERT_TRUE(textfiles::writeLines(f.dir.path("sites.zvn"),
                                      {"ftp.example.com", "me", "", "/pages", "Example"}));
}
