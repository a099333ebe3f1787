// The file pickers of the dialogs for a page that has a place on disk, and the Link dialog's
// own text.
#include <edit_box.h>
#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>
#include <text_files.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "browser_link.h"
#include "dlg_body.h"
#include "dlg_frame.h"
#include "dlg_graphiclink.h"
#include "dlg_links.h"
#include "folvar_fixture.h"

using prompts::Answer;

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

const QString kCopyQuestion =
    "Some WEB viewers can't resolve DOS pathnames properly. Is it ok to make a copy of the image "
    "file you selected and place it in the same directory as your WEB page?";

// Folders of a site and one elsewhere: site/page.htm, site/pics/me.png, other/art.png.
struct Site {
    QTemporaryDir dir;
    QString site = dir.filePath("site");
    QString page = dir.filePath("site/page.htm");
    QString other = dir.filePath("other");
    Site() {
        QDir(dir.path()).mkpath("site/pics");
        QDir(dir.path()).mkpath("other");
        put(page, "<HTML></HTML>");
        put(site + "/me.png", "beside");
        put(site + "/pics/me.png", "in pics");
        put(other + "/art.png", "art");
        put(site + "/pics/50% #1?.png", "odd");
    }
    static void put(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(textfiles::writeWhole(path, bytes, false));
    }
    static QByteArray read(const QString& path) {
        return textfiles::readWhole(path).value_or("<missing>");
    }
};

// One picker: opens its dialog for the page and clicks its Find File button; the field it fills.
struct Picker {
    const char* name;
    std::function<QDialog*(const PagePlace&)> open;
    std::function<QAbstractButton*(QDialog*)> button;
    std::function<QLineEdit*(QDialog*)> field;
};

const TagInserter kNowhere = [](const QString&, const QString&) {};

std::vector<Picker> pickers() {
    return {
        {"Image file",
         [](const PagePlace& p) { return frmGraphicLink::open(nullptr, kNowhere, p); },
         [](QDialog* d) { return static_cast<frmGraphicLink*>(d)->picOpen; },
         [](QDialog* d) { return static_cast<frmGraphicLink*>(d)->txtURL; }},
        {"Image low source",
         [](const PagePlace& p) { return frmGraphicLink::open(nullptr, kNowhere, p); },
         [](QDialog* d) { return static_cast<frmGraphicLink*>(d)->PicOpen2; },
         [](QDialog* d) { return static_cast<frmGraphicLink*>(d)->txtLowSRC; }},
        {"Body background", [](const PagePlace& p) { return frmBody::open(nullptr, kNowhere, p); },
         [](QDialog* d) { return static_cast<frmBody*>(d)->PicOpen2; },
         [](QDialog* d) { return static_cast<frmBody*>(d)->txtBackground; }},
        {"Link", [](const PagePlace& p) { return frmLinks::open(nullptr, kNowhere, p); },
         [](QDialog* d) { return static_cast<frmLinks*>(d)->picOpen; },
         [](QDialog* d) { return static_cast<frmLinks*>(d)->txtURL; }},
        {"Frame source",
         [](const PagePlace& p) {
             frmFrame* d = frmFrame::open(nullptr, kNowhere, p);
             d->cmdFrame->click();
             return d;
         },
         [](QDialog* d) { return static_cast<frmFrame*>(d)->picOpen; },
         [](QDialog* d) { return static_cast<frmFrame*>(d)->txtSrc; }},
    };
}

