#include <command_line.h>
#include <prompts.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cstdio>
#include <memory>

#include "frmFolvarin.h"
#include "single_instance.h"

namespace {
// Where the running copy takes the files that a later start was given.
QString handOffName() { return SingleInstance::lockPath() + QStringLiteral(".files"); }

// Paths go as the bytes of the file system, each ended by NUL (no path holds one).
QByteArray encodePaths(const QStringList& paths) {
    QByteArray out;
    for (const QString& p : paths) out += QFile::encodeName(p) + '\0';
    return out;
}

QStringList decodePaths(const QByteArray& bytes) {
    QStringList out;
    for (const QByteArray& p : bytes.split('\0'))
        if (!p.isEmpty()) out << QFile::decodeName(p);
    return out;
}

// Gives the files to the running copy; false when it could not be reached.
bool handOff(const QStringList& files) {
    // The running copy may still be starting: it listens once its window exists.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(handOffName());
        if (socket.waitForConnected(1000)) {
            socket.write(encodePaths(files));
            if (!socket.waitForBytesWritten(3000)) return false;
            socket.disconnectFromServer();
            return socket.state() == QLocalSocket::UnconnectedState ||
                   socket.waitForDisconnected(3000);
        }
        QThread::msleep(100);
    }
    return false;
}

// Opens in window the files each later start hands over, and brings the window forward.
void listenForFiles(QLocalServer& server, frmFolvarin& window) {
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock, so a socket left there belongs to a copy that died.
    QLocalServer::removeServer(handOffName());
    if (!server.listen(handOffName())) return;
    QObject::connect(&server, &QLocalServer::newConnection, &window, [&server, &window] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, received] { *received += socket->readAll(); });
            QObject::connect(socket, &QLocalSocket::disconnected, &window,
                             [socket, received, &window] {
                                 *received += socket->readAll();
                                 socket->deleteLater();
                                 for (const QString& path : decodePaths(*received))
                                     window.openFile(path);
                                 window.raise();
                                 window.activateWindow();
                             });
        }
    });
}
}  // namespace

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("folvar"));
    QApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Dunmere Folvarin: an HTML tag editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
    cli::answerInfoRequest(parser, argc, argv);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    // Not the display name: the window system would add that to every caption.
    prompts::setDefaultTitle(kProgramTitle);
    parser.process(app);
    QStringList files;
    for (const QString& f : parser.positionalArguments()) files << QFileInfo(f).absoluteFilePath();

    // One copy at a time: a second start ends before any window shows, handing its files on.
    SingleInstance instance;
    if (!instance.claim()) {
        if (files.isEmpty() || handOff(files)) return 0;
        std::fputs("folvar: another copy is running and could not be given the files\n", stderr);
        return 1;
    }
    frmFolvarin window;
    window.show();
    QLocalServer server;
    listenForFiles(server, window);
    for (const QString& f : files) window.openFile(f);
    return app.exec();
}
