#include "browser_link.h"

#include "frmFolvarin.h"
#include "frmTemplate.h"

#include <prompts.h>

#include <QAction>
#include <QPushButton>
#include <QProcess>

namespace {
const QString kUseDdeOn = QStringLiteral("yes");
}

QString qtFileFilter(const QString& classic) {
    const QStringList parts = classic.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString qtFilterEntry(const QString& qtFilter, int n) {
    const QStringList entries = qtFilter.split(QStringLiteral(";;"));
    return n >= 1 && n <= entries.size() ? entries[n - 1] : QString();
}

BrowserLink::BrowserLink(frmFolvarin& main) : m_main(main) {}

bool BrowserLink::linked() const { return m_mnuUseDDE && m_mnuUseDDE->isChecked(); }

void BrowserLink::readSettings() {
    const bool on = m_main.settings().UseDDE == kUseDdeOn;
    if (m_mnuUseDDE) m_mnuUseDDE->setChecked(on);
    m_reloadSwitch = on;
    m_updateSwitch = on;
    m_launchSwitch = !m_main.settings().Web.isEmpty();
}

void BrowserLink::documentOpened() {
    // A switch that is off leaves its button as it is.
    if (m_launchSwitch) m_main.launchButton()->setEnabled(true);
    if (m_reloadSwitch) m_main.reloadButton()->setEnabled(true);
    if (m_updateSwitch) m_main.updateButton()->setEnabled(true);
}

void BrowserLink::lastDocumentClosed() {
    m_main.launchButton()->setEnabled(false);
    m_main.reloadButton()->setEnabled(false);
    m_main.updateButton()->setEnabled(false);
}

void BrowserLink::selectWebBrowser() {
    prompts::current().message(&m_main, QStringLiteral("Find Netscape (or other browser)."),
                               QStringLiteral("Find Web Browser"), prompts::Icon::None,
                               prompts::Buttons::Ok);
#ifdef Q_OS_WIN
    const QString classic = QStringLiteral("All files (*.*)|*.*|Executables (*.exe)|*.exe|");
#else
    // Programs here carry no extension; the entry keeps its caption but lists every file.
    const QString classic = QStringLiteral("All files (*.*)|*.*|Executables (*.exe)|*|");
#endif
    const QString filter = qtFileFilter(classic);
    const QString path = prompts::current().openFileNameSelecting(
        &m_main, QStringLiteral("Find Web Browser"), QString(), filter, qtFilterEntry(filter, 2));
    if (path.isEmpty()) return;
    m_main.settings().Web = path;
    m_launchSwitch = true;
    if (m_main.openDocumentCount() > 0) m_main.launchButton()->setEnabled(true);
}

void BrowserLink::launch() {
    const QString browser = m_main.settings().Web;
    if (browser.isEmpty()) {
        prompts::current().message(&m_main,
                                   QStringLiteral("Choose your Web browser first...\r\nYou may "
                                                  "select it from the Window menu."),
                                   QStringLiteral("Notice"), prompts::Icon::Critical,
                                   prompts::Buttons::Ok);
        return;
    }
    frmTemplate* doc = m_main.activeDocument();
    QStringList args;
    // The path goes as one argument, blanks and all; no shell sees it.
    if (doc && !doc->caption().isEmpty()) args << doc->caption();
    QProcess::startDetached(browser, args);  // a browser that does not start is not reported
}

void BrowserLink::toggleLink() {
    if (!m_mnuUseDDE) return;
    if (m_mnuUseDDE->isChecked()) {
        m_mnuUseDDE->setChecked(false);
        m_reloadSwitch = false;
        m_updateSwitch = false;
        m_main.settings().UseDDE.clear();
        m_main.reloadButton()->setEnabled(false);
        m_main.updateButton()->setEnabled(false);
        return;
    }
    const auto answer = prompts::current().message(
        &m_main, QStringLiteral("This Option requires Netscape, Continue?"),
        QStringLiteral("Notice!"), prompts::Icon::Exclamation, prompts::Buttons::YesNo);
    if (answer != prompts::Answer::Yes) return;
    m_mnuUseDDE->setChecked(true);
    m_reloadSwitch = true;
    m_updateSwitch = true;
    if (m_main.openDocumentCount() > 0) {
        m_main.reloadButton()->setEnabled(true);
        m_main.updateButton()->setEnabled(true);
    }
    m_main.settings().UseDDE = kUseDdeOn;
    if (m_main.settings().Web.isEmpty()) {
        prompts::current().message(
            &m_main, QStringLiteral("You must select your Web browser for this option to work."),
            QStringLiteral("Notice:"), prompts::Icon::Exclamation, prompts::Buttons::Ok);
        selectWebBrowser();
    }
}

bool BrowserLink::runKeyTool(const QStringList& args, QByteArray* out) {
    QProcess p;
    p.start(m_keyTool, args);
    if (!p.waitForStarted(3000)) return false;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString BrowserLink::raiseNetscape() {
    QByteArray out;
    // xdotool matches names as case-blind regular expressions.
    if (!runKeyTool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^netscape")},
                    &out))
        return {};
    const QList<QByteArray> ids = out.split('\n');
    QString id;
    for (const QByteArray& line : ids)
        if (!line.trimmed().isEmpty()) {
            id = QString::fromLatin1(line.trimmed());
            break;
        }
    if (id.isEmpty()) return {};
    // Without a window manager there is no activation; giving it the input focus does.
    if (!runKeyTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}) &&
        !runKeyTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}))
        return {};
    return id;
}

void BrowserLink::update() {
    if (!linked()) return;
    frmTemplate* doc = m_main.activeDocument();
    if (!doc || doc->caption().isEmpty()) return;
    if (raiseNetscape().isEmpty()) return;
    if (!runKeyTool({QStringLiteral("key"), QStringLiteral("ctrl+o")})) return;
    if (!runKeyTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                     QStringLiteral("--"), doc->caption()}))
        return;
    runKeyTool({QStringLiteral("key"), QStringLiteral("Return")});
}

void BrowserLink::reload() {
    frmTemplate* doc = m_main.activeDocument();
    if (!doc || !m_main.saveDocument(doc)) return;
    if (raiseNetscape().isEmpty()) return;
    runKeyTool({QStringLiteral("key"), QStringLiteral("ctrl+r")});
}
