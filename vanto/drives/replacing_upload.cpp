#include "replacing_upload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "ftp.h"

namespace replacing {

namespace {

bool renameRemote(FTP& ftp, const QString& from, const QString& to) {
    try {
        ftp.rename(from, to);
        return true;
    } catch (const ComponentError&) {
        return false;
    }
}

}  // namespace

std::optional<ComponentError> boundedStep(FTP& ftp, qint64 sinceCancelMs,
                                          const std::function<void()>& action) {
    // The user stopped the transfer, not the clean-up of what it left; but a cancel still ends
    // the whole save soon, and a server that stopped answering is not waited for long.
    const int stall = ftp.StallTimeout();
    int bound = CleanupStallMs;
    if (sinceCancelMs >= 0) bound = int(std::max<qint64>(100, CancelEndMs - sinceCancelMs));
    if (stall > 0 && stall < bound) bound = stall;
    ftp.setStallTimeout(bound);
    std::optional<ComponentError> failure;
    try {
        action();
    } catch (const ComponentError& e) {
        failure = e;
    }
    ftp.setStallTimeout(stall);
    return failure;
}

bool discard(FTP& ftp, const Steps& steps, const QString& name) {
    return !steps.cleanup([&] { ftp.deleteFile(name); });
}

Outcome uploadReplacing(FTP& ftp, const QString& localFile, const QString& name, FTP::Modes mode,
                        const Steps& steps) {
    Outcome out;
    auto cancelled = [&] { return steps.cancelled && steps.cancelled(); };
    auto cleanupStep = [&](const std::function<void()>& action) { return steps.cleanup(action); };
    auto discardRemoteFile = [&](const QString& file) { return discard(ftp, steps, file); };
    auto beforeUpload = [&] {
        if (steps.beforeUpload) steps.beforeUpload();
    };
    const QString part = name + ScratchSuffix;
    const QString unchanged =
        QCoreApplication::translate("ReplacingUpload", "the server's copy is unchanged");
    // A failure before the old page was touched: the scratch file goes, or is named.
    auto failed = [&](const ComponentError& e) {
        out.error = e;
        out.serverCopy = unchanged;
        if (!discardRemoteFile(part)) {
            out.leftBehind << part;
            out.serverCopy +=
                QCoreApplication::translate("ReplacingUpload",
                                            "; the incomplete upload may be left on it as %1")
                    .arg(part);
        }
        return out;
    };
    bool uploaded = false;
    try {
        beforeUpload();
        ftp.upload(localFile, part, mode);
        uploaded = true;
        ftp.rename(part, name);
        return out;
    } catch (const ComponentError& e) {
        if (cancelled() || !uploaded) return failed(e);
        out.error = e;  // the rename over the page was refused
    }
    // Some servers refuse to rename over an existing file: the old page steps aside, and
    // comes back if its replacement cannot take its place.
    const QString aside = name + AsideSuffix;
    const ComponentError refused = *out.error;
    out.error.reset();
    bool asideTaken = false;
    if (auto lost = cleanupStep([&] { asideTaken = ftp.fileStatus(aside).exists; }))
        // The server no longer answers: that, not the rename, is what the user needs to know.
        return failed(
            {lost->number, refused.description + QStringLiteral("\r\n\r\n") + lost->description});
    if (asideTaken)
        return failed(
            {refused.number, QCoreApplication::translate(
                                 "ReplacingUpload", "%1 is in the way of the old page.\r\n\r\n%2")
                                 .arg(aside, refused.description)});
    bool movedAside = renameRemote(ftp, name, aside);
    bool there = !movedAside;  // the page under its own name, as far as is known
    if (!movedAside) {
        cleanupStep([&] { there = ftp.fileStatus(name).exists; });
        // A cancel can cut off the answer to a rename the server carried out: the old page is
        // aside then, and comes back (or the new one goes on) as after a rename that answered.
        if (!there) cleanupStep([&] { movedAside = ftp.fileStatus(aside).exists; });
    }
    if (!movedAside && cancelled()) return failed(refused);
    if (!movedAside) {
        // No page to lose: a server that renames nothing gets it under its name directly.
        if (there) return failed(refused);
        try {
            beforeUpload();
            ftp.upload(localFile, name, mode);
        } catch (const ComponentError& e) {
            failed(e);
            QString copy =
                QCoreApplication::translate("ReplacingUpload", "nothing was stored under %1")
                    .arg(name);
            if (!discardRemoteFile(name)) {
                out.leftBehind << name;
                copy += QCoreApplication::translate("ReplacingUpload",
                                                    "; an incomplete %1 may be left on it")
                            .arg(name);
            }
            if (out.leftBehind.contains(part))
                copy += QCoreApplication::translate(
                            "ReplacingUpload", "; the incomplete upload may be left on it as %1")
                            .arg(part);
            out.serverCopy = copy;
            return out;
        }
        discardRemoteFile(part);
        return out;
    }
    std::optional<ComponentError> placing;
    if (!cancelled()) {
        try {
            ftp.rename(part, name);
        } catch (const ComponentError& e) {
            placing = e;
        }
    } else {
        placing = ComponentError{
            componenterror::Cancelled,
            QCoreApplication::translate("ReplacingUpload", "The transfer was cancelled.")};
    }
    if (!placing) {
        // The new page is in place either way; an old one the clean-up could not delete is
        // named, not left behind unsaid.
        if (!discardRemoteFile(aside)) {
            out.leftBehind << aside;
            out.serverCopy =
                QStringLiteral("the new page is in place; the old one is left on it as ") + aside;
        }
        return out;
    }
    out.error = placing;
    if (!cleanupStep([&] { ftp.rename(aside, name); })) {
        out.serverCopy = QCoreApplication::translate(
            "ReplacingUpload", "the server's copy was put back and is unchanged");
        if (!discardRemoteFile(part)) {
            out.leftBehind << part;
            out.serverCopy += QCoreApplication::translate("ReplacingUpload",
                                                          "; the new page may be left on it as %1")
                                  .arg(part);
        }
    } else {
        // Neither file is deleted: the user puts one of them back by hand.
        out.leftBehind << aside << part;
        out.serverCopy = QCoreApplication::translate(
                             "ReplacingUpload",
                             "the server's copy could not be put back: it is kept as %1, and "
                             "the new page as %2")
                             .arg(aside, part);
    }
    return out;
}

}  // namespace replacing