TEST(FilePickers, PlaceTheChosenFileForTheirPage) {
    struct Case {
        const char* name;
        bool located;                 // false: an untitled document
        const char* chosen;           // below the temporary folder
        std::vector<Answer> answers;  // to the questions that follow the chooser
        const char* field;      // what the field then holds; "@" stands for the temporary folder
        QByteArray besidePage;  // site/art.png afterwards
    };
    const Case cases[] = {
        {"beside the page", true, "site/me.png", {}, "me.png", "<missing>"},
        {"in a folder below the page", true, "site/pics/me.png", {}, "pics/me.png", "<missing>"},
        {"a name that would end the address",
         true,
         "site/pics/50% #1?.png",
         {},
         "pics/50%25 %231%3F.png",
         "<missing>"},
        {"elsewhere, copied", true, "other/art.png", {Answer::Yes}, "art.png", "art"},
        {"elsewhere, not copied",
         true,
         "other/art.png",
         {Answer::No},
         "@/other/art.png",
         "<missing>"},
        {"untitled keeps the path", false, "other/art.png", {}, "@/other/art.png", "<missing>"},
        {"untitled, even inside", false, "site/me.png", {}, "@/site/me.png", "<missing>"},
    };
    for (const Picker& picker : pickers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(picker.name) + ": " + c.name);
            Site s;
            const QString page = c.located ? s.page : QString();
            QDialog* d = picker.open([page] { return page; });
            {
                ScriptedPrompts script;
                script.openFile(s.dir.filePath(c.chosen));
                for (Answer a : c.answers) script.message(a);
                picker.button(d)->click();
                if (!c.answers.empty()) {
                    EXPECT_EQ(script.shown()[1].text, kCopyQuestion);
                    EXPECT_EQ(script.shown()[1].title, "Create Copy of Image File");
                    EXPECT_EQ(script.shown()[1].buttons, prompts::Buttons::YesNo);
                }
            }
            EXPECT_EQ(picker.field(d)->text(), QString(c.field).replace("@", s.dir.path()));
            EXPECT_EQ(Site::read(s.site + "/art.png"), c.besidePage);
            EXPECT_EQ(Site::read(s.other + "/art.png"), "art");
            d->close();
            flushDeletes();
        }
    }
}

TEST(FilePickers, ACopyNeverReplacesAnotherFileUnasked) {
    struct Case {
        const char* name;
        QByteArray already;           // site/art.png before the pick
        std::vector<Answer> answers;  // copy question, then the replace question if any
        const char* field;
        QByteArray after;
    };
    const Case cases[] = {
        {"the same bytes: no second question", "art", {Answer::Yes}, "art.png", "art"},
        {"another file kept", "mine", {Answer::Yes, Answer::No}, "old", "mine"},
        {"another file replaced", "mine", {Answer::Yes, Answer::Yes}, "art.png", "art"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site s;
        Site::put(s.site + "/art.png", c.already);
        frmGraphicLink* d = frmGraphicLink::open(nullptr, kNowhere, [&] { return s.page; });
        d->txtURL->setText("old");
        {
            ScriptedPrompts script;
            script.openFile(s.other + "/art.png");
            for (Answer a : c.answers) script.message(a);
            d->picOpen->click();
            if (c.answers.size() > 1) {
                EXPECT_EQ(script.shown()[2].text,
                          s.site + "/art.png already exists beside the page. Replace it?");
            }
        }
        EXPECT_EQ(d->txtURL->text(), c.field);
        EXPECT_EQ(Site::read(s.site + "/art.png"), c.after);
        d->close();
        flushDeletes();
    }
}

TEST(FilePickers, AFailedCopyIsReportedAndLeavesTheField) {
    Site s;
    frmGraphicLink* d = frmGraphicLink::open(nullptr, kNowhere, [&] { return s.page; });
    d->txtURL->setText("old");
    {
        ScriptedPrompts script;
        script.openFile(s.other + "/gone.png").message(Answer::Yes).message();
        d->picOpen->click();
        ASSERT_EQ(script.shown().size(), 3u);
        EXPECT_TRUE(script.shown()[2].text.startsWith("The file could not be copied to " + s.site +
                                                      "/gone.png\r\n\r\n"));
        EXPECT_EQ(script.shown()[2].icon, prompts::Icon::Critical);
    }
    EXPECT_EQ(d->txtURL->text(), "old");
    EXPECT_FALSE(QFile::exists(s.site + "/gone.png"));
    d->close();
    flushDeletes();
}

TEST(FilePickers, AFolderReachedThroughALinkIsThePagesOwn) {
    Site s;
    ASSERT_TRUE(QFile::link(s.site, s.dir.filePath("linked")));
    frmGraphicLink* d =
        frmGraphicLink::open(nullptr, kNowhere, [&] { return s.dir.filePath("linked/page.htm"); });
    {
        ScriptedPrompts script;
        script.openFile(s.site + "/pics/me.png");
        d->picOpen->click();
    }
    EXPECT_EQ(d->txtURL->text(), "pics/me.png");
    d->close();
    flushDeletes();
}

TEST(FilePickers, PictureFilterOffersTodaysFormats) {
    const QString entry = qtFilterEntry(qtFileFilter(kGraphicFilter), 2);
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.gif", "*.png", "*.webp", "*.svg", "*.avif"})
        EXPECT_TRUE(entry.contains(pattern)) << pattern << " in " << entry.toStdString();
}

// The main window hands the active document's place to the Image dialog.
class PickersInTheProgram : public FolvarTest {};

TEST_F(PickersInTheProgram, ImageOfASavedPageIsRelative) {
    Site s;
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = openThrough(w, script, s.page);
    ASSERT_NE(doc, nullptr);
    doc->txtInput->setCaretPos(6);
    w->findChild<QAbstractButton*>("SScmdImage")->click();
    auto* d = w->findChild<frmGraphicLink*>();
    ASSERT_NE(d, nullptr);
    script.openFile(s.site + "/pics/me.png");
    d->picOpen->click();
    d->cmdOK->click();
    EXPECT_EQ(doc->txtInput->bytes(), "<HTML><IMG  SRC=\"pics/me.png\"></HTML>");
    flushDeletes();
}

TEST_F(PickersInTheProgram, LinkTextGoesInAsTyped) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    w->setLowerCaseTags(true);
    w->findChild<QAbstractButton*>("SScmdLink")->click();
    auto* d = w->findChild<frmLinks*>();
    ASSERT_NE(d, nullptr);
    d->txtURL->setText("Home.htm");
    d->txtText->setText("Home Page");
    d->cmdOK->click();
    EXPECT_EQ(doc->txtInput->bytes(), "<a href=\"home.htm\">Home Page</a>");
    flushDeletes();
}

