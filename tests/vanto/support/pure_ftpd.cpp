/*
 * Sets up and runs a real pure-ftpd for the FTP tests, with its user database and served root in
 * temporary directories. The constructor works in a fixed order: fetch the programs if need be,
 * hash the password, build the database, start the server. A step that fails returns early with
 * the port still 0, which is what started() tests. put() and get() work on the root directly on
 * disk, past the server.
 */
#include "pure_ftpd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "net_peer.h"
#include "secure_peers.h"
#include "text_files.h"

namespace {

// The unpacked package: beside the test programs' folder in the build tree.
QString programsDir() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../pure-ftpd"));
}

}  // namespace

PureFtpd::PureFtpd() {
    const QString dir = programsDir();
    const QString server = dir + QStringLiteral("/usr/sbin/pure-ftpd");
    if (!QFileInfo::exists(server)) {
        const QString fetch =
            QDir(PeerServer::peersDir())
                .absoluteFilePath(QStringLiteral("../../scripts/fetch-pure-ftpd"));
        if (!runTool(fetch, {dir}, &m_errors)) return;
    }
    // The virtual user runs as nobody: the root must be open to it.
    QFile::setPermissions(m_root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString passwd = m_dir.filePath(QStringLiteral("passwd"));
    const QString db = m_dir.filePath(QStringLiteral("users.pdb"));
    // The tool's own hash is slow by design (seconds per log-on); MD5-crypt is plenty here.
    QString hash;
    if (!runTool(QStringLiteral("openssl"),
                 {QStringLiteral("passwd"), QStringLiteral("-1"), QStringLiteral("secret")}, &hash))
        return;
    // One entry in pure-pw's text format: name, hash, uid, gid, an empty field, home. The "/./"
    // after the root marks where the user is chrooted. trimmed() drops the newline openssl prints,
    // which would break the entry in two.
    EXPECT_TRUE(textfiles::writeWhole(passwd,
                                      "user:" + hash.trimmed().toUtf8() + ":65534:65534::" +
                                          QFile::encodeName(m_root.path()) + "/./::::::::::::\n",
                                      false));
    if (!runTool(dir + QStringLiteral("/usr/bin/pure-pw"),
                 {QStringLiteral("mkdb"), db, QStringLiteral("-f"), passwd}, &m_errors))
        return;
    // The arguments are built anew for each port tried. -E refuses anonymous log-ons, -H skips
    // host name lookups, -4 keeps to IPv4 and -A chroots everyone.
    m_port = startOnFreePort(m_process, server, [&](int port) {
        return QStringList{QStringLiteral("-S"), QStringLiteral("127.0.0.1,%1").arg(port),
                           QStringLiteral("-l"), QStringLiteral("puredb:") + db,
                           QStringLiteral("-E"), QStringLiteral("-H"),
                           QStringLiteral("-4"), QStringLiteral("-A")};
    });
    if (!m_port) m_errors = QString::fromLocal8Bit(m_process.readAll());
}

PureFtpd::~PureFtpd() {
    m_process.kill();
    m_process.waitForFinished(5000);
}

// Only the directory that holds the file is opened: for "a/b/c.txt" that is a/b, while a keeps the
// mode mkpath gave it.
void PureFtpd::put(const QString& rel, const QByteArray& content) const {
    const QString dir = QFileInfo(path(rel)).absolutePath();
    QDir().mkpath(dir);
    // Open to the virtual user, who runs as nobody.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                   QFileDevice::WriteOther | QFileDevice::ExeOther);
    EXPECT_TRUE(textfiles::writeWhole(path(rel), content, false));
}

QByteArray PureFtpd::get(const QString& rel) const {
    return textfiles::readWhole(path(rel)).value_or("<none>");
}
