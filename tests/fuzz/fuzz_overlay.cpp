// libFuzzer target: the overlay language and the embedded form on arbitrary bytes.
//
// Input: one flag byte (bit 0: embedded expansion), then the overlay text, optionally followed
// by "\xff\x00" and the answers to its questions separated by "\x01". Pick lists and Yes/No
// questions are answered from a generator seeded by the input, through the host.
// The same bytes after the flag byte are then opened as a saved page through the transfer file.
//
// Aborts when an embedded expansion does not collapse back to its text, a text carrying the
// mark is not returned unchanged, or opening a page grows it or writes something else than
// its collapsed form.
//
// $B$ writes and $K$ reads whatever path its argument names. The run happens in a private
// folder, and every "/" of the input and the answers becomes "_" except in the closing
// "></VANTO> of markup, where it cannot start a name at the root ("$B$" leaves no room for the
// three bytes in front of it) and needs a folder nothing creates. Dates are written without
// "/" (a German system locale, checked at start). So nothing outside that folder is touched.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "clock.h"
#include "embedded_markup.h"
#include "embedded_overlay.h"
#include "global_variables.h"
#include "overlay_host.h"
#include "overlay_interpreter.h"
#include "text_files.h"
#include "working_dir.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_overlay: %s\n", what);
        std::abort();
    }
}

QByteArray confine(QByteArray bytes) {
    static const QByteArray close = "\"></VANTO>";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '/') continue;
        if (i >= 3 && bytes.size() - (i - 3) >= close.size() &&
            QByteArrayView(bytes).sliced(i - 3, close.size()) == close)
            continue;
        bytes[i] = '_';
    }
    return bytes;
}

// Answers the questions from the input's answers (or a fixed list), and Yes/No and the pick
// lists from a generator seeded by the input.
class FuzzHost : public OverlayHost {
  public:
    FuzzHost(QList<QByteArray> answers, quint32 seed)
        : m_answers(std::move(answers)), m_rng(seed) {}

    QString transferFile;

    void message(const QString&, const QString&, Notice) override {}
    bool askYesNo(const QString&) override { return m_rng.bounded(2); }
    QString ask(const QString&, const QString&) override {
        static const QList<QByteArray> fixed = {"",
                                                "ans",
                                                "$T$",
                                                "$S$[*again*]",
                                                "<VANTO LENGTH=\"1\" TYPE=\"S$\"></VANTO>x",
                                                "\"",
                                                "*]",
                                                "$Z$[*0*]",
                                                "&quot;&amp;\r\n",
                                                "$G$[*name*]",
                                                "$N$[*1111*]"};
        const QList<QByteArray>& from = m_answers.isEmpty() ? fixed : m_answers;
        return QString::fromLocal8Bit(from.at(m_next++ % from.size()));
    }
    int pick(const QString&, const QStringList& labels) override {
        return int(m_rng.bounded(quint32(labels.size() + 1))) - 1;
    }

    QByteArray fetchRemoteText(const QByteArray&, const QByteArray&, const QByteArray& host,
                               const QByteArray& dir, const QByteArray& file) override {
        if (host == "h" && dir == "d") return "remote " + file + " $Z$[*1*] $S$[*remote?*]";
        if (dir == "locked") return "Permission denied";
        return {};
    }
    Result<void> storeRemoteText(const QByteArray&, const QByteArray&, const QByteArray&,
                                 const QByteArray&, const QByteArray&) override {
        // The upload reads the transfer file the directive wrote.
        if (textfiles::readWhole(transferFile)) return {};
        return Failure{53, QStringLiteral("Cannot read the transfer file")};
    }
    QByteArray fetchUrlText(const QByteArray& url) override {
        if (url.startsWith("http")) return "$S$[*from url*] $T$ \"x\" " + url;
        return {};
    }
    Result<void> sendMail(const QByteArray& to, const QByteArray&, const QByteArray&) override {
        if (to.isEmpty()) return Failure{501, QStringLiteral("No recipient")};
        return {};
    }
    QByteArray activeDocumentText() override { return "the whole document $G$[*name*]"; }
    void progress(const QString&) override {}

  private:
    QList<QByteArray> m_answers;
    qsizetype m_next = 0;
    QRandomGenerator m_rng;
};

// Every run writes a few small files: in memory where the system offers it.
QString sandboxParent() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

struct Sandbox {
    QTemporaryDir tmp{sandboxParent() + QStringLiteral("/fuzz_overlay-XXXXXX")};
    WorkingDir dir;
    QString cwd;
    QString variables;
    chance::FixedSource clock;

