#include "find_replace.h"

#include <case_fold.h>
#include <edit_box.h>
#include <prompts.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "document_host.h"
#include "folvar_settings.h"

qint64 findNextIn(const QByteArray& text, qint64 selStart, SearchState& state, qint64* length) {
    const QByteArray pattern = state.findText.toUtf8();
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
    if (from < 0) return -1;
    return state.matchCase ? text.lastIndexOf(pattern, from)
                           : casefold::findFoldedBackward(text, pattern, from, length);
}

QByteArray replaceFirstIn(const QByteArray& text, const QByteArray& find, const QByteArray& repl,
                          bool* found) {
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

namespace {
// A part of the text that one thread copies: it starts where the left-to-right scan stood (so
// scanning from there finds the same occurrences), ends before the next part, and writes at dst.
struct Stretch {
    qsizetype from, to, dst;
};

void copyReplacing(std::string_view all, std::string_view find, const QByteArray& repl,
                   const Stretch& s, char* out) {
    // No occurrence that starts inside the stretch reaches past its end.
    const std::string_view part = all.substr(0, s.to);
    char* dst = out + s.dst;
    qsizetype from = s.from;
    for (size_t at = part.find(find, from); at != std::string_view::npos;
         at = part.find(find, from)) {
        std::memcpy(dst, all.data() + from, at - from);
        dst += at - from;
        std::memcpy(dst, repl.constData(), repl.size());
        dst += repl.size();
        from = at + find.size();
    }
    std::memcpy(dst, all.data() + from, s.to - from);
}
}  // namespace

QByteArray replaceAllIn(const QByteArray& text, const QByteArray& find, const QByteArray& repl,
                        qint64* count) {
    if (count) *count = 0;
    if (find.isEmpty()) return text;
    const qsizetype size = text.size(), flen = find.size(), rlen = repl.size();
    // The library's find runs memchr on the first byte, several times faster here than a
    // skip-table matcher or memmem on the short texts people replace.
    const std::string_view all(text.constData(), size), pattern(find.constData(), flen);

    // A large text is copied by several threads: filling a fresh buffer of many megabytes is
    // bound by page faults, which the kernel serves in parallel.
    constexpr qsizetype kParallelFrom = 4 * 1024 * 1024;
    const int threads =
        size < kParallelFrom ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const qsizetype step = threads > 1 ? size / threads + 1 : size + 1;

    // First pass: count the occurrences (the result's size) and cut the text into stretches.
    // Searching the original after each occurrence is the same as searching the new text
    // after each inserted repl.
    std::vector<Stretch> stretches{{0, size, 0}};
    qint64 n = 0;
    qsizetype from = 0, nextCut = step;
    auto cutAt = [&](qsizetype p) {
        if (p <= stretches.back().from || p >= size) return;
        stretches.back().to = p;
        stretches.push_back({p, size, p + n * (rlen - flen)});
    };
    for (size_t at = all.find(pattern); at != std::string_view::npos;
         at = all.find(pattern, from)) {
        // Any place from the end of the last occurrence up to the next one is a place the
        // scan passes through.
        while (qsizetype(at) >= nextCut) {
            const qsizetype p = std::max(from, nextCut);
            cutAt(p);
            nextCut = p + step;
        }
        ++n;
        from = at + flen;
    }
    if (n == 0) return text;
    while (nextCut < size) {
        const qsizetype p = std::max(from, nextCut);
        cutAt(p);
        nextCut = p + step;
    }

    // Second pass: each stretch written by its own thread, the first by this one.
    QByteArray out(size + n * (rlen - flen), Qt::Uninitialized);
    char* const dst = out.data();
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < stretches.size(); ++i) {
        try {
            helpers.emplace_back(copyReplacing, all, pattern, std::cref(repl), stretches[i], dst);
        } catch (const std::system_error&) {
            copyReplacing(all, pattern, repl, stretches[i], dst);  // no thread to be had
        }
    }
    copyReplacing(all, pattern, repl, stretches.front(), dst);
    for (std::thread& t : helpers) t.join();
    if (count) *count = n;
    return out;
}

FindReplace::FindReplace(DocumentHost& host) : m_host(host) {}

void FindReplace::FindNext() {
    EditBox* box = m_host.activeBox();
    if (!box) return;
    qint64 length = 0;
    const qint64 p = findNextIn(box->bytes(), box->selectionStart(), m_state, &length);
    if (p >= 0) {
        box->selectBytes(p, length);
        box->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    } else {
        prompts::current().message(m_host.ownerWindow(),
                                   QStringLiteral("Cannot find \"%1\"").arg(m_state.findText),
                                   kProgramTitle, prompts::Icon::None, prompts::Buttons::Ok);
    }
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
    qint64 count = 0;
    // The scan reads the box's own buffer in place (a copy of a large text costs as much as
    // the scan); nothing changes the box until the result is set. The range pointer, unlike
    // the character pointer, does not make room for a terminator, which would reallocate a
    // freshly loaded text whole.
    const qint64 length = box->byteLength();
    const char* chars = "";
    if (length > 0)
        chars = reinterpret_cast<const char*>(static_cast<std::intptr_t>(box->SendScintilla(
            QsciScintillaBase::SCI_GETRANGEPOINTER, 0UL, static_cast<long>(length))));
    QByteArray result = replaceAllIn(QByteArray::fromRawData(chars, length), find, repl, &count);
    if (count > 0) m_host.replaceActiveText(result);
    prompts::current().message(m_host.ownerWindow(), QStringLiteral("Finished!"), kProgramTitle,
                               prompts::Icon::Information, prompts::Buttons::Ok);
}
