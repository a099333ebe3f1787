// vanto's dialogs as assistive technology and the keyboard alone meet them.
#include <keyboard_access.h>
#include <testing/accessibility_walk.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "listform.h"
#include "main_actions.h"
#include "publish_window.h"
#include "session.h"
#include "support/overlayui_fixture.h"

namespace {

struct Opener {
    const char* dialog;  // its object name
    void (*open)(OverlayUiFixture&);
};

// The modal dialogs, each opened as the user opens it, over a document with unsaved text.
const Opener kDialogs[] = {
    {"replace", [](OverlayUiFixture& f) { f.w->actions().replace->trigger(); }},
    {"backup", [](OverlayUiFixture& f) { f.w->actions().revisions->trigger(); }},
    {"popupform", [](OverlayUiFixture& f) { f.w->actions().popupOverlay->trigger(); }},
    {"maillogin", [](OverlayUiFixture& f) { f.w->actions().mailLogIn->trigger(); }},
    {"mailform", [](OverlayUiFixture& f) { f.w->actions().email->trigger(); }},
    {"newoverlay", [](OverlayUiFixture& f) { f.manager().createOverlayButton->click(); }},
    {"newoverlay", [](OverlayUiFixture& f) { f.manager().editVariablesButton->click(); }},
    {"listform",
     [](OverlayUiFixture&) {
         PickListDialog::pick("Choose a colour", {"Red", "Blue"});
     }},
    {"goToLine", [](OverlayUiFixture& f) { f.w->actions().goToLine->trigger(); }},
    {"mappings", [](OverlayUiFixture& f) { f.w->actions().addDrives->trigger(); }},
    {"saveform", [](OverlayUiFixture& f) { f.w->actions().closeDocument->trigger(); }},
    {"publishform",
     [](OverlayUiFixture& f) {
         // A site, so that the site's commands are on as a user meets them.
         PublishSites sites;
         PublishSite site;
         site.name = QStringLiteral("Home page");
         site.localFolder = QStringLiteral("/nowhere");
         sites.sites << site;
         ASSERT_TRUE(sites.write(f.w->session().workingDir()));
         f.w->actions().publishSite->trigger();
     }},
    {"siteform",
     [](OverlayUiFixture& f) {
         SiteDialog d(PublishSite(), f.w->session().driveTable(), f.w.get());
         prompts::exec(d);
     }},
    {"conflictform",
     [](OverlayUiFixture& f) {
         ConflictDialog d(QStringLiteral("index.html"), f.w.get());
         prompts::exec(d);
     }},
    {"mirrorconfirm",
     [](OverlayUiFixture& f) { confirmMirror({QStringLiteral("old/gone.html")}, f.w.get()); }},
};

struct KeyboardFixture : OverlayUiFixture {
    KeyboardFixture() : OverlayUiFixture(dialogsWorkingFiles) {
        manager().ensureLoaded();
        w->documents().newDocument();
        QTest::keyClicks(w->documents().active()->textbox, "x");
        QApplication::processEvents();
    }
};

void expectWhole(QWidget* d) {
    EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(d)), "");
    EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(d)), "");
    EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(d)), "");
    EXPECT_EQ(a11ywalk::joined(a11ywalk::tabOrderAgainstLayout(d)), "");
}

QWidget* keyTarget(QDialog& d) { return d.focusWidget() ? d.focusWidget() : &d; }

}  // namespace

TEST(VantoKeyboard, EveryDialogNamesItsControlsAndKeys) {
    KeyboardFixture f;
    for (const Opener& o : kDialogs) {
        SCOPED_TRACE(o.dialog);
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), o.dialog);
            expectWhole(&d);
            return int(QDialog::Rejected);
        });
        o.open(f);
    }
    // The manager stays open beside the documents.
    f.manager().showModeless();
    SCOPED_TRACE("useoverlay");
    expectWhole(&f.manager());
    // The document window's own controls.
    ChildForm* doc = f.w->documents().active();
    EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(doc)), "");
    EXPECT_EQ(doc->textbox->accessibleDescription(), doc->caption());
}

// The overlay ID is copied by the keyboard as by a click.
TEST(VantoKeyboard, OverlayIdCopiedByKey) {
    KeyboardFixture f;
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        auto e = std::make_unique<OverlayEditorDialog>(
            f.w->session(), f.manager(), OverlayEditorDialog::Mode::EditOverlay, "1001", "x");
        e->show();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(e->idLabel, key);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), e->idLabel->text()) << key;
        EXPECT_TRUE(e->isVisible());
    }
}

