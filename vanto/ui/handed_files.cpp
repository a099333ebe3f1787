#include "handed_files.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

QString handOffLockName(const QString& workingDirRoot) {
    // Made now rather than at start-up, so the first run and a later one name it the same.
    QDir().mkpath(workingDirRoot);
    QString key = QFileInfo(workingDirRoot).canonicalFilePath();
    if (key.isEmpty()) key = QDir::cleanPath(QFileInfo(workingDirRoot).absoluteFilePath());
    // A digest keeps the socket's path within what the system allows, however deep the
    // directory.
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(key), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vanto-") + QString::fromLatin1(digest.left(32)) +
           QStringLiteral(".lock");
}

HandedFiles::HandedFiles(QWidget* window) : m_window(window) {
    m_retry.setInterval(200);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &HandedFiles::take);
}

void HandedFiles::receive(const QStringList& paths) {
    m_waiting += paths;
    m_raise = true;
    take();
}

void HandedFiles::setReady() {
    m_ready = true;
    take();
}

bool HandedFiles::canTake() const {
    return m_ready && m_window && m_window->isEnabled() && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

void HandedFiles::take() {
    if (!m_raise && m_waiting.isEmpty()) return;
    if (!canTake()) {
        if (!m_retry.isActive()) m_retry.start();
        return;
    }
    const QStringList paths = std::exchange(m_waiting, {});
    m_raise = false;
    // Shown first, so what opening tells the user (a file already open, one that cannot be
    // read) is seen over the window it concerns.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (!paths.isEmpty()) emit filesHanded(paths);
}
