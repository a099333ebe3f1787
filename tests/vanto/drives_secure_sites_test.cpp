// Sites that name their protocol: the site line's scheme, the drive lists' protocol names, and
// site files that read the same in both directions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "drive_list.h"
#include "mappings_dialog.h"
#include "remote_drive_table.h"
#include "site_address.h"
#include "support/drives_testing.h"
#include "testing/scripted_prompts.h"
#include "working_dir.h"

namespace {

struct SiteRow {
    const char* why;
    const char* site;
    SiteProtocol protocol;
    const char* host;
    int port;        // as given, 0 for none
    int connectsTo;  // the port used
    // The normal form: scheme in small letters and left out for plain FTP, outer blanks and a lone
    // trailing slash dropped, the case of the host kept.
    const char* text;
};

const SiteRow siteRows[] = {
    {"no scheme is plain FTP, as in older files", "ftp.example.com", SiteProtocol::Ftp,
     "ftp.example.com", 0, 21, "ftp.example.com"},
    {"a port without a scheme", "127.0.0.1:2121", SiteProtocol::Ftp, "127.0.0.1", 2121, 2121,
     "127.0.0.1:2121"},
    {"ftp:// is plain FTP and is written without it", "ftp://host", SiteProtocol::Ftp, "host", 0,
     21, "host"},
    {"explicit TLS keeps port 21", "ftpes://host", SiteProtocol::FtpTls, "host", 0, 21,
     "ftpes://host"},
    {"implicit TLS defaults to 990", "ftps://host", SiteProtocol::FtpImplicitTls, "host", 0, 990,
     "ftps://host"},
    {"SFTP defaults to 22", "sftp://host", SiteProtocol::Sftp, "host", 0, 22, "sftp://host"},
    {"scheme in capitals, blanks and a trailing slash", "  SFTP://Host:2222/ ", SiteProtocol::Sftp,
     "Host", 2222, 2222, "sftp://Host:2222"},
    {"an IPv6 address keeps its brackets in the text", "sftp://[::1]:22", SiteProtocol::Sftp, "::1",
     22, 22, "sftp://[::1]:22"},
};

}  // namespace

TEST(SiteAddress, EachSiteGivesItsProtocolHostAndPort) {
    for (const SiteRow& r : siteRows) {
        SCOPED_TRACE(r.why);
        const SiteAddress a = SiteAddress::parse(QString::fromUtf8(r.site));
        EXPECT_EQ(a.protocol, r.protocol);
        EXPECT_EQ(a.host, QString::fromUtf8(r.host));
        EXPECT_EQ(a.port, r.port);
        EXPECT_EQ(a.effectivePort(), r.connectsTo);
        EXPECT_EQ(a.text(), QString::fromUtf8(r.text));
        // The text reads back as the same site.
        const SiteAddress again = SiteAddress::parse(a.text());
        EXPECT_EQ(again.protocol, a.protocol);
        EXPECT_EQ(again.effectivePort(), a.effectivePort());
    }
    for (const char* bad : {"http://host", "sftp://", "ftps://host:0", "sftp://two words",
                            "ftp://host/pub", "://host"}) {
        SiteAddress out;
        EXPECT_FALSE(SiteAddress::tryParse(QString::fromUtf8(bad), &out)) << bad;
    }
}

TEST(SiteAddress, DriveListsNameTheProtocolWhereItIsNotPlainFtp) {
    RemoteDriveTable t;
    t.append(QStringLiteral("ftp.example.com"), {}, {}, {}, QStringLiteral("Plain"));
    t.append(QStringLiteral("sftp://host"), {}, {}, {}, QStringLiteral("My site"));
    t.append(QStringLiteral("ftpes://host:2121"), {}, {}, {}, QStringLiteral("Explicit"));
    t.append(QStringLiteral("ftps://host"), {}, {}, {}, QStringLiteral("Implicit"));
    t.append(QStringLiteral("not a site"), {}, {}, {}, QStringLiteral("Broken"));
    // An upload list leaves out the local drives, but C and D still use up their letters. The
    // first remote drive is therefore E, and a position in the list equals the drive's index in
    // the table.
    const DriveList list =
        BuildDriveList(DialogKind::Upload, {QStringLiteral("C"), QStringLiteral("D")}, t);
    // "not a site" does not parse because of its blanks, yet the drive keeps its entry and letter
    // and is labelled like plain FTP.
    EXPECT_EQ(list.entries,
              QStringList({"E: (Plain) [Remote Drive]", "F: (My site) [Remote Drive, SFTP]",
                           "G: (Explicit) [Remote Drive, FTP over TLS]",
                           "H: (Implicit) [Remote Drive, FTP over implicit TLS]",
                           "I: (Broken) [Remote Drive]"}));
    for (int i = 0; i < list.entries.size(); ++i) {
        // The kind has to be recognised with and without a protocol name inside the brackets.
        EXPECT_EQ(entryKind(list.entries[i]), EntryKind::Remote) << i;
        EXPECT_EQ(entryDriveIndex(list, i), i);
        EXPECT_EQ(entryLetters(list.entries[i]), QString(QChar('E' + i)));
    }
}

