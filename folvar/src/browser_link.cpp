/*
 * Starts the chosen web browser on the active document, and steers an open Netscape window by
 * running an outside key tool. The state of the link is kept in the menu tick, in the reload and
 * update switches and in the UseDDE setting; readSettings() fills the first two from the setting,
 * and toggleLink() changes them together. The switches say what a button may do, while its enabled
 * state also depends on a document being open. The link action has to be set before
 * readSettings(), or its tick is not brought into line.
 */
#include "browser_link.h"

#include <prompts.h>

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QWidget>

#include "document_host.h"
#include "folvar_settings.h"

namespace {
const QString kUseDdeOn = QStringLiteral("yes");
}

// Takes the parts in pairs of caption and patterns. "All files (*.*)|*.*|Executables
// (*.exe)|*.exe|" splits into five parts, the last one empty; the loop needs a full pair and so
// ignores it. The result is "All files (*.*) (*);;Executables (*.exe) (*.exe)": captions are kept
// as written, and only the patterns are changed.
QString qtFileFilter(const QString& classic) {
    const QStringList parts = classic.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Qt would take "*.*" literally and hide names without a dot.
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString qtFilterEntry(const QString& qtFilter, int n) {
    const QStringList entries = qtFilter.split(QStringLiteral(";;"));
    // An n outside the list, 0 included, gives an empty string.
    return n >= 1 && n <= entries.size() ? entries[n - 1] : QString();
}

BrowserLink::BrowserLink(DocumentHost& host) : m_host(host) {}

void BrowserLink::setButtons(QWidget* launch, QWidget* reload, QWidget* update) {
    m_launch = launch;
    m_reload = reload;
    m_update = update;
}

void BrowserLink::enable(QWidget* button, bool on) {
    if (button) button->setEnabled(on);
}

bool BrowserLink::linked() const { return m_mnuUseDDE && m_mnuUseDDE->isChecked(); }

void BrowserLink::readSettings() {
    // Any value other than the exact "yes" counts as off, which is why toggleLink() may simply
    // clear the setting.
    const bool on = m_host.settings().UseDDE == kUseDdeOn;
    if (m_mnuUseDDE) m_mnuUseDDE->setChecked(on);
    m_reloadSwitch = on;
    m_updateSwitch = on;
    m_launchSwitch = !m_host.settings().Web.isEmpty();
}

void BrowserLink::documentOpened() {
    // A switch that is off leaves its button as it is.
    if (m_launchSwitch) enable(m_launch, true);
    if (m_reloadSwitch) enable(m_reload, true);
    if (m_updateSwitch) enable(m_update, true);
}

// Disables the buttons whatever the switches say, and leaves the switches alone, so that the next
// documentOpened() can bring the right buttons back.
void BrowserLink::lastDocumentClosed() {
    enable(m_launch, false);
    enable(m_reload, false);
    enable(m_update, false);
}

void BrowserLink::selectWebBrowser() {
    prompts::current().message(
        m_host.ownerWindow(),
        QCoreApplication::translate("BrowserLink", "Find Netscape (or other browser)."),
        QCoreApplication::translate("BrowserLink", "Find Web Browser"), prompts::Icon::None,
        prompts::Buttons::Ok);
#ifdef Q_OS_WIN
    const QString classic = QCoreApplication::translate(
        "BrowserLink", "All files (*.*)|*.*|Executables (*.exe)|*.exe|");
#else
    // Programs here carry no extension; the entry keeps its caption but lists every file.
    const QString classic =
        QCoreApplication::translate("BrowserLink", "All files (*.*)|*.*|Executables (*.exe)|*|");
#endif
    const QString filter = qtFileFilter(classic);
    // Entry 2, the executables, is the one preselected in the dialog.
    const QString path = prompts::current().openFileNameSelecting(
        m_host.ownerWindow(), QCoreApplication::translate("BrowserLink", "Find Web Browser"),
        QString(), filter, qtFilterEntry(filter, 2));
    // Cancelling keeps the browser chosen before.
    if (path.isEmpty()) return;
    m_host.settings().Web = path;
    m_launchSwitch = true;
    if (m_host.openDocumentCount() > 0) enable(m_launch, true);
}

void BrowserLink::launch() {
    const QString browser = m_host.settings().Web;
    if (browser.isEmpty()) {
        prompts::current().message(
            m_host.ownerWindow(),
            QCoreApplication::translate("BrowserLink",
                                        "Choose your Web browser first...\r\nYou may "
                                        "select it from the Window menu."),
            QCoreApplication::translate("BrowserLink", "Notice"), prompts::Icon::Critical,
            prompts::Buttons::Ok);
        return;
    }
    QStringList args;
    // The path goes as one argument, blanks and all; no shell sees it.
    if (const QString path = m_host.activePath(); !path.isEmpty()) args << path;
    QProcess::startDetached(browser, args);  // a browser that does not start is not reported
}

// Turning the link off happens at once; turning it on asks first, and any answer but Yes leaves
// everything unchanged. The reload and update buttons are enabled only if a document is open,
// otherwise documentOpened() does it later from the switches. The link stays on even if the
// browser dialog at the end is cancelled.
void BrowserLink::toggleLink() {
    if (!m_mnuUseDDE) return;
    if (m_mnuUseDDE->isChecked()) {
        m_mnuUseDDE->setChecked(false);
        m_reloadSwitch = false;
        m_updateSwitch = false;
        m_host.settings().UseDDE.clear();
        enable(m_reload, false);
        enable(m_update, false);
        return;
    }
    const auto answer = prompts::current().message(
        m_host.ownerWindow(),
        QCoreApplication::translate("BrowserLink", "This Option requires Netscape, Continue?"),
        QCoreApplication::translate("BrowserLink", "Notice!"), prompts::Icon::Exclamation,
        prompts::Buttons::YesNo);
    if (answer != prompts::Answer::Yes) return;
    m_mnuUseDDE->setChecked(true);
    m_reloadSwitch = true;
    m_updateSwitch = true;
    if (m_host.openDocumentCount() > 0) {
        enable(m_reload, true);
        enable(m_update, true);
    }
    m_host.settings().UseDDE = kUseDdeOn;
    if (m_host.settings().Web.isEmpty()) {
        prompts::current().message(
            m_host.ownerWindow(),
            QCoreApplication::translate(
                "BrowserLink", "You must select your Web browser for this option to work."),
            QCoreApplication::translate("BrowserLink", "Notice:"), prompts::Icon::Exclamation,
            prompts::Buttons::Ok);
        selectWebBrowser();
    }
}

// Runs the key tool and blocks the caller until it ends: up to 3 seconds for the start and 10 for
// the run, then one more after a kill. True means a normal exit with code 0. The output is stored
// before the exit code is looked at, so out can be filled even when the result is false.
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
    if (!runKeyTool(
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^netscape")},
            &out))
        return {};
    // The search prints one window id per line; the first line that is not blank is used.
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

// Sends the keys a user would press: Ctrl+O, the path, Return. The window must be raised first,
// because the keys go to whichever window has the focus. Each step depends on the one before, so a
// failure ends the sequence; otherwise the path would be typed without a dialog to take it.
void BrowserLink::update() {
    if (!linked()) return;
    const QString path = m_host.activePath();
    if (path.isEmpty()) return;
    if (raiseNetscape().isEmpty()) return;
    if (!runKeyTool({QStringLiteral("key"), QStringLiteral("ctrl+o")})) return;
    // The "--" ends the tool's options, so the path is taken as text whatever it starts with.
    if (!runKeyTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                     QStringLiteral("--"), path}))
        return;
    runKeyTool({QStringLiteral("key"), QStringLiteral("Return")});
}

void BrowserLink::reload() {
    // The browser reads the page from disk, so a reload without a successful save would show the
    // old text.
    if (!m_host.saveActive()) return;
    if (raiseNetscape().isEmpty()) return;
    runKeyTool({QStringLiteral("key"), QStringLiteral("ctrl+r")});
}
