/*
 * Checks that the words the user sees follow the installed language, from the main menu and the
 * dialogs down to messages built without a window. The pattern is the same throughout:
 * translations::install() for a locale, then build the window, list or message, compare it with
 * the expected text, and translations::remove() before the next locale. Text is made in the
 * language installed at that moment, so the order matters, and windows live in an inner block that
 * ends before the removal. German stands for a translated language, and the C locale for the
 * English source text.
 */
#include <gtest/gtest.h>
#include <testing/access_keys.h>
#include <testing/accessibility_walk.h>
#include <testing/print_to.h>
#include <translations.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

#include "child_form.h"
#include "component_error.h"
#include "document_save.h"
#include "documents.h"
#include "drive_list.h"
#include "file_stamp.h"
#include "listform.h"
#include "load_problem.h"
#include "main_actions.h"
#include "publish_window.h"
#include "remote_drive_table.h"
#include "site_publish.h"
#include "support/overlayui_fixture.h"
#include "support/vanto_fixture.h"

namespace {

// The captions keep their & marks, so a comparison covers the access keys as well as the words.
QStringList menuCaptions(MainWindow& w) {
    QStringList out;
    for (QAction* a : w.menuBar()->actions()) out << a->text();
    return out;
}

TEST(VantoTranslation, MainWindowFollowsTheLocale) {
    struct Case {
        QLocale locale;
        QStringList menus;
        QString saveAs, standardKeys;
    };
    // Expected for the C locale and for British English alike, as both show the source text.
    const QStringList english{"&File", "&Edit", "&Tools", "&Overlays", "&Document", "&Help"};
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         {"&Datei", "&Bearbeiten", "E&xtras", "&Overlays", "Dok&ument", "&Hilfe"},
         "Speichern &unter",
         "Übliche Des&ktop-Tasten"},
        {QLocale::c(), english, "Save &As", "Desktop Standard &Keys"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), english, "Save &As",
         "Desktop Standard &Keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        translations::install(QStringLiteral("vanto"), c.locale);
        {
            // Built after install(), so that its captions are made in that language, and gone at
            // the end of the block, before the translation is removed.
            VantoFixture f;
            EXPECT_EQ(menuCaptions(*f.w), c.menus);
            EXPECT_EQ(f.w->actions().saveAs->text(), c.saveAs);
            EXPECT_EQ(f.w->actions().standardKeys->text(), c.standardKeys);
            // Translated captions bring their own access keys, so a clash can appear in one
            // language only; the check is repeated for each locale.
            EXPECT_EQ(accessKeyCollisions(f.w.get()), QStringList());
        }
        translations::remove();
    }
}

const QLocale kGerman(QLocale::German, QLocale::Germany);

// The text of the label that names the field of that object name.
QString labelOf(QWidget* window, const char* field) {
    // Goes by the buddy, the field a label's access key leads to. A label that merely stands
    // beside the field is not found, and the "(no label)" returned then fails the comparison and
    // says why.
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && l->buddy()->objectName() == QLatin1String(field)) return l->text();
    return QStringLiteral("(no label)");
}

