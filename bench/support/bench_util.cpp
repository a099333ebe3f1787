#include "bench_util.h"

#include <QFile>
#include <QProcess>
#include <cstdlib>

namespace bench {

double runProcess(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return seconds([&] {
        p.start(program, args);
        p.waitForFinished(-1);
    });
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PythonTiming timedPython(const char* name, const char* script, const QString& file) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: python failed\n", name);
        std::exit(1);
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    return {fields.value(0).toDouble(), fields.size() == 2 ? fields[1] : QByteArray()};
}

static qint64 statusField(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            QByteArray v = line.mid(qstrlen(key)).trimmed();
            return v.split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

qint64 residentBytes() { return statusField("VmRSS:"); }
qint64 peakResidentBytes() { return statusField("VmHWM:"); }

QByteArray sampleHtml(qint64 size) {
    const QByteArray line =
        "<p class=\"body\">Some <b>bold</b> text and <a href=\"page.htm\">a link</a> here.</p>\r\n";
    QByteArray out;
    out.reserve(size + line.size());
    out += "<HTML><HEAD><TITLE>Large</TITLE></HEAD><BODY>\r\n";
    while (out.size() < size) out += line;
    out += "</BODY></HTML>\r\n";
    return out;
}

}  // namespace bench