    Sandbox() {
        check(tmp.isValid(), "no temporary folder");
        dir = WorkingDir(tmp.filePath(QStringLiteral("work")));
        cwd = tmp.filePath(QStringLiteral("cwd"));
        check(QDir().mkpath(dir.path(QStringLiteral("overlay\\"))) && QDir().mkpath(cwd),
              "no sandbox folders");
        auto put = [&](const QString& rel, const QByteArray& text) {
            check(textfiles::writeWhole(dir.path(rel), text, false).ok(),
                  "cannot write a sandbox file");
        };
        put(QStringLiteral("overlay\\1111"), "$G$[*name*]-\r\n$S$[*Inner?*]\r\n");
        put(QStringLiteral("overlay\\2222"), "n$N$[*2222*]\r\n");
        put(QStringLiteral("overlay\\3333"), "$N$[*3333*]$N$[*3333*]\r\n");
        put(QStringLiteral("overlay\\4444"),
            "$B$[*b.htm*]$K$[*b.htm*]$Q$[*(a@x.test:s)*]\r\n\r\n\r\n");
        variables = dir.path(QStringLiteral("overlay\\00000000.var"));
        put(QStringLiteral("overlay\\00000000.var"),
            ";comment=ignored\r\nname=Pat\r\nnoequals\r\nCITY= Old Rome \r\n"
            "chain=$G$[*name*] $S$[*q*] $E$[*(X:1)*]\r\nhalf=$G\r\ngd=G$\r\n"
            "v1=$T$ <VANTO LENGTH=\"3\" TYPE=\"x\"></VANTO>abc $S$[*vq*]\r\nv2=[$G$[*v2*]]\r\n"
            "v3=$S$[*a\r\nv4=\"q\" & &quot; &amp;\r\nv5=$Z$[*0*]$D$$N$[*1111*]\r\n");
        chance::install(&clock);
        const QByteArray date =
            QLocale::system().toString(QDate(2000, 1, 2), QLocale::ShortFormat).toLocal8Bit();
        check(!date.contains('/'), "the system locale writes dates with \"/\"");
    }

    // Back to the files of the start: whatever $B$ wrote goes.
    void reset() {
        QDir here(cwd);
        for (const QString& name :
             here.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            check(QFileInfo(here.filePath(name)).isDir()
                      ? QDir(here.filePath(name)).removeRecursively()
                      : here.remove(name),
                  "cannot clean the sandbox");
        check(textfiles::writeWhole(here.filePath(QStringLiteral("k.txt")),
                                    "local\r\n$S$[*kq*] text", false)
                  .ok(),
              "cannot write k.txt");
    }
};

Sandbox* sandbox = nullptr;

void overlay(const QByteArray& text, const QList<QByteArray>& answers, bool embedded,
             quint32 seed) {
    sandbox->reset();
    FuzzHost host(answers, seed);
    host.transferFile = sandbox->dir.transferFile();
    GlobalVariables vars;
    vars.LoadGlobalVariables(sandbox->variables);
    // Small bounds: the run looks for faults, and a bound reached is one more path to cover.
    OverlayContext ctx{host, vars, sandbox->dir, OverlayLimits{64, 20000, qint64(1) << 20}};
    const QString home = QDir::currentPath();
    check(QDir::setCurrent(sandbox->cwd), "cannot enter the sandbox");
    const OverlayResult r = RunOverlay(
        ctx, text, embedded ? kSaveSelection.toByteArray() : QByteArray("sel"), embedded);
    check(QDir::setCurrent(home), "cannot leave the sandbox");
    if (embedded)
        check(embedded::collapse(r.text) == text,
              "the embedded expansion does not collapse back to the text");
    else if (embedded::hasMark(text))
        check(r.text == text, "a text with the embedded mark was expanded");
}

void open(const QByteArray& page) {
    const QString path = sandbox->dir.path(QStringLiteral("page.htm"));
    check(textfiles::writeWhole(path, page, false).ok(), "cannot write the page");
    const QByteArray collapsed = embedded::collapse(page);
    check(collapsed.size() <= page.size(), "collapsing grew the page");
    check(CollapseEmbeddedOverlay(sandbox->dir, path).ok(), "the page could not be opened");
    auto transfer = textfiles::readWhole(sandbox->dir.transferFile());
    check(transfer && *transfer == collapsed + "\r\n",
          "the transfer file does not hold the collapsed page");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("LC_ALL", "de_DE.UTF-8");
    // Arguments of its own: Qt would take away the ones it knows from libFuzzer's.
    static int qtArgc = 1;
    static char name[] = "fuzz_overlay";
    static char* qtArgv[] = {name, nullptr};
    static QCoreApplication app(qtArgc, qtArgv);
    static Sandbox box;
    sandbox = &box;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool embedded = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const quint32 seed = quint32(qHash(bytes));

    QByteArray text = bytes;
    QList<QByteArray> answers;
    const qsizetype split = bytes.indexOf(QByteArrayView("\xff\x00", 2));
    if (split >= 0) {
        text = bytes.left(split);
        for (const QByteArray& a : bytes.mid(split + 2).split('\x01')) answers << confine(a);
    }
    overlay(confine(text), answers, embedded, seed);
    open(bytes);
    return 0;
}