// Each dialog in German and in the C locale: its title and the label of one field as the
// user sees them, and in either language no access key used twice or missing.
TEST(VantoTranslation, DialogsFollowTheLocale) {
    struct Case {
        // A plain function pointer, so the lambdas in the table capture nothing and get the
        // fixture as a parameter; the table can then be built once, before any fixture exists.
        void (*open)(OverlayUiFixture&);
        const char* field;              // a labelled field, or nullptr
        // Index 0 is the window title, index 1 the label; the label stays empty where field is
        // nullptr and is not compared.
        QString english[2], german[2];  // the title and the field's label
    };
    // Most entries trigger the menu action or click the button a user would. Names that are data
    // stay as they are in both languages: "Email Untitled 2" becomes "E-Mail Untitled 2".
    const Case cases[] = {
        {[](OverlayUiFixture& f) { f.w->actions().addDrives->trigger(); },
         "description",
         {"Remote Drive Mappings", "&Description:"},
         {"Zuordnungen der Remote-Laufwerke", "&Beschreibung:"}},
        {[](OverlayUiFixture& f) { f.w->actions().mailLogIn->trigger(); },
         "user",
         {"Mail Server Log-in", "&User name:"},
         {"Mail-Server-Anmeldung", "&Benutzername:"}},
        {[](OverlayUiFixture& f) { f.w->actions().email->trigger(); },
         "subject",
         {"Email Untitled 2", "&Subject:"},
         {"E-Mail Untitled 2", "&Betreff:"}},
        {[](OverlayUiFixture& f) { f.w->actions().revisions->trigger(); },
         "list",
         {"Revision Manager", "&Current Backups:"},
         {"Revisionsverwaltung", "&Vorhandene Sicherungen:"}},
        {[](OverlayUiFixture& f) { f.manager().createOverlayButton->click(); },
         "templateList",
         {"Overlay Editor", "Select a &variable to insert in the overlay editor:"},
         {"Overlay-Editor",
          "Wählen Sie eine &Variable, die in den Overlay-Editor eingefügt wird:"}},
        {[](OverlayUiFixture& f) { f.manager().editVariablesButton->click(); },
         nullptr,
         {"Edit Global Variables", ""},
         {"Globale Variablen bearbeiten", ""}},
        {[](OverlayUiFixture& f) { f.w->actions().popupOverlay->trigger(); },
         "groups",
         {"Popup Overlay Menu",
          "Choose the overlay &group which you would like to appear when you CTRL-click the "
          "mouse button"},
         {"Popup-Overlay-Menü",
          "Wählen Sie die Overlay-&Gruppe, die erscheinen soll, wenn Sie mit gedrückter "
          "STRG-Taste klicken"}},
        {[](OverlayUiFixture&) { PickListDialog::pick("Choose", {"Red"}); },
         nullptr,
         {"Pick List", ""},
         {"Auswahlliste", ""}},
        {[](OverlayUiFixture& f) { f.w->actions().publishSite->trigger(); },
         "table",
         {"Publish Site", "&Files:"},
         {"Website veröffentlichen", "&Dateien:"}},
        {[](OverlayUiFixture& f) {
             // Built here directly and run through prompts::exec, so that the script's handler
             // receives it like the dialogs opened by an action.
             SiteDialog d(PublishSite(), f.w->session().driveTable(), f.w.get());
             prompts::exec(d);
         },
         "localFolder",
         {"Site", "&Local folder:"},
         {"Website", "Lo&kaler Ordner:"}},
        {[](OverlayUiFixture& f) {
             // Also run directly: it needs only a file name, not two sides that really differ.
             ConflictDialog d(QStringLiteral("index.html"), f.w.get());
             prompts::exec(d);
         },
         nullptr,
         {"Changed on Both Sides", ""},
         {"Auf beiden Seiten geändert", ""}},
        {[](OverlayUiFixture& f) { confirmMirror({QStringLiteral("gone.html")}, f.w.get()); },
         nullptr,
         {"Mirror to Server", ""},
         {"Auf den Server spiegeln", ""}},
    };
    for (const QLocale& locale : {kGerman, QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const bool german = locale.language() == QLocale::German;
        translations::install(QStringLiteral("vanto"), locale);
        {
            // One window serves all cases of a language, so each case has to leave it usable for
            // the next.
            OverlayUiFixture f(dialogsWorkingFiles);
            // Two cases click buttons of the overlay manager although it has not been shown yet,
            // so it is loaded beforehand.
            f.manager().ensureLoaded();
            f.w->documents().newDocument();
            for (const Case& c : cases) {
                // Points to the pair for this language: [0] is the title, [1] the label.
                const QString* expected = german ? c.german : c.english;
                SCOPED_TRACE(expected[0].toStdString());
                ScriptedPrompts script;
                // The expectations sit in the handler, which does not run if no dialog opens.
                // Without this flag such a case would pass unnoticed.
                bool shown = false;
                script.dialog([&](QDialog& d) {
                    shown = true;
                    EXPECT_EQ(d.windowTitle(), expected[0]);
                    if (c.field) EXPECT_EQ(labelOf(&d, c.field), expected[1]);
                    // The findings are joined into one string, so a failure prints the controls
                    // concerned instead of just a count.
                    EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&d)), "");
                    EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(&d)), "");
                    // Ends the dialog as cancelled, so that a case does not carry out what its
                    // dialog offers, such as publishing or mirroring.
                    return int(QDialog::Rejected);
                });
                c.open(f);
                EXPECT_TRUE(shown);
            }
            // The manager is shown modeless and does not wait for an answer, so it is checked
            // directly rather than through a script handler.
            OverlayManagerWindow& m = f.manager();
            m.showModeless();
            EXPECT_EQ(m.windowTitle(), german ? "Overlay-Verwaltung" : "Overlay Manager");
            EXPECT_EQ(labelOf(&m, "groups"), german ? "&Gruppe:" : "&Group:");
            EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&m)), "");
            m.hide();
        }
        translations::remove();
    }
}

