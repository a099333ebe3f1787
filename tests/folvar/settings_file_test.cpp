// The settings store's file: read and written as bytes, in the toolkit's INI form.
#include "settings_file.h"

#include <QDir>
#include <QFileInfo>

#include "folvar_fixture.h"

namespace {

// A file that cannot be read yields "<missing>", so a comparison does not mistake it for an empty
// one.
QByteArray contentsOf(const QString& path) {
    return textfiles::readWhole(path).value_or(QByteArray("<missing>"));
}

// Works in two steps: writing back the values just read must leave the bytes identical, and real
// changes must then touch only their own lines.
TEST(SettingsFile, KeepsEveryLineItDoesNotChange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.ini");
    // Holds what a parse and rewrite would easily lose: a comment, CR LF ends, blanks around a key
    // and its value, a foreign section, and bytes such as F6 and E9 that are not UTF-8 where they
    // stand.
    const QByteArray before =
        "; kept by hand\r\n"
        "[Browser%20Options]\r\n"
        "Web=/opt/br\xf6wser\r\n"
        "\r\n"
        "[Window%20Options]\r\n"
        "TheFontName = Caf\xe9 Sans \r\n"
        "TheFontSize=10\r\n"
        "\r\n"
        "[Someone%20Else]\r\n"
        "Note=\xff\xfe raw\r\n";
    ASSERT_TRUE(textfiles::writeWhole(path, before, false));
    SettingsFile f;
    ASSERT_TRUE(f.load(path));
    // Setting what was read, even where it was not UTF-8, changes nothing.
    for (const auto& [section, key] :
         {std::pair{"Browser Options", "Web"}, std::pair{"Window Options", "TheFontName"},
          std::pair{"Window Options", "TheFontSize"}}) {
        // The lookup uses the plain section name "Browser Options", though the file spells it with
        // %20.
        const auto v = f.value(section, key);
        ASSERT_TRUE(v.has_value()) << key;
        f.setValue(section, key, *v);
    }
    EXPECT_EQ(f.bytes(), before);
    // Three kinds of change: an existing key, a new key in an existing section, and a key whose
    // section does not exist yet.
    f.setValue("Window Options", "TheFontSize", "12");
    f.setValue("Window Options", "LowerCheck", "True");
    f.setValue("Menu Array Values", "MenuArray0", "/srv/a page.htm");
    ASSERT_TRUE(f.save(path));
    // The font size changes in place from 10 to 12. LowerCheck goes after the last key of its
    // section, ahead of the blank line, and the new section goes to the end behind a blank line of
    // its own. The added lines end in CR LF like the rest.
    EXPECT_EQ(contentsOf(path), QByteArray("; kept by hand\r\n"
                                           "[Browser%20Options]\r\n"
                                           "Web=/opt/br\xf6wser\r\n"
                                           "\r\n"
                                           "[Window%20Options]\r\n"
                                           "TheFontName = Caf\xe9 Sans \r\n"
                                           "TheFontSize=12\r\n"
                                           "LowerCheck=True\r\n"
                                           "\r\n"
                                           "[Someone%20Else]\r\n"
                                           "Note=\xff\xfe raw\r\n"
                                           "\r\n"
                                           "[Menu%20Array%20Values]\r\n"
                                           "MenuArray0=/srv/a page.htm\r\n"));
}

// Each value is checked in both directions: written by SettingsFile and read by QSettings, then
// written by QSettings and read by SettingsFile. Both sides must therefore agree on quoting and
// escapes.
TEST(SettingsFile, ValuesTravelBothWaysWithTheToolkitsSettings) {
    // Ends in a zero because QString::fromUtf16 is called without a length.
    const char16_t kelvin[] = {0x212A, 0};
    // Commas, semicolons, quotes, backslashes, outer blanks and a leading @ have a meaning of
    // their own in the INI form, so they must be escaped or quoted. The last value is split into
    // two literals because \x01ab would be read as a single escape.
    const QString values[] = {
        "",
        "plain",
        "a,b",
        " leading",
        "trailing ",
        "x=y",
        "semi;colon",
        "say \"hi\"",
        "back\\slash",
        "@at",
        "@@twice",
        "tab\there",
        "line\r\nend",
        QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"),
        QString::fromUtf16(kelvin),
        "C:\\Program Files\\Browser\\browser.exe",
        "0x1f\x01"
        "ab",
    };
    QTemporaryDir dir;
    int n = 0;
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        // Files of their own: the toolkit caches a settings file by name and may miss a rewrite
        // within the same second that keeps its size.
        ++n;
        const QString ours = dir.filePath(QStringLiteral("ours%1.ini").arg(n));
        const QString theirs = dir.filePath(QStringLiteral("theirs%1.ini").arg(n));
        SettingsFile f;
        // The file does not exist yet; load() must accept that and start out empty.
        ASSERT_TRUE(f.load(ours));
        f.setValue("Browser Options", "Web", v);
        ASSERT_TRUE(f.save(ours));
        EXPECT_EQ(QSettings(ours, QSettings::IniFormat).value("Browser Options/Web").toString(), v)
            << contentsOf(ours).toStdString();
        {
            // QSettings writes its changes at the latest when it is destroyed, so the inner block
            // has to end before the file is loaded below.
            QSettings s(theirs, QSettings::IniFormat);
            s.setValue("Browser Options/Web", v);
        }
        SettingsFile g;
        ASSERT_TRUE(g.load(theirs));
        EXPECT_EQ(g.value("Browser Options", "Web").value_or("<none>"), v)
            << contentsOf(theirs).toStdString();
    }
}

