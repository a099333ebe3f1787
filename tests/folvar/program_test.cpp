// The program as a whole: one running copy, printing.
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "folvar_fixture.h"

namespace {
// Lets the real program run without a display and keeps its lock and configuration below root.
// Copies started with the same root therefore see each other's lock, but not that of a copy the
// user is running.
QProcessEnvironment programEnvironment(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("XDG_CONFIG_HOME", root + "/config");
    return env;
}
}  // namespace

TEST_F(FolvarTest, ASecondStartEndsAtOnce) {
    ASSERT_TRUE(QDir().mkpath(file("runtime")));
    // A runtime directory is expected to be accessible to its owner alone, and Qt checks its
    // permissions.
    QFile::setPermissions(file("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess first;
    first.setProcessEnvironment(programEnvironment(dir.path()));
    first.start(FOLVAR_BIN, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // Running once its lock is there.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(file("runtime/folvar.lock")) && t.elapsed() < 10000) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(file("runtime/folvar.lock")));
    // The wait is meant to time out: false means the first copy is still running after 300 ms.
    EXPECT_FALSE(first.waitForFinished(300));

    QProcess second;
    second.setProcessEnvironment(programEnvironment(dir.path()));
    second.start(FOLVAR_BIN, {});
    ASSERT_TRUE(second.waitForStarted(5000));
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killing gives the program no chance to remove its lock. Waiting for the end makes sure the
    // process is gone before the third copy looks at what it left.
    first.kill();
    first.waitForFinished(5000);
    // A copy that died leaves its lock behind; the next start takes it over.
    QProcess third;
    third.setProcessEnvironment(programEnvironment(dir.path()));
    third.start(FOLVAR_BIN, {});
    ASSERT_TRUE(third.waitForStarted(5000));
    // A copy that gave way to the old lock would end at once, as the second did; still running
    // after 1.5 seconds shows that it took over.
    EXPECT_FALSE(third.waitForFinished(1500));
    third.kill();
    third.waitForFinished(5000);
}

TEST_F(FolvarTest, PrintSendsTheTextAsOneJob) {
    frmFolvarin* w = start();
    const QString pdf = file("out.pdf");
    // Replaces the real printer with one that writes a PDF, so the test can read back what was
    // printed.
    w->setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    trigger(w, "mnuNew");
    QByteArray text = "<HTML>Printed page\r\n";
    for (int i = 0; i < 150; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    text += "the last line";
    type(w->activeDocument(), text);
    trigger(w, "mnuPrint");
    const QByteArray bytes = contents(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << bytes.left(20).constData();
    // 150 lines do not fit on one page.
    EXPECT_GT(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        1);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The checks on the file itself have already run by now; without the tool only the text
    // comparison is skipped.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString extracted = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(extracted.contains("<HTML>Printed page")) << extracted.left(200).toStdString();
    // A line from the middle, together with the first and last ones, shows that the text runs on
    // across the pages.
    EXPECT_TRUE(extracted.contains("line 77"));
    EXPECT_TRUE(extracted.contains("the last line"));
}

TEST_F(FolvarTest, PrintWithoutAUsablePrinterSaysSo) {
    frmFolvarin* w = start();
    w->setPrinterFactory([this] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        // The directory does not exist, so the printer cannot open its output and the job fails to
        // start.
        p->setOutputFileName(file("no/such/dir/out.pdf"));
        return p;
    });
    trigger(w, "mnuNew");
    type(w->activeDocument(), "x");
    ScriptedPrompts script;
    script.message();
    trigger(w, "mnuPrint");
    ASSERT_EQ(script.messages().size(), 1);
    // Only the opening sentence is compared, which leaves the rest of the message free to vary.
    EXPECT_TRUE(script.messages()[0].startsWith("The document could not be printed."));
}
