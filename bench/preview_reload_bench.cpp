// The time from File Save to a browser's event stream receiving the reload of "Preview in
// Browser", against a curl GET of the same page from the same server in the same run. The
// server lives in vanto's event loop, so both clients are waited for with that loop running.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>

#include "main_actions.h"
#include "notices.h"
#include "preview_server.h"
#include "support/vanto_bench.h"

namespace {

constexpr const char* kName = "preview-reload";

// Runs the loop until done() or ten seconds have passed.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

double curlGet(const QUrl& page) {
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                        QStringLiteral("/dev/null"), page.toString()});
    if (!spinUntil([&] { return curl.state() == QProcess::NotRunning; }) || curl.exitCode() != 0)
        bench::fail(kName, QStringLiteral("curl could not fetch the page"));
    return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::VantoApp v;
    bench::BenchPrompts quiet(kName);
    const QString path = v.tmp.filePath(QStringLiteral("page.htm"));
    bench::writeFile(path, bench::sampleHtml(256 * 1024));
    ChildForm* form = OpenLocalDocument(v.w->documents(), path);
    if (!form) bench::fail(kName, QStringLiteral("the page did not open"));
    QUrl page;
    previewOpener() = [&](const QUrl& u) {
        page = u;
        return true;
    };
    v.w->findChild<QAction*>(QStringLiteral("menuPreviewBrowser"))->trigger();
    if (page.isEmpty()) bench::fail(kName, QStringLiteral("nothing was served"));
    const QByteArray events =
        "/" + page.path().section(QLatin1Char('/'), 1, 1).toUtf8() + "/.preview-events";

    std::vector<double> ours, anchor;
    for (int i = 0; i < bench::runs(9); ++i) {
        QTcpSocket stream;
        QByteArray received;
        QObject::connect(&stream, &QTcpSocket::readyRead, [&] { received += stream.readAll(); });
        stream.connectToHost(QHostAddress::LocalHost, page.port());
        stream.write("GET " + events + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                     QByteArray::number(page.port()) + "\r\nAccept: text/event-stream\r\n\r\n");
        if (!spinUntil([&] { return received.contains("\r\n\r\n"); }))
            bench::fail(kName, QStringLiteral("the event stream did not open"));
        received.clear();
        form->textbox->replaceSelectionBytes(" ");
        form->document().markChanged();
        QElapsedTimer clock;
        clock.start();
        v.w->actions().save->trigger();
        if (!spinUntil([&] { return received.contains("reload"); }))
            bench::fail(kName, QStringLiteral("no reload arrived"));
        ours.push_back(clock.nsecsElapsed() / 1e9);
        stream.abort();
        anchor.push_back(curlGet(page));
    }
    bench::report(kName, ours, anchor);
    return 0;
}
