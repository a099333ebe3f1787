/*
 * Gives each test a temporary directory and sends the user's INI settings into it, so that runs do
 * not share stored settings. start() builds and shows a main window which the fixture owns, and
 * the other helpers drive such a window through the object names of its actions or read and write
 * files and settings. SetUp redirects the settings before a test can call start(), and TearDown
 * closes down the windows while the directory still exists.
 */
#pragma once
// A main window over a settings store of its own in a temporary directory.

#include <edit_box.h>
#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>
#include <text_files.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "display_formats.h"
#include "frmFolvarin.h"
#include "frmTemplate.h"

class FolvarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    }
    // A document whose Tag is "False" counts as unchanged, so it has to be set before clear()
    // destroys the windows.
    void TearDown() override {
        // Windows left open go without their questions.
        for (auto& w : windows)
            if (w)
                for (frmTemplate* doc : w->documents()) doc->Tag = QStringLiteral("False");
        windows.clear();
    }

    frmFolvarin* start() {
        windows.push_back(std::make_unique<frmFolvarin>());
        frmFolvarin* w = windows.back().get();
        w->show();
        return w;
    }
    // Exit through the main window's close; false when it refused.
    bool exit(frmFolvarin* w) {
        const bool closed = w->close();
        QApplication::processEvents();
        return closed;
    }

    static QAction* action(frmFolvarin* w, const char* name) {
        auto* a = w->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    static void trigger(frmFolvarin* w, const char* name) {
        // A missing action has already failed the test in action(), without ending it; the check
        // here avoids a crash on the null pointer.
        if (QAction* a = action(w, name)) a->trigger();
        QApplication::processEvents();
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    static void put(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(textfiles::writeWhole(path, bytes, false));
    }
    static QByteArray contents(const QString& path) {
        // A file that cannot be read yields a marker instead of an empty array, so a failed
        // comparison tells it apart from an empty file.
        return textfiles::readWhole(path).value_or(QByteArray("<missing>"));
    }

    QString stored(const QString& section, const QString& key) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "The Dunmere Folvarin",
                    "The Dunmere Folvarin");
        return s.value(section + '/' + key).toString();
    }
    void store(const QString& section, const QString& key, const QString& value) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "The Dunmere Folvarin",
                    "The Dunmere Folvarin");
        s.setValue(section + '/' + key, value);
    }

    // Opens path through File > Open; the new window.
    static frmTemplate* openThrough(frmFolvarin* w, ScriptedPrompts& script, const QString& path) {
        // The path is queued first, because triggering mnuOpen asks for it at once.
        script.openFile(path);
        trigger(w, "mnuOpen");
        return w->activeDocument();
    }

    static void type(frmTemplate* doc, const QByteArray& text) {
        doc->txtInput->replaceSelectionBytes(text);
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<frmFolvarin>> windows;
};