TEST(SiteAddress, SiteFilesKeepFiveLinesPerDriveInBothDirections) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sites.zvn"));
    // A file of an older version, and one with the new site lines: the same five-line rule.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "ftp.example.com\r\nuser\r\n\r\n/pub\r\nOld\r\n"
        "sftp://host:2222\r\nme\r\n\r\n\r\nNew\r\n");
    // Closing flushes the buffered bytes, so that the table reads the whole file; the same object
    // is opened again below.
    f.close();
    RemoteDriveTable t;
    ASSERT_TRUE(t.read(path));
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.sitelist, QStringList({"ftp.example.com", "sftp://host:2222"}));
    EXPECT_EQ(t.descriptionlist, QStringList({"Old", "New"}));
    ASSERT_TRUE(t.write(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Empty passwords and directories must come back as empty lines, or the fields behind them
    // would move up.
    EXPECT_EQ(f.readAll(),
              "ftp.example.com\r\nuser\r\n\r\n/pub\r\nOld\r\n"
              "sftp://host:2222\r\nme\r\n\r\n\r\nNew\r\n");
}

TEST(SiteAddress, MappingsChoosesProtocolAndPortForTheSelectedDrive) {
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    TemporaryKey key;
    RemoteDriveTable drives;
    const QStringList local{"C"};
    drives.append(QStringLiteral("plain.example"), {}, {}, {}, QStringLiteral("Plain"));
    MappingsDialog m(drives, local, dir);
    int changes = 0;
    QObject::connect(&m, &MappingsDialog::driveTableChanged, [&] { ++changes; });
    EXPECT_EQ(m.protocol->currentText(), "FTP");
    EXPECT_EQ(m.port->text(), "");
    EXPECT_EQ(m.port->placeholderText(), "21");
    QStringList offered;
    for (int i = 0; i < m.protocol->count(); ++i) offered << m.protocol->itemText(i);
    // The order counts as well: index 0 is used further down to choose plain FTP.
    EXPECT_EQ(offered, QStringList({"FTP", "FTP over TLS", "FTP over implicit TLS", "SFTP"}));

    // A typed address with a scheme sets the protocol and port.
    {
        ScriptedPrompts s;
        // The answer has to be queued before the click, because the click itself asks for the
        // address.
        s.input(QStringLiteral("sftp://host.example:2222"));
        m.addButton->click();
    }
    EXPECT_EQ(m.protocol->currentText(), "SFTP");
    EXPECT_EQ(m.port->text(), "2222");
    // Adding a drive also reports a change, so the count restarts to measure "Save" alone.
    changes = 0;

    // "Save" writes protocol and port into the site line; the host stays.
    m.sitelist->setCurrentRow(0);
    m.protocol->setCurrentIndex(m.protocol->findText(QStringLiteral("FTP over TLS")));
    EXPECT_EQ(m.port->placeholderText(), "21");
    m.port->setText(QStringLiteral("2121"));
    EXPECT_EQ(drives.sitelist[0], "plain.example");  // nothing before "Save"
    m.saveButton->click();
    EXPECT_EQ(drives.sitelist[0], "ftpes://plain.example:2121");
    EXPECT_EQ(m.sitelist->item(0)->text(), "ftpes://plain.example:2121");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BuildDriveList(DialogKind::Upload, local, drives).entries.value(0),
              "D: (Plain) [Remote Drive, FTP over TLS]");
    // Back to plain FTP on its own port: the old form of the site line.
    m.protocol->setCurrentIndex(0);
    m.port->clear();
    m.saveButton->click();
    // With index 0 and an empty port box neither scheme nor port is written, which leaves just the
    // host.
    EXPECT_EQ(drives.sitelist[0], "plain.example");
    m.closeButton->click();
    QFile f(dir.path(QStringLiteral("sites.zvn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The added drive has only a site, so its record is that line and four empty ones.
    EXPECT_EQ(f.readAll(),
              "plain.example\r\n\r\n\r\n\r\nPlain\r\n"
              "sftp://host.example:2222\r\n\r\n\r\n\r\n\r\n");
}
