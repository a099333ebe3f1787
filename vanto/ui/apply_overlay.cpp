#include "apply_overlay.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "overlay_files.h"
#include "overlay_interpreter.h"
#include "overlay_ui.h"
#include "prompts.h"
#include "session.h"
#include "transfers.h"

using overlayui::BusyCursor;

void ApplyOverlay(Session& session, const QByteArray& id) {
    BusyCursor busy;
    const WorkingDir& dir = session.workingDir();
    QPointer<ChildForm> form = session.documents().active();
    if (session.documents().windows().isEmpty() || !form) {
        busy.release();
        prompts::show(QStringLiteral("You need to have a document window open to use overlays."));
        return;
    }
    if (!overlayfiles::overlayExists(dir, id)) {
        busy.release();
        prompts::show(QStringLiteral("This overlay file could not be found. Please ensure that the "
                                     "contents of your overlays directory are intact."),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    auto text = overlayfiles::loadOverlayText(dir, id);
    if (!text) {
        busy.release();
        prompts::show(
            overlayui::problem(QStringLiteral("There was a problem opening the overlay file."),
                               text.failure().description),
            {}, prompts::Icon::Exclamation);
        return;
    }

    const qint64 start = form->textbox->selectionStart();
    const QByteArray selected = form->textbox->selectedBytes();

    busy.release();
    OverlayContext context = session.overlayContext();
    // Cancelling one transfer of the run ends the transfers after it too.
    Transfers::CancelScope transfers(session.transfers());
    const OverlayResult result = RunOverlay(context, std::move(text).value(), selected, false);
    busy.acquire();
    // A run the user cancelled leaves the document as it was.
    if (transfers.cancelled()) return;

    // The run may wait on the network, and the user may close the window meanwhile.
    if (!form) {
        busy.release();
        prompts::show(QStringLiteral("The document window was closed while the overlay ran, so its "
                                     "result could not be inserted."),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    // The directives may have changed the document: take its selection as it is now.
    EditBox* box = form->textbox;
    const bool readOnly = box->isReadOnly();
    box->setReadOnly(false);
    box->selectBytes(box->selectionStart(), box->selectionLength());
    box->replaceSelectionBytes(result.text);
    box->setReadOnly(readOnly);
    box->setCaretPos(start);
    form->document().markChanged();
}
