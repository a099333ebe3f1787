// Overlay, group and variables files: naming, formats and the loading rules.
#include <QFileInfo>

#include "overlay_files.h"
#include "support/overlay_testing.h"

using namespace overlaytest;
namespace of = overlayfiles;

namespace {

// Adds nothing to the shared fixture, whose directory, clock and variables the tests use; it gives
// this suite its own name.
class OverlayFilesTest : public OverlayFixture {};

// Names are upper-cased on loading, but only ASCII letters change: the two bytes of the accented
// letter stay as they are. The first = splits a line, so eq gets a=b, and blanks in a value are
// kept. Lines may end in CR LF, LF or CR.
TEST_F(OverlayFilesTest, VariablesFileLoading) {
    writeVariables(
        ";name=comment\r\n"
        "name=Pat\r\n"
        "no equals sign\r\n"
        "\r\n"
        "Phone=555 1221 \r\n"
        "NAME=second\r\n"
        "eq=a=b\n"
        "=nameless\r\n"
        "caf\xc3\xa9=x\r");
    // Duplicates and the empty name keep their places in the list, while the comment and the lines
    // without = are dropped.
    EXPECT_EQ(vars.namelist(),
              (QList<QByteArray>{"NAME", "PHONE", "NAME", "EQ", "", "CAF\xc3\xa9"}));
    EXPECT_EQ(vars.GetGlobalVariable("Name"), "Pat");  // the first of duplicates
    EXPECT_EQ(vars.GetGlobalVariable("phone"), "555 1221 ");
    EXPECT_EQ(vars.GetGlobalVariable("eq"), "a=b");
    EXPECT_EQ(vars.GetGlobalVariable("CAF\xc3\xa9"), "x");
    EXPECT_EQ(vars.GetGlobalVariable("missing"), "");

    // Loading a missing file reports nothing but still empties the list, so values from the
    // earlier file do not linger.
    vars.LoadGlobalVariables(path(QStringLiteral("overlay\\nothere.var")));
    EXPECT_TRUE(vars.namelist().isEmpty());
}

TEST_F(OverlayFilesTest, SetReplacesInPlaceAndKeepsTheNameAsWritten) {
    writeVariables("a=1\r\nb=2\r\n");
    // B finds the loaded b in any case and takes over its slot. A name not yet present is appended
    // as written, which is why newOne is not upper-cased like the loaded ones.
    vars.SetGlobalVariable("B", "two\r\nlines\r\n");
    vars.SetGlobalVariable("newOne", "n");
    EXPECT_EQ(vars.namelist(), (QList<QByteArray>{"A", "B", "newOne"}));
    // The stored value keeps its line breaks; looking it up by name removes them, so the same
    // variable reads as twolines below.
    EXPECT_EQ(vars.valuelist()[1], "two\r\nlines\r\n");
    EXPECT_EQ(vars.GetGlobalVariable("b"), "twolines");
    EXPECT_EQ(vars.GetGlobalVariable("NEWONE"), "n");
}

TEST_F(OverlayFilesTest, DefaultVariablesFile) {
    ASSERT_TRUE(of::writeDefaultVariables(dir));
    auto lines = textfiles::readLines(of::variablesFile(dir));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 28);
    EXPECT_EQ(lines->first(), ";Vantrel Global Variables File V1.0");
    EXPECT_EQ(lines->at(14), ";$G$[*variablename*]");
    EXPECT_EQ(textfiles::readWhole(of::variablesFile(dir))->right(27),
              "company=Music Makers Inc.\r\n");
    vars.LoadGlobalVariables(of::variablesFile(dir));
    // Only the three sample entries survive loading, so the explanatory lines, such as the
    // directive example checked above, do not turn into variables.
    EXPECT_EQ(vars.namelist(), (QList<QByteArray>{"NAME", "PHONE", "COMPANY"}));
    EXPECT_EQ(vars.GetGlobalVariable("name"), "Pat Ordway");
}

