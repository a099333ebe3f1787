#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

// The name of the lock that one run on a working directory holds. Runs on different working
// directories stay apart; one directory reached by another path (relative, through a link) is
// the same run, since they would share every working file.
QString handOffLockName(const QString& workingDirRoot);

// What later starts on this run's working directory hand over: their files, opened as the
// run's own start opens its files, and a wish to see the window. Both wait until the window
// has started up and nothing modal is open (a question, a dialog, a save under way), so a
// document never opens underneath a question or in the middle of a transfer.
class HandedFiles : public QObject {
    Q_OBJECT
  public:
    explicit HandedFiles(QWidget* window);

    // A later start's files (none: it only asks to see the window).
    void receive(const QStringList& paths);
    // The window is up and its own start files are open: what came meanwhile goes in now.
    void setReady();

  signals:
    // The window is shown: these files are to be opened as the run's own start opens them.
    void filesHanded(const QStringList& paths);

  private:
    bool canTake() const;
    void take();

    QPointer<QWidget> m_window;
    QStringList m_waiting;
    bool m_raise = false;
    bool m_ready = false;
    QTimer m_retry;
};