// The drive list's words follow the language, and an entry's kind is still read from them.
TEST(VantoTranslation, DriveListReadsItsOwnWords) {
    // The kind is worked out from the entry's text alone, so the words that build the list and the
    // words that recognise it must come from the same translation. If only one side were
    // translated, the kinds would come out wrong in German.
    struct Case {
        QLocale locale;
        QStringList entries;
    };
    // Letters run on through the list: C is the one local drive, D the one remote drive in the
    // table, and E the World Wide Web entry that ends an Open list.
    const Case cases[] = {
        {kGerman,
         {"C: [Lokales Laufwerk]", "D: (My URL) [Remote-Laufwerk]",
          "E: Website im World Wide Web [Remote-URL]"}},
        {QLocale::c(),
         {"C: [Local Drive]", "D: (My URL) [Remote Drive]", "E: World Wide Web Site [Remote URL]"}},
    };
    // The table is made once, outside the loop: a drive's description is the user's own text and
    // reads "My URL" in both languages.
    RemoteDriveTable drives;
    drives.addDrive("ftp.example.com");
    drives.descriptionlist[0] = "My URL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        translations::install(QStringLiteral("vanto"), c.locale);
        // Must run while the translation is installed, as the entries get their words here.
        const DriveList list = BuildDriveList(DialogKind::Open, {"C"}, drives);
        EXPECT_EQ(list.entries, c.entries);
        // An ASSERT, because entries 0 to 2 are indexed below.
        ASSERT_EQ(list.entries.size(), 3);
        EXPECT_EQ(entryKind(list.entries[0]), EntryKind::Local);
        EXPECT_EQ(entryKind(list.entries[1]), EntryKind::Remote);
        // Converts a place in the list to a row in the drive table: entry 1 comes after the local
        // drive C, so it is row 0.
        EXPECT_EQ(entryDriveIndex(list, 1), 0);
        EXPECT_EQ(entryKind(list.entries[2]), EntryKind::Url);
        translations::remove();
    }
}

// A message made below the windows is put together in the language as well.
TEST(VantoTranslation, LoadProblemFollowsTheLocale) {
    // Only the sentence around the problem is translated. The description handed in, "No such
    // file", appears unchanged in both languages, while the number 53 is set into translated
    // words: "Fehlercode #53" or "Error Code #53".
    struct Case {
        QLocale locale;
        QString text;
    };
    const Case cases[] = {
        {kGerman,
         "Beim Laden dieser Datei ist ein Problem aufgetreten. Bitte stellen Sie sicher, dass es "
         "eine Textdatei ist. \r\n\r\nProblemcode:\r\n\r\nNo such file (Fehlercode #53)"},
        {QLocale::c(),
         "There was a problem loading this file. Please ensure that this is a text file. "
         "\r\n\r\nProblem code:\r\n\r\nNo such file (Error Code #53)"},
    };
    for (const Case& c : cases) {
        translations::install(QStringLiteral("vanto"), c.locale);
        EXPECT_EQ(loadProblemMessage({53, "No such file"}), c.text)
            << c.locale.name().toStdString();
        translations::remove();
    }
}

