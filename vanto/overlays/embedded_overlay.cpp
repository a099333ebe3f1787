#include "embedded_overlay.h"

#include <system_error>
#include <thread>

#include "embedded_markup.h"
#include "overlay_files.h"

Result<void> ExpandEmbeddedOverlay(OverlayContext& context, const QByteArray& text,
                                   const QString& targetPath) {
    const OverlayResult r = RunOverlay(context, text, kSaveSelection.toByteArray(), true);
    return overlayfiles::writeFile(targetPath, r.text, true);
}

Result<void> ExpandEmbeddedOverlay(OverlayContext& context, const QString& targetPath) {
    return ExpandEmbeddedOverlay(context, context.host.activeDocumentText(), targetPath);
}

namespace {
// Giving a page of megabytes back to the system takes milliseconds the open need not wait for.
void letGoOf(QByteArray&& text) {
    if (text.size() < (8 << 20)) return;
    try {
        std::thread([t = std::move(text)] {}).detach();
    } catch (const std::system_error&) {
    }
}
}  // namespace

Result<void> CollapseEmbeddedOverlay(const WorkingDir& dir, const QString& sourcePath) {
    auto text = overlayfiles::readFile(sourcePath);
    if (!text) {
        const Failure& e = text.failure();
        return Failure{e.number, QStringLiteral("There was an error opening this file."),
                       e.description};
    }
    QByteArray restored = embedded::collapse(std::move(text).value());
    const auto written = overlayfiles::writeFile(dir.transferFile(), restored, true);
    letGoOf(std::move(restored));
    if (!written) {
        const Failure& e = written.failure();
        return Failure{
            e.number,
            QStringLiteral("There was an error converting the embedded overlay of this file."),
            e.description + QStringLiteral(" (Error Code #") + QString::number(e.number) +
                QStringLiteral(")")};
    }
    return {};
}