TEST_F(OverlayFilesTest, NewNamesComeFromTheClockAndNeverOverwrite) {
    // A new ID is the minute and second followed by a drawn number without padding: 14:07:09 gives
    // 0709 and then 0 to 9999, hence 5 to 8 characters.
    clock.setNow(QDateTime(QDate(2001, 11, 3), QTime(14, 7, 9)));
    // Predict the first draws with a generator of the same seed.
    chance::FixedSource twin(clock.now());
    const int first = int(twin.unit() * 10000);

    const QByteArray id = of::newOverlayId(dir);
    EXPECT_EQ(id, "0709" + QByteArray::number(first));
    EXPECT_GE(id.size(), 5);
    EXPECT_LE(id.size(), 8);

    // Installing a fresh generator with the same seed makes the next ID start from the same draw.
    // That name is now taken by the file below, so another must be drawn and the file left as it
    // was.
    chance::FixedSource again(clock.now());
    chance::install(&again);
    writeFile(QStringLiteral("overlay\\") + QString::fromLatin1(id), "keep me\r\n");
    const QByteArray other = of::newOverlayId(dir);
    EXPECT_NE(other, id);
    EXPECT_TRUE(other.startsWith("0709"));
    EXPECT_EQ(textfiles::readWhole(of::overlayPath(dir, id)).value_or(""), "keep me\r\n");

    const QByteArray group = of::createGroupFile(dir).value_or({});
    EXPECT_TRUE(group.startsWith("11") && group.endsWith("GR")) << group.constData();
    EXPECT_TRUE(QFileInfo(of::overlayPath(dir, group)).isFile());
    EXPECT_EQ(QFileInfo(of::overlayPath(dir, group)).size(), 0);
    // The generator installed above is a local object, so the clock is put back before it goes out
    // of scope.
    chance::install(&clock);
}

TEST_F(OverlayFilesTest, OverlayTextTrailingLineBreaks) {
    struct Case {
        QByteArray file, used;
    };
    // The text behaves as if split into lines, joined with CR LF, and then relieved of one more
    // break at its end. Three breaks after abc give the lines abc, empty, empty; joined they end
    // in two breaks, and one is dropped.
    const Case cases[] = {
        {"abc\r\n", "abc"},
        {"abc", "abc"},
        {"abc\r\n\r\n", "abc"},                    // two line breaks: both dropped
        {"abc\r\n\r\n\r\n", "abc\r\n"},            // three: one kept
        {"a\nb\n\n", "a\r\nb"},                    // lines ended by LF alone
        {"a\rb\r", "a\r\nb"},                      // by CR alone
        {"a\n\rb\r\r\nc", "a\r\n\r\nb\r\n\r\nc"},  // LF CR and CR CR LF: two ends each
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        writeFile(QStringLiteral("overlay\\1234"), c.file);
        EXPECT_EQ(of::loadOverlayText(dir, "1234").value_or("?"), c.used);
    }
    const auto missing = of::loadOverlayText(dir, "9876");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().number, 53);
    // An ID that leads out of the overlay folder gets its own number, 52, and not the 53 of a file
    // that is not there.
    const auto outside = of::loadOverlayText(dir, "../1234");
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.failure().number, 52);

    // Writing adds one line break and loading takes it off again, so text without a trailing break
    // comes back unchanged.
    ASSERT_TRUE(of::writeOverlay(dir, "4321", "text\r\nmore"));
    EXPECT_EQ(textfiles::readWhole(of::overlayPath(dir, "4321")).value_or(""), "text\r\nmore\r\n");
    EXPECT_EQ(of::loadOverlayText(dir, "4321").value_or("?"), "text\r\nmore");
}

TEST_F(OverlayFilesTest, GroupsAndPopupFiles) {
    // Before anything is written, missing files read as no groups and an empty name, not as
    // failures.
    EXPECT_TRUE(of::readGroups(dir).isEmpty());
    EXPECT_EQ(of::readPopupGroup(dir), "");

    // Each group takes two lines, its name and then its file. Group files below use the same
    // layout for title and ID, so an odd line at the end has no partner.
    ASSERT_TRUE(of::writeGroups(dir, {{"My pages", "015GR"}, {"Other", "0299GR"}}));
    EXPECT_EQ(textfiles::readWhole(path(QStringLiteral("groups.zvn"))).value_or(""),
              "My pages\r\n015GR\r\nOther\r\n0299GR\r\n");
    const auto groups = of::readGroups(dir);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[1].name, "Other");
    EXPECT_EQ(groups[1].file, "0299GR");

    ASSERT_TRUE(of::writePopupGroup(dir, "015GR"));
    EXPECT_EQ(textfiles::readWhole(path(QStringLiteral("popupgrp.zvn"))).value_or(""), "015GR\r\n");
    EXPECT_EQ(of::readPopupGroup(dir), "015GR");

    ASSERT_TRUE(of::writeGroupFile(dir, "015GR", {{"Header", "12345"}, {"Footer", "54321"}}));
    EXPECT_EQ(textfiles::readWhole(of::overlayPath(dir, "015GR")).value_or(""),
              "Header\r\n12345\r\nFooter\r\n54321\r\n");
    // A title whose ID line is missing is dropped.
    writeFile(QStringLiteral("overlay\\016GR"), "Header\r\n12345\r\nCut off\r\n");
    const auto entries = of::readGroupFile(dir, "016GR");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->at(0).title, "Header");
    EXPECT_EQ(entries->at(0).id, "12345");
    // The groups file does exist by now, so the refusal is due to its place outside the overlay
    // folder.
    EXPECT_FALSE(of::readGroupFile(dir, "../groups.zvn"));
}

}  // namespace