// The messages made below the windows are put together in the language as well.
TEST(VantoTranslation, LowerLayerMessagesFollowTheLocale) {
    // Returns a function instead of the message. The table is built before any language is
    // installed, so the text may only be made when the loop calls make(). The inner lambda copies
    // number and cancelled, as the parameters are gone by then.
    const auto failedUpload = [](int number, bool cancelled) {
        return [=] {
            return UploadFailure({number, QStringLiteral("Timeout")}, QStringLiteral("index.html"),
                                 QStringLiteral("127.0.0.1"), {}, cancelled)
                .description;
        };
    };
    // Also called only from the loop. listLocalTree() reports through the error string; its result
    // is not needed here.
    const auto missingFolder = [] {
        QString error;
        listLocalTree(QStringLiteral("/nonexistent/site"), {}, &error);
        return error;
    };
    struct Case {
        std::function<QString()> make;
        QString german;
        QString english;
    };
    // The first two differ in cause: a stalled server is named as such, whereas with cancelled set
    // the message speaks of the cancelled save and not of the refused directory in the number.
    // "Timeout", the detail passed in, follows untranslated. In the last, two default FileStamps
    // read as "no such file" both for then and for now.
    const Case cases[] = {
        {failedUpload(componenterror::Stalled, false),
         "index.html wurde nicht auf 127.0.0.1 gespeichert: der Server 127.0.0.1 antwortet nicht "
         "mehr; die Kopie auf dem Server ist unver\u00e4ndert.\r\n\r\nTimeout",
         "index.html was not saved to 127.0.0.1: the server 127.0.0.1 stopped answering; the "
         "server's copy is unchanged.\r\n\r\nTimeout"},
        {failedUpload(componenterror::DirectoryRefused, true),
         "index.html wurde nicht auf 127.0.0.1 gespeichert: das Speichern wurde abgebrochen; die "
         "Kopie auf dem Server ist unver\u00e4ndert.\r\n\r\nTimeout",
         "index.html was not saved to 127.0.0.1: the save was cancelled; the server's copy is "
         "unchanged.\r\n\r\nTimeout"},
        {missingFolder, "Der lokale Ordner /nonexistent/site existiert nicht.",
         "The local folder /nonexistent/site does not exist."},
        {[] { return changedFileQuestion("a.html", "/site", FileStamp{}, FileStamp{}); },
         "Die Datei a.html in /site wurde seit dem \u00d6ffnen hier von jemand anderem "
         "ge\u00e4ndert.\r\n\r\nDamals: keine solche Datei\r\nJetzt: keine solche "
         "Datei\r\n\r\nSoll sie mit diesem Dokument \u00fcberschrieben werden?",
         "The file a.html in /site has been changed by someone else since it was opened "
         "here.\r\n\r\nThen: no such file\r\nNow: no such file\r\n\r\nOverwrite it with "
         "this document?"},
    };
    for (const QLocale& locale : {kGerman, QLocale::c()}) {
        translations::install(QStringLiteral("vanto"), locale);
        const bool german = locale.language() == QLocale::German;
        // Each message is made anew for each locale, between install() and remove(), so the same
        // four functions give German first and then English.
        for (const Case& c : cases)
            EXPECT_EQ(c.make(), german ? c.german : c.english) << locale.name().toStdString();
        translations::remove();
    }
}

}  // namespace
