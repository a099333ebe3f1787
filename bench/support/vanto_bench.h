#pragma once

// Needs vanto_ui: include only from the vanto benchmarks.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "child_form.h"
#include "document_dialogs.h"
#include "documents.h"
#include "edit_box.h"
#include "main_window.h"
#include "open_dialog.h"
#include "password_store.h"
#include "remote_browser.h"
#include "support/bench_prompts.h"
#include "support/bench_util.h"
#include "text_files.h"
#include "text_tools.h"
#include "working_dir.h"

namespace bench {

// The started main window over a working directory that already holds its files (start-up
// asks nothing), with its own password key, shown at a usual size.
struct VantoApp {
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    std::unique_ptr<MainWindow> w;

    VantoApp() {
        passwordstore::setKeyPath(tmp.filePath(QStringLiteral("key/password.key")));
        if (!textfiles::writeLines(dir.path("email.zvn"),
                                   {"me@example.com", "relay.example.com"}) ||
            !textfiles::writeLines(dir.path("sites.zvn"), {}))
            fail("vanto", QStringLiteral("cannot write the working files"));
        w = std::make_unique<MainWindow>(dir);
        w->startUp();
        w->resize(1000, 750);
        w->show();
        settle();
    }
    ~VantoApp() {
        for (ChildForm* f : w->documents().windows()) f->document().markSaved();
        w.reset();
        passwordstore::setKeyPath(QString());
    }

    DocumentDialogs& dialogs() const { return *w->findChild<DocumentDialogs*>(); }
    OpenDocumentDialog& open() const { return dialogs().openDialog(); }

    // Chooses the drive entry at pos in the open dialog as the user does (1 is C:).
    void chooseDrive(int pos) const {
        open().show();
        QComboBox* c = open().browser()->drive;
        c->setCurrentIndex(pos);
        emit c->activated(pos);
    }

    // File Open of path through the dialog's local pane until the window is idle: the time
    // from the OK button on. The choices before it are the user's and not timed.
    double openThroughDialog(BenchPrompts& prompts, const QString& path) const {
        const QFileInfo file(path);
        chooseDrive(1);
        OpenDocumentDialog& o = open();
        o.setLocalDirectory(file.absolutePath());
        const auto items = o.local()->fileList()->findItems(file.fileName(), Qt::MatchExactly);
        if (items.isEmpty())
            fail("vanto", QStringLiteral("no ") + file.fileName() + " in the list");
        o.local()->fileList()->setCurrentItem(items.first());
        o.hide();
        double t = 0;
        prompts.onDialog = [&](QDialog& d) {
            t = seconds([&] {
                o.okButton()->click();
                settle();
            });
            return d.result();
        };
        w->actions().open->trigger();
        prompts.onDialog = {};
        return t;
    }

    ChildForm* active() const { return w->documents().active(); }

    // Writes text to the file name in the bench's directory and opens it through the dialog;
    // the bench fails when no document window comes. The path goes to *path when asked.
    ChildForm* openWritten(BenchPrompts& prompts, const char* bench, const QString& name,
                           const QByteArray& text, QString* path = nullptr) {
        const QString file = tmp.filePath(name);
        writeFile(file, text);
        if (path) *path = file;
        openThroughDialog(prompts, file);
        ChildForm* form = active();
        if (!form) fail(bench, QStringLiteral("the document did not open"));
        return form;
    }

    void closeAll() const {
        Documents& docs = w->documents();
        for (ChildForm* f : docs.windows()) {
            f->document().markSaved();
            docs.subWindowOf(f)->close();
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace bench

namespace bench {

// Opens path runs times through File Open into a fresh window, closing it after each; the times
// and the largest peak above idle of one open.
struct OpenRuns {
    std::vector<double> times;
    qint64 peak = 0;
};
// between runs after each open (the anchor, so that both sides see the same noise).
// Answers vanto's Replace dialog: find, with, in the active document only.
inline std::function<int(QDialog&)> answerReplace(const char* name, const QByteArray& find,
                                                  const QByteArray& with) {
    return [=](QDialog& d) {
        auto* dialog = qobject_cast<ReplaceDialog*>(&d);
        if (!dialog) fail(name, QStringLiteral("no Replace dialog"));
        dialog->theold->setText(QString::fromLatin1(find));
        dialog->thenew->setText(QString::fromLatin1(with));
        dialog->inall->setChecked(false);
        return int(QDialog::Accepted);
    };
}

inline OpenRuns vantoOpenRuns(const char* name, const QString& path, int runs,
                              const std::function<void()>& between = {}) {
    VantoApp app;
    BenchPrompts prompts(name);
    OpenRuns r;
    const qint64 size = QFileInfo(path).size();
    for (int i = 0; i < runs; ++i) {
        PeakProbe probe;
        r.times.push_back(app.openThroughDialog(prompts, path));
        r.peak = std::max(r.peak, probe.above());
        ChildForm* form = app.active();
        if (!form || form->textbox->byteLength() != size || !form->isVisible())
            fail(name, QStringLiteral("the document did not open whole into a shown window"));
        app.closeAll();
        if (between) between();
    }
    return r;
}

}  // namespace bench
