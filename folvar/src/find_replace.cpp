/*
 * Finds and replaces text in the active document, counting in UTF-8 bytes rather than characters.
 * The free functions search and replace once on plain byte arrays, while the FindReplace methods
 * fetch the active edit box through the host, pass its bytes on and show the result. SearchState
 * carries the last text and position from one search to the next, which is how a repeated search
 * moves on. Without an active document the methods return silently.
 */
#include "find_replace.h"

#include <case_fold.h>
#include <edit_box.h>
#include <prompts.h>

#include <QCoreApplication>
#include <string_view>

#include "document_host.h"
#include "folvar_settings.h"

qint64 findNextIn(QByteArrayView text, qint64 selStart, SearchState& state, qint64* length) {
    const QByteArray pattern = state.findText.toUtf8();
    // Steps past the current match when the same text is sought again and the selection still
    // starts where the last search left it: after a match at 10, the downward search starts at 11.
    // A moved selection or a new text gives 0.
    const int k = state.fresh || state.findText != state.lastSearched
                      ? 0
                      : (selStart == state.lastFindPos ? 1 : 0);
    state.fresh = false;
    state.lastSearched = state.findText;
    if (pattern.isEmpty()) return -1;
    if (length) *length = pattern.size();
    const qint64 b = selStart + k;
    if (!state.up) {
        if (b > text.size()) return -1;
        return state.matchCase ? text.indexOf(pattern, b)
                               : casefold::findFolded(text, pattern, b, length);
    }
    // Up: start positions b-1 down to 1, counted from 1, i.e. offsets b-2 down to 0.
    const qint64 from = b - 2;
    // After a match at 10, b is 11 and the upward search starts at offset 9. A negative start
    // leaves nothing to search.
    if (from < 0) return -1;
    return state.matchCase ? text.lastIndexOf(pattern, from)
                           : casefold::findFoldedBackward(text, pattern, from, length);
}

QByteArray replaceFirstIn(const QByteArray& text, const QByteArray& find, const QByteArray& repl,
                          bool* found) {
    // An empty find text counts as not found, because indexOf would match it at offset 0. The
    // comparison is exact, whatever Match Case says.
    const qint64 p = find.isEmpty() ? -1 : text.indexOf(find);
    if (found) *found = p >= 0;
    if (p < 0) return text;
    QByteArray out;
    out.reserve(text.size() - find.size() + repl.size());
    out.append(text.constData(), p);
    out.append(repl);
    out.append(text.constData() + p + find.size(), text.size() - p - find.size());
    return out;
}

FindReplace::FindReplace(DocumentHost& host) : m_host(host) {}

void FindReplace::FindNext() {
    EditBox* box = m_host.activeBox();
    if (!box) return;
    qint64 length = 0;
    const qint64 p = findNextIn(box->bytesView(), box->selectionStart(), m_state, &length);
    if (p >= 0) {
        box->selectBytes(p, length);
        box->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    } else {
        prompts::current().message(
            m_host.ownerWindow(),
            QCoreApplication::translate("FindReplace", "Cannot find \"%1\"").arg(m_state.findText),
            kProgramTitle, prompts::Icon::None, prompts::Buttons::Ok);
    }
    // Read after selectBytes, so it is the start of the new match; after a miss it is the
    // unchanged selection start.
    m_state.lastFindPos = box->selectionStart();
}

void FindReplace::ReplaceFirst(const QString& find, const QString& repl) {
    EditBox* box = m_host.activeBox();
    if (!box || find.isEmpty()) return;
    bool found = false;
    const QByteArray result = replaceFirstIn(box->bytes(), find.toUtf8(), repl.toUtf8(), &found);
    // Nothing found: the text stays as it is (setting it again would only lose its formats).
    if (!found) return;
    m_host.replaceActiveText(result);
}

void FindReplace::ReplaceAll(const QString& find, const QString& repl) {
    if (find.isEmpty()) return;
    ReplaceAllBytes(find.toUtf8(), repl.toUtf8());
}

void FindReplace::ReplaceAllBytes(const QByteArray& find, const QByteArray& repl) {
    EditBox* box = m_host.activeBox();
    if (!box) return;
    // The box's text is read in place and the result streamed into a new document: nothing
    // changes the box until the result is shown, and no whole copy of either text is made.
    std::optional<EditBox::LoadedText> result =
        EditBox::replacedText(box->bytesView(), find, repl, box->hasStyleMemory());
    if (result) m_host.replaceActiveLoaded(std::move(*result));
    prompts::current().message(m_host.ownerWindow(),
                               QCoreApplication::translate("FindReplace", "Finished!"),
                               kProgramTitle, prompts::Icon::Information, prompts::Buttons::Ok);
}
