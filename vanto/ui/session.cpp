/*
 * Builds the parts that one run shares and connects them: transfers, documents, saving, progress
 * window, overlay host and menus. The order in the constructor matters, since each part is handed
 * pointers or references to those made before it. Embedded overlays take the way back: the
 * documents call the Overlays adapter, which runs the interpreter with the session's own context.
 */
#include "session.h"

#include "apply_overlay.h"
#include "child_form.h"
#include "documents.h"
#include "embedded_overlay.h"
#include "main_overlay_host.h"
#include "notices.h"
#include "overlay_menus.h"
#include "progress_window.h"
#include "prompts.h"
#include "revisions.h"
#include "saving.h"
#include "text_tools.h"
#include "transfers.h"
#include "window_util.h"

// The overlay interpreter behind the documents' embedded overlays.
class Session::Overlays : public EmbeddedOverlays {
  public:
    explicit Overlays(Session& s) : m_s(s) {}
    // The message is stored only on failure, and problem may be null when the caller doesn't want
    // it.
    bool collapse(const QString& path, QString* problem) override {
        const auto collapsed = CollapseEmbeddedOverlay(m_s.m_dir, path);
        if (!collapsed && problem) *problem = collapsed.failure().message();
        return collapsed.ok();
    }
    Result<void> expand(const QByteArray& text, const QString& target) override {
        // Building the context dereferences m_overlayHost, so no expansion may run before the
        // constructor has made the host.
        OverlayContext context = m_s.overlayContext();
        return ExpandEmbeddedOverlay(context, text, target);
    }

  private:
    Session& m_s;
};

Session::Session(const WorkingDir& dir, QMdiArea* area, QWidget* window)
    : QObject(window), m_dir(dir), m_window(window) {
    setObjectName(QStringLiteral("session"));
    m_transfers = new Transfers(m_dir, this);
    m_transfers->setMailAccount(&m_mailAccount);
    // The transfers leave what happens under way for the window side to show.
    connect(m_transfers, &Transfers::tellUser, this, [](const Notice& n) { ShowNotices({n}); });
    m_overlays = std::make_unique<Overlays>(*this);
    m_documents = new Documents(area, {&m_dir, m_transfers, m_overlays.get()}, this);
    // Saving keeps a reference to m_localDrives, so letters set later through setLocalDrives reach
    // it without another call.
    m_saving = new Saving(*m_documents, *m_transfers, m_localDrives, window);
    m_documents->setSaver(m_saving);
    m_textTools = std::make_unique<TextTools>(*m_documents);
    m_transfers->setDriveTable(&m_drives);
    m_progress = std::make_unique<ProgressWindow>();
    m_progress->follow(*m_transfers);
    // The progress window is the connection's context object, so destroying it also ends this
    // connection and the lambda can't run on an empty m_progress.
    connect(m_documents, &Documents::windowCreated, m_progress.get(),
            [this](ChildForm* form) { m_progress->follow(form->preview()); });
    m_overlayHost = std::make_unique<MainOverlayHost>(*m_documents, m_drives, *m_transfers);
    m_overlayMenus = new OverlayMenus(this);
    connect(m_overlayMenus, &OverlayMenus::overlayChosen, this,
            [this](const QByteArray& id) { ApplyOverlay(*this, id); });
}

Session::~Session() {
    // The wait comes first, while all members still exist.
    WaitForRevisions();
    // The windows that feed it go with the main window.
    m_progress.reset();
}

OverlayContext Session::overlayContext() {
    return OverlayContext{*m_overlayHost, m_variables, m_dir};
}
