#include "bench_util.h"

#include <QFile>
#include <QProcess>

namespace bench {

double runProcess(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return seconds([&] {
        p.start(program, args);
        p.waitForFinished(-1);
    });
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