// The same promise seen from the whole program: a start, one changed option and an exit must leave
// the other lines of the store as they were.
TEST_F(FolvarTest, ExitKeepsTheSettingsBytesItDidNotChange) {
    // Mended: every exit rewrote the store, and a byte that was not UTF-8 became U+FFFD.
    const QString path = FolvarSettings::storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray kept =
        "[Browser%20Options]\n"
        "Web=/opt/br\xf6wser\n"
        "\n"
        "[Menu%20Array%20Values]\n"
        "MenuArray0=/home/j\xfcrgen/page.htm\n"
        "; mine\n"
        "[Other]\n"
        "Note=caf\xe9\n";
    // The store is written before start(), so that the window reads these lines and not its
    // defaults.
    put(path, kept);
    frmFolvarin* w = start();
    // Makes sure the entry with the byte FC was read at all; otherwise its survival would say
    // little about reading and writing it back.
    EXPECT_FALSE(w->recentEntry(0).isEmpty());
    w->setLowerCaseTags(true);
    ASSERT_TRUE(exit(w));
    const QByteArray after = contents(path);
    // Lines are looked for one by one because the exit adds keys of its own between them. The
    // piece after the last newline is empty and asks only for a newline.
    for (const QByteArray& line : kept.split('\n'))
        EXPECT_TRUE(after.contains(line + '\n')) << line.toStdString();
    EXPECT_EQ(stored("Window Options", "LowerCheck"), "True");
    // The prepared file names no font, so this value was put there by the program.
    EXPECT_EQ(stored("Window Options", "TheFontName"), "Arial");
}

TEST_F(FolvarTest, ExitSaysSoWhenTheSettingsCannotBeWritten) {
    // A directory where the store's file should be: nothing can be read or written there.
    const QString path = FolvarSettings::storePath();
    ASSERT_TRUE(QDir().mkpath(path));
    frmFolvarin* w = start();
    ScriptedPrompts script;
    // One message is expected and answered in advance. The failure is reported, but it does not
    // hold back the exit, which still returns true.
    script.message();
    EXPECT_TRUE(exit(w));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("The settings could not be saved to " +
                                                  QDir::toNativeSeparators(path) + "\r\n\r\n"))
        << script.shown()[0].text.toStdString();
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Critical);
    // The failed save must not have removed the directory or put a file in its place.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