TEST(VantoKeyboard, EscapeCancelsAndEnterTakesTheDefault) {
    KeyboardFixture f;
    for (const Opener& o : kDialogs) {
        SCOPED_TRACE(o.dialog);
        ScriptedPrompts script;
        int escaped = -1;
        script.dialog([&](QDialog& d) {
            QTest::keyClick(keyTarget(d), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible()) << "still open after Escape";
            escaped = d.result();
            return d.result();
        });
        o.open(f);
        EXPECT_EQ(escaped, int(QDialog::Rejected));
    }
    // Escape in Changes Not Saved went back to the document.
    EXPECT_EQ(f.w->documents().windows().size(), 1);

    for (const Opener& o : kDialogs) {
        // The overlay editor's Enter is a new line in the overlay.
        if (qstrcmp(o.dialog, "newoverlay") == 0) continue;
        SCOPED_TRACE(o.dialog);
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            QPushButton* byDefault = nullptr;
            for (auto* b : d.findChildren<QPushButton*>())
                if (b->isDefault()) byDefault = b;
            if (!byDefault) {
                ADD_FAILURE() << "no default button";
                return int(QDialog::Rejected);
            }
            // Only whether Enter reaches it: what it does is tested with each dialog.
            QObject::disconnect(byDefault, &QPushButton::clicked, nullptr, nullptr);
            QSignalSpy pressed(byDefault, &QPushButton::clicked);
            QTest::keyClick(keyTarget(d), Qt::Key_Return);
            EXPECT_EQ(pressed.count(), 1) << byDefault->objectName().toStdString() << " from "
                                          << keyTarget(d)->metaObject()->className();
            return int(QDialog::Rejected);
        });
        o.open(f);
    }

    // The manager, open beside the documents, the same.
    OverlayManagerWindow& m = f.manager();
    m.showModeless();
    QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible()) << "the manager stays after Escape";
    m.showModeless();
    QObject::disconnect(m.applyButton, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy applied(m.applyButton, &QPushButton::clicked);
    m.overlaylist->setFocus();
    QTest::keyClick(m.overlaylist, Qt::Key_Return);
    EXPECT_EQ(applied.count(), 1);
}

namespace {

// The labelled fields of a window, each with the label that names it, in layout order.
QList<std::pair<QLabel*, QWidget*>> labelledFields(QWidget* window) {
    QList<std::pair<QLabel*, QWidget*>> out;
    const QWidgetList stops = tabStopsInLayoutOrder(window);
    for (QWidget* field : stops)
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() == field && l->isVisibleTo(window)) out.append({l, field});
    return out;
}

// Alt and a label's letter, sent as the keyboard sends it, put the focus in its field; the
// fields so reached are the ones the dialog is expected to label.
void expectKeysReach(QWidget* d, const QStringList& fields) {
    d->activateWindow();
    QApplication::setActiveWindow(d);
    QStringList reached;
    for (const auto& [label, field] : labelledFields(d)) {
        SCOPED_TRACE(label->text().toStdString());
        const QChar key = accessKeyOf(label->text());
        ASSERT_FALSE(key.isNull()) << "no access key";
        // Start from elsewhere, so the key is seen to move the focus.
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled()) b->setFocus();
        QTest::keyClick(d, key.toLower().toLatin1(), Qt::AltModifier);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == field || (focused && field->isAncestorOf(focused)))
            << "focus went to " << (focused ? focused->objectName().toStdString() : "nothing");
        reached << field->objectName();
    }
    EXPECT_EQ(reached, fields);
}

}  // namespace

TEST(VantoKeyboard, AccessKeyOfALabelFocusesItsField) {
    struct Case {
        const char* dialog;
        QStringList fields;  // in layout order
    };
    const Case cases[] = {
        {"replace", {"theold", "thenew"}},
        {"backup", {"list"}},
        {"popupform", {"groups"}},
        {"maillogin", {"user", "password"}},
        {"mailform", {"too", "subject"}},
        {"newoverlay", {"templateList"}},
        {"mappings",
         {"description", "username", "password", "defdir", "protocol", "port", "texttransfers"}},
        {"publishform", {"sitelist", "table"}},
        {"siteform", {"name", "localFolder", "drive", "remoteFolder", "leaveOut", "connections"}},
    };
    KeyboardFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const Opener* o = nullptr;
        for (const Opener& each : kDialogs)
            if (qstrcmp(each.dialog, c.dialog) == 0 && !o) o = &each;
        ASSERT_NE(o, nullptr);
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            expectKeysReach(&d, c.fields);
            return int(QDialog::Rejected);
        });
        o->open(f);
    }
    SCOPED_TRACE("useoverlay");
    f.manager().showModeless();
    expectKeysReach(&f.manager(), {"groups"});
}
