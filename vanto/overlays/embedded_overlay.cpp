#include "embedded_overlay.h"

#include <system_error>
#include <thread>

#include "embedded_markup.h"

bool ExpandEmbeddedOverlay(OverlayContext& context, const QByteArray& text,
                           const QString& targetPath, textfiles::FileError* error) {
    const OverlayResult r = RunOverlay(context, text, kSaveSelection.toByteArray(), true);
    return textfiles::writeWhole(targetPath, r.text, true, error);
}

bool ExpandEmbeddedOverlay(OverlayContext& context, const QString& targetPath,
                           textfiles::FileError* error) {
    return ExpandEmbeddedOverlay(context, context.host.activeDocumentText(), targetPath, error);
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

bool CollapseEmbeddedOverlay(const WorkingDir& dir, const QString& sourcePath, QString* problem) {
    const QString crlf = QStringLiteral("\r\n");
    textfiles::FileError error;
    auto text = textfiles::readWhole(sourcePath, &error);
    if (!text) {
        if (problem)
            *problem = QStringLiteral("There was an error opening this file.") + crlf + crlf +
                       error.description;
        return false;
    }
    QByteArray restored = embedded::collapse(std::move(*text));
    const bool written = textfiles::writeWhole(dir.transferFile(), restored, true, &error);
    letGoOf(std::move(restored));
    if (!written) {
        if (problem)
            *problem =
                QStringLiteral("There was an error converting the embedded overlay of this file.") +
                crlf + crlf + error.description + QStringLiteral(" (Error Code #") +
                QString::number(error.number) + QStringLiteral(")");
        return false;
    }
    return true;
}
