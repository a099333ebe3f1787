#include "html_colouring.h"

#include <Qsci/qscilexerhtml.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "edit_box.h"
#include "text_files.h"

namespace {
using Sci = QsciScintillaBase;

// The colour shown at pos by the colouring, or -1 where the text keeps the box's own.
long colourAt(const EditBox& box, qint64 pos) {
    const long v = box.SendScintilla(Sci::SCI_INDICATORVALUEAT, 0UL + HtmlColouring::kIndicator,
                                     static_cast<long>(pos));
    // Zero means that no indicator covers the position. The test comes before the mask, which
    // keeps just the 24 colour bits.
    return v ? (v & 0xffffff) : -1;
}

long rgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

long kindColour(HtmlColouring::Kind kind, bool dark = false) {
    const QColor c = HtmlColouring::colour(kind, dark);
    return c.isValid() ? rgb(c) : -1;
}

long lexerColour(int style) { return kindColour(HtmlColouring::kindOfStyle(style)); }

qint64 at(const QByteArray& text, const char* what) { return text.indexOf(what); }

void settle() {
    // One pass may post events that only the next one handles, so several are run.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

const char kPageText[] =
    "<p class=\"x\">caf\xc3\xa9 &amp; \xff\0b<!-- note -->\r\n<script>var x = 1;</script>\n"
    "<style>p { color: red }</style>\r\n";
// The page holds a NUL, at which a length taken from the C string would stop. sizeof counts the
// closing NUL too, hence the minus one.
const QByteArray kPage(kPageText, sizeof kPageText - 1);
}  // namespace

TEST(HtmlColouring, ColoursTheKindsOfHtmlAndKeepsEveryByte) {
    const QByteArray& page = kPage;
    EditBox box;
    box.resize(600, 300);
    box.show();
    box.setBytes(page);
    HtmlColouring colouring(&box);
    settle();
    ASSERT_TRUE(colouring.active());
    EXPECT_TRUE(box.bytesView() == page);
    // Colouring must not leave a step in the undo history, or the user's first undo would seem to
    // do nothing.
    EXPECT_EQ(box.SendScintilla(Sci::SCI_CANUNDO), 0);
    const struct {
        const char* at;
        int style;
    } cases[] = {
        {"<p", QsciLexerHTML::Tag},
        {"class", QsciLexerHTML::Attribute},
        {"\"x\"", QsciLexerHTML::HTMLDoubleQuotedString},
        {"&amp;", QsciLexerHTML::Entity},
        {"<!--", QsciLexerHTML::HTMLComment},
        {"var", QsciLexerHTML::JavaScriptKeyword},
        {"1;", QsciLexerHTML::HTMLNumber},
        {"<style", QsciLexerHTML::Tag},
    };
    // at() finds the first occurrence, so each snippet has to appear first at the place meant:
    // "class" is found inside the opening tag.
    for (const auto& c : cases)
        EXPECT_EQ(colourAt(box, at(page, c.at)), lexerColour(c.style)) << c.at;
    // Plain text shows in the box's own colour.
    EXPECT_EQ(colourAt(box, at(page, "caf")), -1);

    // Typing colours what is typed; switching off takes every colour away.
    box.setFocus();
    box.setCaretPos(box.byteLength());
    QTest::keyClicks(&box, "<b>");
    settle();
    // Two bytes before the end is the "b" of the "<b>" just typed.
    EXPECT_EQ(colourAt(box, box.byteLength() - 2), lexerColour(QsciLexerHTML::Tag));
    EXPECT_TRUE(box.bytesView() == page + "<b>");
    colouring.setEnabled(false);
    EXPECT_FALSE(colouring.active());
    for (qint64 pos = 0; pos < box.byteLength(); ++pos) ASSERT_EQ(colourAt(box, pos), -1) << pos;
    EXPECT_FALSE(box.hasStyleMemory());
}

TEST(HtmlColouring, ColoursTheCssAndScriptWithinThePage) {
    using K = HtmlColouring::Kind;
    const char* const sheet =
        "<style type=\"text/css\">\r\n"
        "/* note */ h1.big, #main > p { color: #ff0000; margin: 0 2px !important;"
        " font-family: \"Times\" }\r\n"
        "@media screen { a:hover { text-decoration: none } }\r\n"
        "</style><p>q { r: s }</p>";
    const char* const oldPage = "<STYLE><!--\nP { COLOR: red }\n--></STYLE>";
    const char* const attributes =
        "<p style=\"color: blue; width:50%\" title=\"color: x\">t</p><b style='margin:1em'>";
    const char* const script =
        "<script>\nlet n = 0; const s = 'a'; // c\nfunction f() { r = /x+/g; }\n</script>";
    const struct {
        const char* page;
        const char* at;
        K kind;
    } cases[] = {
        {sheet, "note", K::Comment},
        {sheet, "h1.big", K::Selector},
        {sheet, "#main", K::Selector},
        {sheet, "color", K::Property},
        {sheet, "#ff0000", K::Number},
        {sheet, "2px", K::Number},
        {sheet, "!important", K::Keyword},
        {sheet, "\"Times\"", K::Value},
        {sheet, "@media", K::AtRule},
        {sheet, "screen", K::Value},
        {sheet, "a:hover", K::Selector},
        {sheet, "text-decoration", K::Property},
        {sheet, "none", K::Value},
        {sheet, "{ color", K::Plain},
        {sheet, "</style>", K::Tag},
        // Past the sheet, text is text again.
        {sheet, "q {", K::Plain},
        {sheet, "r: s", K::Plain},
        {oldPage, "<!--", K::Comment},
        {oldPage, "P {", K::Selector},
        {oldPage, "COLOR", K::Property},
        {oldPage, "red", K::Value},
        {oldPage, "-->", K::Comment},
        {attributes, "\"color: blue", K::Value},
        {attributes, "color: blue", K::Property},
        {attributes, "blue", K::Value},
        {attributes, "50%", K::Number},
        {attributes, "%\"", K::Number},
        {attributes, "\" title", K::Value},
        {attributes, "color: x", K::Value},
        {attributes, "'margin", K::Value},
        {attributes, "margin:", K::Property},
        {attributes, "1em", K::Number},
        {script, "let", K::Keyword},
        {script, "n =", K::Plain},
        {script, "const", K::Keyword},
        {script, "0;", K::Number},
        {script, "'a'", K::Value},
        {script, "// c", K::Comment},
        {script, "function", K::Keyword},
        {script, "/x+/", K::Value},
    };
    EditBox box;
    box.resize(900, 300);
    box.show();
    HtmlColouring colouring(&box);
    for (const auto& c : cases) {
        const QByteArray page = c.page;
        if (box.bytesView() != page) {
            box.setBytes(page);
            settle();
        }
        ASSERT_GE(at(page, c.at), 0) << c.at;
        EXPECT_EQ(colourAt(box, at(page, c.at)), kindColour(c.kind)) << c.page << " at " << c.at;
        EXPECT_TRUE(box.bytesView() == page);
        EXPECT_EQ(box.SendScintilla(Sci::SCI_CANUNDO), 0);
    }
}

TEST(HtmlColouring, SheetsCutShortStillColourWhatTheyHave) {
    using K = HtmlColouring::Kind;
    // Unclosed comments, strings and blocks, and a closing brace too many.
    const struct {
        const char* css;
        bool declarations;
        std::vector<K> kinds;
    } cases[] = {
        {"/* x", false, {K::Comment, K::Comment, K::Comment, K::Comment}},
        {"a{b:'c", false, {K::Selector, K::Plain, K::Property, K::Plain, K::Value, K::Value}},
        {"}a:1", true, {K::Plain, K::Property, K::Plain, K::Number}},
        {"a:#f;b", true, {K::Property, K::Plain, K::Number, K::Number, K::Plain, K::Property}},
        {"", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlColouring::cssKinds(c.css, c.declarations), c.kinds) << c.css;
}

TEST(HtmlColouring, ColourSetFollowsTheBackground) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const QByteArray page = "<p class=\"x\">&amp;</p>";
    EditBox box;
    box.resize(600, 300);
    box.show();
    box.setBytes(page);
    HtmlColouring colouring(&box);
    settle();
    const struct {
        const char* name;
        QColor base, text;
        bool dark;
    } palettes[] = {
        {"dark", QColor(0x2a, 0x2a, 0x2a), QColor(0xe0, 0xe0, 0xe0), true},
        {"light", Qt::white, Qt::black, false},
        {"black", Qt::black, Qt::white, true},
        {"grey", QColor(0xf0, 0xf0, 0xf0), Qt::black, false},
        {"dim", QColor(0x40, 0x40, 0x40), Qt::white, true},
    };
    for (const auto& p : palettes) {
        QPalette palette = box.palette();
        palette.setColor(QPalette::Base, p.base);
        palette.setColor(QPalette::Text, p.text);
        box.setPalette(palette);
        settle();
        // The box shows the palette, and the colouring the set for it.
        const long back = box.SendScintilla(Sci::SCI_STYLEGETBACK,
                                            static_cast<unsigned long>(Sci::STYLE_DEFAULT));
        EXPECT_EQ(back, rgb(p.base)) << p.name;
        EXPECT_EQ(box.SendScintilla(Sci::SCI_STYLEGETFORE, 0UL), rgb(p.text)) << p.name;
        EXPECT_EQ(HtmlColouring::isDark(p.base), p.dark) << p.name;
        EXPECT_EQ(colourAt(box, at(page, "<p")), kindColour(HtmlColouring::Kind::Tag, p.dark))
            << p.name;
        EXPECT_EQ(colourAt(box, at(page, "&amp;")), kindColour(HtmlColouring::Kind::Entity, p.dark))
            << p.name;
        for (int k = 1; k < int(HtmlColouring::Kind::Count); ++k) {
            const QColor c = HtmlColouring::colour(HtmlColouring::Kind(k), p.dark);
            ASSERT_TRUE(c.isValid()) << k;
            EXPECT_GE(contrast(c, p.base), 4.5)
                << p.name << " kind " << k << " " << c.name().toStdString();
        }
        EXPECT_TRUE(box.bytesView() == page);
        EXPECT_EQ(box.SendScintilla(Sci::SCI_CANUNDO), 0);
    }
}

TEST(HtmlColouring, EditsBeforeShownTextRecolourIt) {
    EditBox box;
    box.resize(600, 300);
    box.show();
    const QByteArray text = "x\r\n<b>bold</b>\r\n";
    box.setBytes(text);
    HtmlColouring colouring(&box);
    settle();
    EXPECT_EQ(colourAt(box, at(text, "<b>")), lexerColour(QsciLexerHTML::Tag));
    // Opening a comment before it turns the rest into the comment.
    box.setCaretPos(0);
    box.setFocus();
    QTest::keyClicks(&box, "<!--");
    settle();
    // The four typed bytes moved the tag, so it is looked up 4 further on.
    EXPECT_EQ(colourAt(box, 4 + at(text, "<b>")), lexerColour(QsciLexerHTML::HTMLComment));
    // One undo has to take back all four key presses, as the next check wants the first text
    // again.
    box.undo();
    settle();
    EXPECT_TRUE(box.bytesView() == text);
    EXPECT_EQ(colourAt(box, at(text, "<b>")), lexerColour(QsciLexerHTML::Tag));
}

TEST(HtmlColouring, AfterEditsColoursAsTheSameTextAfresh) {
    // Each edit kind the box makes, in one step or several, alone or with undo and redo; the
    // copy the lexer works on must follow them whether or not after-edit notices come.
    const QByteArray text = "<p>one</p>\r\n<b>two</b>\r\n<i>three</i>\r\n";
    const std::vector<std::pair<const char*, std::function<void(EditBox&)>>> edits = {
        {"typed in the middle",
         [](EditBox& b) {
             b.setCaretPos(5);
             QTest::keyClicks(&b, "\"<!");
         }},
        {"selection replaced",
         [](EditBox& b) {
             b.selectBytes(3, 10);
             b.replaceSelectionBytes("<!-- x");
         }},
        {"deleted and undone",
         [](EditBox& b) {
             b.selectBytes(0, 14);
             b.replaceSelectionBytes({});
             b.undo();
         }},
        {"replacement undone and redone",
         [](EditBox& b) {
             b.selectBytes(12, 4);
             b.replaceSelectionBytes("<script>x");
             b.undo();
             b.redo();
         }},
        {"typed and deleted back",
         [](EditBox& b) {
             b.setCaretPos(0);
             QTest::keyClicks(&b, "<!-- ");
             QTest::keyClick(&b, Qt::Key_Backspace);
             QTest::keyClick(&b, Qt::Key_Delete);
         }},
    };
    for (const bool after : {false, true}) {
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(after);
            EditBox box;
            box.setAfterEditNotices(after);
            box.resize(600, 300);
            box.show();
            box.setFocus();
            box.setBytes(text);
            HtmlColouring colouring(&box);
            settle();
            edit(box);
            settle();
            EditBox fresh;
            fresh.resize(600, 300);
            fresh.show();
            fresh.setBytes(box.bytes());
            HtmlColouring reference(&fresh);
            settle();
            const qint64 n = box.byteLength();
            colouring.colourTo(n);
            reference.colourTo(n);
            for (qint64 pos = 0; pos < n; ++pos)
                ASSERT_EQ(colourAt(box, pos), colourAt(fresh, pos))
                    << pos << " " << box.bytes().constData();
        }
    }
}

