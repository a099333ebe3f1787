#pragma once

#include <QString>
#include <QStringList>

class DocumentHost;
class QAction;
class QWidget;

// Showing the document in an outside web browser: starting the chosen browser, and driving a
// running Netscape window by keystrokes (Update, Reload) while the link is on.
class BrowserLink {
  public:
    explicit BrowserLink(DocumentHost& host);

    // The Launch, Reload and Update buttons whose enabled states the link decides.
    void setButtons(QWidget* launch, QWidget* reload, QWidget* update);

    // The "&Link to Netcape" entry, ticked while the link is on.
    void setLinkAction(QAction* mnuUseDDE) { m_mnuUseDDE = mnuUseDDE; }
    QAction* linkAction() const { return m_mnuUseDDE; }
    // Takes the switches from the settings read at start.
    void readSettings();

    bool launchSwitch() const { return m_launchSwitch; }
    bool reloadSwitch() const { return m_reloadSwitch; }
    bool updateSwitch() const { return m_updateSwitch; }
    bool linked() const;

    // Enabled states as document windows come and go.
    void documentOpened();
    void lastDocumentClosed();

    // The commands.
    void selectWebBrowser();
    void launch();
    void toggleLink();
    void update();
    void reload();

    // The desktop tool that finds windows and types into them; "xdotool" from PATH by default.
    void setKeyTool(const QString& program) { m_keyTool = program; }

  private:
    // The id of the top-level window whose title starts with "netscape", brought to the front;
    // empty when there is none.
    QString raiseNetscape();
    bool runKeyTool(const QStringList& args, QByteArray* out = nullptr);

    void enable(QWidget* button, bool on);

    DocumentHost& m_host;
    QWidget* m_launch = nullptr;
    QWidget* m_reload = nullptr;
    QWidget* m_update = nullptr;
    QAction* m_mnuUseDDE = nullptr;
    bool m_launchSwitch = false;
    bool m_reloadSwitch = false;
    bool m_updateSwitch = false;
    QString m_keyTool = QStringLiteral("xdotool");
};

// Turns a filter list of the classic form ("Text (*.txt)|*.txt|...") into a Qt one; the
// pattern "*.*" stands for every file.
QString qtFileFilter(const QString& classic);
// The n-th (1-based) entry of a Qt filter list.
QString qtFilterEntry(const QString& qtFilter, int n);
