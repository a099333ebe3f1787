#include "session.h"

#include "child_form.h"
#include "documents.h"
#include "embedded_overlay.h"
#include "main_overlay_host.h"
#include "password_store.h"
#include "progress_window.h"
#include "prompts.h"
#include "revisions.h"
#include "saving.h"
#include "text_tools.h"
#include "transfers.h"

Session::Session(const WorkingDir& dir, QMdiArea* area, QWidget* window)
    : QObject(window), m_dir(dir), m_window(window) {
    setObjectName(QStringLiteral("session"));
    m_documents = new Documents(area, this);
    m_documents->transferFile = m_dir.transferFile();
    m_saving = new Saving(m_dir, *m_documents, localdrives, window);
    m_textTools = std::make_unique<TextTools>(*m_documents, lastSearch);
    m_transfers = new Transfers(m_dir, this);
    m_transfers->setEmailSettings([this] {
        return EmailSettings{emailAddress, smtpRelay, mailUser, RevealPassword(mailPassword)};
    });
    m_saving->setTransfers(m_transfers);
    m_transfers->setExactTextSource([this](const QString& site) { return drives.exactText(site); });
    m_progress = std::make_unique<progressform>();
    m_progress->follow(*m_transfers);
    connect(m_documents, &Documents::windowCreated, m_progress.get(),
            [this](ChildForm* form) { m_progress->follow(form->preview()); });
    m_overlayHost = std::make_unique<MainOverlayHost>(*m_documents, drives, *m_transfers);
    m_documents->collapseEmbedded = [this](const QString& path, QString* problem) {
        const auto collapsed = CollapseEmbeddedOverlay(m_dir, path);
        if (!collapsed && problem) *problem = collapsed.failure().message();
        return collapsed.ok();
    };
    m_saving->expandEmbedded = [this](const QString& target) {
        OverlayContext context = overlayContext();
        return ExpandEmbeddedOverlay(context, target);
    };
    m_documents->saveActive = [this] { m_saving->SaveActiveDocument(); };
    m_documents->confirmClose = [this](ChildForm* f) { return m_saving->confirmClose(f); };
}

Session::~Session() {
    WaitForRevisions();
    // The windows that feed it go with the main window.
    m_progress.reset();
}

OverlayContext Session::overlayContext() {
    return OverlayContext{*m_overlayHost, m_variables, m_dir};
}