TEST(HtmlColouring, EditsInALongLineColourAsTheSameTextAfresh) {
    // A page without line breaks is lexed again from a tag near the edit, not from its start;
    // the colours must be those of lexing it whole, also where the edit opens a comment or a
    // script that runs on.
    const QByteArray piece =
        "<p class=\"x\">caf\xc3\xa9 &amp; more</p><!-- c --><script>var a = "
        "\"<b>\"; if (a < 2) {}</script><style>p { color: red }</style>";
    const QByteArray text = piece.repeated(int(3 * 65536 / piece.size()));
    const qint64 late = text.size() - 3 * piece.size() + 5, middle = text.size() / 2;
    const std::vector<std::pair<const char*, std::function<void(EditBox&)>>> edits = {
        {"a comment opened late",
         [&](EditBox& b) {
             b.setCaretPos(late);
             QTest::keyClicks(&b, "<!--");
         }},
        {"a script opened in the middle",
         [&](EditBox& b) {
             b.setCaretPos(middle);
             QTest::keyClicks(&b, "<script>x = '");
         }},
        {"a quote typed into a tag and taken back",
         [&](EditBox& b) {
             b.setCaretPos(text.indexOf("class", middle) + 6);
             QTest::keyClicks(&b, "\"");
             QTest::keyClick(&b, Qt::Key_Backspace);
         }},
        {"a comment opened and undone",
         [&](EditBox& b) {
             b.setCaretPos(middle);
             QTest::keyClicks(&b, "<!--");
             b.undo();
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Shown whole: a windowed line keeps no colours outside its window.
        EditBox box;
        box.setLineWindows(false);
        box.resize(600, 300);
        box.show();
        box.setFocus();
        box.setBytes(text);
        HtmlColouring colouring(&box);
        colouring.colourTo(text.size());
        edit(box);
        settle();
        EditBox fresh;
        fresh.setLineWindows(false);
        fresh.setBytes(box.bytes());
        HtmlColouring reference(&fresh);
        const qint64 n = box.byteLength();
        colouring.colourTo(n);
        reference.colourTo(n);
        for (qint64 pos = 0; pos < n; ++pos)
            ASSERT_EQ(colourAt(box, pos), colourAt(fresh, pos)) << pos;
    }
}

TEST(HtmlColouring, TextShownLaterGetsItsColours) {
    // Only what is shown gets colours: text the lexer passed on its way to the end, and text
    // after an edit that changed it, get theirs when they are shown.
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "<p class=\"a\">line " + QByteArray::number(i) + "</p>\r\n";
    EditBox box;
    box.resize(600, 300);
    box.show();
    box.setBytes(text);
    HtmlColouring colouring(&box);
    settle();
    const auto show = [&](int line) {
        box.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
        settle();
    };
    const auto asFresh = [&](qint64 pos) {
        EditBox fresh;
        fresh.setBytes(box.bytes());
        HtmlColouring reference(&fresh);
        reference.colourTo(pos + 20);
        for (qint64 p = pos; p < pos + 20; ++p)
            EXPECT_EQ(colourAt(box, p), colourAt(fresh, p)) << p;
    };
    show(2990);
    asFresh(text.indexOf("line 2995"));
    show(1500);
    asFresh(text.indexOf("line 1505"));
    box.setFocus();
    box.setCaretPos(0);
    QTest::keyClicks(&box, "<!--");
    show(2990);
    const qint64 last = box.bytes().lastIndexOf("line");
    EXPECT_EQ(colourAt(box, last), lexerColour(QsciLexerHTML::HTMLComment));
    asFresh(last);
}

TEST(HtmlColouring, OfALongLineWhatIsShown) {
    EditBox box;
    box.resize(600, 300);
    box.show();
    // 25 bytes repeated 12000 times make one line of 300000 bytes, far wider than the box. The
    // position size - 4 is the slash of the last closing tag.
    const QByteArray text = QByteArray("<a href=\"x.htm\">link</a> ").repeated(12000);
    box.setBytes(text);
    HtmlColouring colouring(&box);
    settle();
    EXPECT_EQ(colourAt(box, 0), lexerColour(QsciLexerHTML::Tag));
    EXPECT_EQ(colourAt(box, text.size() - 4), -1);  // far off to the right, not yet coloured
    box.SendScintilla(Sci::SCI_DOCUMENTEND);
    settle();
    EXPECT_EQ(colourAt(box, text.size() - 4), lexerColour(QsciLexerHTML::Tag));
    EXPECT_TRUE(box.bytesView() == text);
}

TEST(HtmlColouring, OwnStylesWinOverColours) {
    EditBox box;
    box.resize(600, 300);
    box.show();
    // The limit is far above the 20 bytes of the text, so the box keeps style bytes, which the
    // styling below needs.
    box.setStyleMemoryLimit(1 << 20);
    const QByteArray text = "<a href=\"x\">link</a>";
    box.setBytes(text);
    HtmlColouring colouring(&box);
    settle();
    ASSERT_EQ(colourAt(box, 0), lexerColour(QsciLexerHTML::Tag));
    // A display format (style 1) over "<a href"; the rest stays coloured.
    box.SendScintilla(Sci::SCI_STARTSTYLING, 0UL);
    box.SendScintilla(Sci::SCI_SETSTYLING, 7UL, 1L);
    settle();
    for (qint64 pos = 0; pos < 7; ++pos) EXPECT_EQ(colourAt(box, pos), -1) << pos;
    EXPECT_EQ(colourAt(box, at(text, "\"x\"")), lexerColour(QsciLexerHTML::HTMLDoubleQuotedString));
    EXPECT_TRUE(box.bytesView() == text);
}

TEST(HtmlColouring, OffAboveTheSizeLimit) {
    EditBox box;
    box.resize(600, 300);
    box.show();
    HtmlColouring colouring(&box);
    QSignalSpy status(&colouring, &HtmlColouring::statusChanged);
    for (qint64 size : {HtmlColouring::kSizeLimit, HtmlColouring::kSizeLimit + 1}) {
        QByteArray text = QByteArray("<b>x</b>\r\n").repeated(size / 10 + 1);
        text.truncate(size);
        box.setBytes(text);
        settle();
        const bool within = size <= HtmlColouring::kSizeLimit;
        EXPECT_EQ(colouring.active(), within) << size;
        EXPECT_EQ(colourAt(box, 0), within ? lexerColour(QsciLexerHTML::Tag) : -1) << size;
        EXPECT_EQ(colouring.statusText().isEmpty(), within) << size;
        EXPECT_FALSE(box.hasStyleMemory());
        EXPECT_EQ(box.byteLength(), size);
    }
    ASSERT_EQ(status.count(), 1);
    EXPECT_TRUE(status.last().at(0).toString().contains(QStringLiteral("16 MB")));
    // The next, smaller document is coloured again and the notice goes.
    box.setBytes("<i>y</i>");
    settle();
    EXPECT_TRUE(colouring.active());
    EXPECT_EQ(status.count(), 2);
    EXPECT_TRUE(status.last().at(0).toString().isEmpty());
    // A document typed past the limit stops being coloured.
    QByteArray full = QByteArray("<b>x</b>\r\n").repeated(HtmlColouring::kSizeLimit / 10 + 1);
    full.truncate(HtmlColouring::kSizeLimit);
    box.setBytes(full);
    settle();
    ASSERT_TRUE(colouring.active());
    box.setFocus();
    box.setCaretPos(0);
    QTest::keyClicks(&box, "<");
    settle();
    EXPECT_FALSE(colouring.active());
    EXPECT_FALSE(colouring.statusText().isEmpty());
    // Switched off, a large document says nothing.
    colouring.setEnabled(false);
    box.setBytes(QByteArray("<b>x</b>\r\n").repeated(HtmlColouring::kSizeLimit / 10 + 1));
    EXPECT_TRUE(colouring.statusText().isEmpty());
}

TEST(HtmlColouring, ChoiceKeptBesideOtherLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("options.zvn");
    EXPECT_TRUE(readColourChoice(path));  // no file yet
    // The value is in Latin-1 bytes that are not valid UTF-8, so decoding and encoding the file as
    // UTF-8 would damage this line.
    ASSERT_TRUE(textfiles::writeLines(path, {"Other=\xe9t\xe9", "Colour HTML=False"}));
    EXPECT_FALSE(readColourChoice(path));
    ASSERT_TRUE(writeColourChoice(path, true));
    EXPECT_TRUE(readColourChoice(path));
    ASSERT_TRUE(writeColourChoice(path, false));
    EXPECT_FALSE(readColourChoice(path));
    // The whole file is compared: the other line is untouched and the setting was changed in its
    // place, not added again.
    EXPECT_EQ(textfiles::readWhole(path).value_or(""), "Other=\xe9t\xe9\r\nColour HTML=False\r\n");
}