// A document "ab|W|cd" with W selected, and both inserters of the Link dialog.
struct Doc {
    EditBox box;
    bool lower = false;
    TagInserter insert = [this](const QString& o, const QString& c) {
        InsertTags(&box, lower, o, c);
    };
    TextInserter insertText = [this](const QString& o, const QString& t, const QString& c) {
        InsertTagsWithText(&box, lower, o, t, c);
    };
    explicit Doc(qint64 selected = 1) {
        box.setBytes("abWcd");
        box.selectBytes(2, selected);
    }
    QByteArray textWithCaret() const {
        QByteArray t = box.bytes();
        t.insert(box.caretPos(), '|');
        return t;
    }
};

TEST(LinkDialog, TextOfItsOwn) {
    const struct {
        const char* name;
        qint64 selected;
        bool lower;
        const char* text;
        const char* anchor;
        QByteArray expected;
    } rows[] = {
        {"empty Text wraps the selection", 1, false, "", "", "ab<A HREF=\"p.htm\">W|</A>cd"},
        {"empty Text and no selection", 0, false, "", "top", "ab<A HREF=\"p.htm#top\">|</A>Wcd"},
        {"Text between the tags", 0, false, "My Page", "", "ab<A HREF=\"p.htm\">My Page</A>|Wcd"},
        {"Text keeps the selection after the link", 1, false, "Mine", "",
         "ab<A HREF=\"p.htm\">Mine</A>W|cd"},
        {"lower-case tags leave the Text alone", 0, true, "\xc3\x85sa & Me", "X",
         "ab<a href=\"p.htm#x\">\xc3\x85sa & Me</a>|Wcd"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Doc doc(r.selected);
        doc.lower = r.lower;
        frmLinks* d = frmLinks::open(nullptr, doc.insert, {}, doc.insertText);
        d->txtURL->setText("p.htm");
        d->txtText->setText(QString::fromUtf8(r.text));
        d->txtAnchor->setText(r.anchor);
        d->cmdOK->click();
        EXPECT_EQ(doc.textWithCaret(), r.expected);
        flushDeletes();
    }
}

TEST(LinkDialog, AnchorLabelSaysItIsTheHashPart) {
    Doc doc;
    frmLinks* d = frmLinks::open(nullptr, doc.insert);
    EXPECT_EQ(d->lblAnchor->text(), "&Anchor:");
    EXPECT_TRUE(d->lblAnchor->toolTip().contains("#")) << d->lblAnchor->toolTip().toStdString();
    EXPECT_EQ(d->txtText->text(), "");
    d->close();
    flushDeletes();
}

}  // namespace
