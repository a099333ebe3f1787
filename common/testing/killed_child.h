#pragma once
// Runs this test binary again as a child that stops itself during a write in place, and kills
// it there, as a crash or a power cut would end a save.

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class ScriptedPrompts;

namespace killedchild {

// The child runs only the test named by filter, with the variables added to its environment,
// as user (when not -1; needs root), and stops at fraction of each write in place.
struct Run {
    QString filter;
    QList<QPair<QByteArray, QByteArray>> environment;
    double fraction = 0.5;
    uid_t user = uid_t(-1);
    // Called while the child is stopped, before it is killed.
    std::function<void()> whileStopped;
};
// True when the child stopped there and was killed with SIGKILL; false (and *why) when it ended
// on its own, could not start or did not stop within a minute.
bool killAtStop(const Run& run, QString* why);

// A second user for files whose owner a save cannot keep: made with useradd when missing.
// -1 when this process is not root (then only root's files would do) or useradd failed.
uid_t otherUser();

// count lines "WORD line N" ended by CR LF: texts whose every part shows where it came from.
QByteArray numberedLines(const char* word, int count);

// The targets a save writes in place rather than replacing.
enum class InPlace { HardLink, KeptOwner, UnwritableFolder };
const char* nameOf(InPlace kind);

// root/site/page.htm holding old, of the kind. The child that saves it runs as user; a folder
// the child writes goes to it with giveToChild. skipped says why the kind cannot be made here.
struct InPlaceTarget {
    InPlaceTarget(InPlace kind, const QString& root, const QByteArray& old);
    // The folder writable again, so that the temporary directory can go.
    ~InPlaceTarget();
    void giveToChild(const QString& path) const;
    // What the old text must still have once it is back: its second name, its owner.
    void expectKeptAsIt(const QByteArray& old) const;

    InPlace kind;
    QString folder, path;
    uid_t user = uid_t(-1);
    QString skipped;
};

// The whole round for a program: for each kind of target and a kill at 10, 50 and 90 % of the
// write, the child named filter saves root/site/page.htm (KILL_PAGE; HOME, TMPDIR and the XDG
// folders are root/home) with the variables prepare adds, and is killed. Then nextStart starts
// the program again with a script that answers the question Yes (nextStart adds the steps that
// follow), and the round checks what was asked, that the old text is back whole and that no
// backup is left.
using Environment = QList<QPair<QByteArray, QByteArray>>;
void killEachSave(
    const char* filter, const QByteArray& old,
    const std::function<Environment(const InPlaceTarget&, const QString& root)>& prepare,
    const std::function<void(const QString& root, ScriptedPrompts& script)>& nextStart);

}  // namespace killedchild
