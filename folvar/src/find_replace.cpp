#include "find_replace.h"

#include "frmFind.h"
#include "frmFolvarin.h"
#include "frmReplace.h"
#include "frmTemplate.h"

#include <edit_box.h>
#include <prompts.h>

#include <QByteArrayMatcher>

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
    qint64 n = 0;
    if (find.isEmpty()) {
        if (count) *count = 0;
        return text;
    }
    // Searching the original after each occurrence is the same as searching the new text
    // after each inserted repl.
    const QByteArrayMatcher matcher(find);
    QByteArray out;
    qint64 from = 0;
    qint64 p = matcher.indexIn(text, from);
    if (p < 0) {
        if (count) *count = 0;
        return text;
    }
    out.reserve(repl.size() > find.size() ? text.size() + text.size() / 4 : text.size());
    while (p >= 0) {
        out.append(text.constData() + from, p - from);
        out.append(repl);
        from = p + find.size();
        ++n;
        p = matcher.indexIn(text, from);
    }
    out.append(text.constData() + from, text.size() - from);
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
    qint64 count = 0;
    QByteArray result = replaceAllIn(doc->txtInput->bytes(), find, repl, &count);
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
