/*
 * Turns notices left by the document layer into prompts, one after another.
 */
#include "notices.h"

#include "prompts.h"
#include "window_util.h"

void ShowNotices(const QList<Notice>& notices) {
    for (const Notice& n : notices) {
        // A kind that is neither information nor exclamation gets no icon.
        const prompts::Icon icon = n.kind == Notice::Kind::Information ? prompts::Icon::Information
                                   : n.kind == Notice::Kind::Exclamation
                                       ? prompts::Icon::Exclamation
                                       : prompts::Icon::None;
        prompts::show(n.text, {}, icon);
    }
}

ChildForm* OpenLocalDocument(Documents& docs, const QString& path) {
    ChildForm* window = docs.createWindow();
    LoadResult result;
    {
        // The inner scope ends the busy pointer before any notice waits for the user.
        WaitCursor busy;
        result = docs.LoadLocalDocument(path, window);
    }
    ShowNotices(result.notices);
    return result.ok ? window : nullptr;
}
