#include "find_replace.h"

#include "frmFind.h"
#include "frmFolvarin.h"
#include "frmReplace.h"
#include "frmTemplate.h"

#include <edit_box.h>
#include <prompts.h>

#include <cstdint>
#include <cstring>
#include <string_view>

qint64 findNextIn(const QByteArray& text, qint64 selStart, SearchState& state) {
    QByteArray pattern = state.findText.toUtf8();
    const int k = state.fresh || state.findText != state.lastSearched
                      ? 0
                      : (selStart == state.lastFindPos ? 1 : 0);
    state.fresh = false;
    state.lastSearched = state.findText;
    if (pattern.isEmpty()) return -1;
    const qint64 b = selStart + k;
    // Upper-casing byte by byte keeps every offset where it was.
    const QByteArray haystack = state.matchCase ? text : text.toUpper();
    if (!state.matchCase) pattern = pattern.toUpper();
    if (!state.up) {
        if (b > haystack.size()) return -1;
        return haystack.indexOf(pattern, b);
    }
    // Up: start positions b-1 down to 1, counted from 1, i.e. offsets b-2 down to 0.
    const qint64 from = b - 2;
    if (from < 0) return -1;
    return haystack.lastIndexOf(pattern, from);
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

QByteArray replaceAllIn(const QByteArray& text, const QByteArray& find, const QByteArray& repl,
                        qint64* count) {
    if (count) *count = 0;
    if (find.isEmpty()) return text;
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    const qsizetype flen = find.size(), rlen = repl.size();
    // The library's find runs memchr on the first byte, several times faster here than a
    // skip-table matcher or memmem on the short texts people replace.
    const std::string_view all(begin, end - begin), pattern(find.constData(), flen);
    auto next = [&](const char* from) -> const char* {
        const size_t at = all.find(pattern, from - begin);
        return at == std::string_view::npos ? nullptr : begin + at;
    };
    const char* hit = next(begin);
    if (!hit) return text;
    // Written through a raw pointer: a million appends cost more than the search itself.
    // Searching the original after each occurrence is the same as searching the new text
    // after each inserted repl.
    QByteArray out(rlen > flen ? text.size() + text.size() / 8 + rlen : text.size(),
                   Qt::Uninitialized);
    char* dst = out.data();
    const char* from = begin;
    qint64 n = 0;
    while (hit) {
        const qsizetype keep = hit - from;
        const qsizetype need = (dst - out.constData()) + keep + rlen + (end - hit - flen);
        if (need > out.size()) {
            const qsizetype used = dst - out.constData();
            out.resize(need + need / 4);
            dst = out.data() + used;
        }
        std::memcpy(dst, from, keep);
        dst += keep;
        std::memcpy(dst, repl.constData(), rlen);
        dst += rlen;
        from = hit + flen;
        ++n;
        hit = next(from);
    }
    std::memcpy(dst, from, end - from);
    dst += end - from;
    out.truncate(dst - out.constData());
    if (count) *count = n;
    return out;
}

FindReplace::FindReplace(frmFolvarin& main) : m_main(main) {}

FindReplace::~FindReplace() {
    delete m_findDialog;
    delete m_replaceDialog;
}

void FindReplace::FindNext() {
    frmTemplate* doc = m_main.activeDocument();
    if (!doc) return;
    EditBox* box = doc->txtInput;
    const qint64 p = findNextIn(box->bytes(), box->selectionStart(), m_state);
    if (p >= 0) {
        box->selectBytes(p, m_state.findText.toUtf8().size());
        box->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    } else {
        prompts::current().message(&m_main,
                                   QStringLiteral("Cannot find \"%1\"").arg(m_state.findText),
                                   kProgramTitle, prompts::Icon::None, prompts::Buttons::Ok);
    }
    m_state.lastFindPos = box->selectionStart();
}

void FindReplace::ReplaceFirst(const QString& find, const QString& repl) {
    frmTemplate* doc = m_main.activeDocument();
    if (!doc || find.isEmpty()) return;
    bool found = false;
    const QByteArray result = replaceFirstIn(doc->txtInput->bytes(), find.toUtf8(), repl.toUtf8(), &found);
    // Nothing found: the text stays as it is (setting it again would only lose its formats).
    if (!found) return;
    doc->setDocumentBytes(result);
    doc->Tag = QStringLiteral("True");
}

void FindReplace::ReplaceAll(const QString& find, const QString& repl) {
    if (find.isEmpty()) return;
    ReplaceAllBytes(find.toUtf8(), repl.toUtf8());
}

void FindReplace::ReplaceAllBytes(const QByteArray& find, const QByteArray& repl) {
    frmTemplate* doc = m_main.activeDocument();
    if (!doc) return;
    EditBox* box = doc->txtInput;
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
    QByteArray result =
        replaceAllIn(QByteArray::fromRawData(chars, length), find, repl, &count);
    if (count > 0) {
        doc->setDocumentBytes(result);
        doc->Tag = QStringLiteral("True");
    }
    prompts::current().message(&m_main, QStringLiteral("Finished!"), kProgramTitle,
                               prompts::Icon::Information, prompts::Buttons::Ok);
}

void FindReplace::showFind() {
    if (!m_findDialog) m_findDialog = new frmFind(*this, &m_main);
    m_findDialog->reopen();
}

void FindReplace::findAgain() {
    if (m_state.findText.isEmpty())
        showFind();
    else
        FindNext();
}

void FindReplace::showReplace() {
    if (!m_replaceDialog) m_replaceDialog = new frmReplace(*this, &m_main);
    m_replaceDialog->reopen();
}
