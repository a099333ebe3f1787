#pragma once

#include <QByteArray>
#include <QString>

class DocumentHost;

// The remembered search, for the life of the process.
struct SearchState {
    QString findText;
    bool matchCase = false;
    bool up = false;
    qint64 lastFindPos = 0;
    // k = 0 on a fresh search: the first of the run, or one for another text than the last.
    bool fresh = true;
    QString lastSearched;
};

// Where FindNext finds state.findText in text with the selection starting at selStart: a byte
// offset, or -1, and in *length the match's length (without Match Case it may differ from the
// find text's). Updates the fresh switch; the caller records lastFindPos.
qint64 findNextIn(QByteArrayView text, qint64 selStart, SearchState& state,
                  qint64* length = nullptr);
// The first occurrence of find replaced by repl; the text unchanged when there is none.
QByteArray replaceFirstIn(const QByteArray& text, const QByteArray& find, const QByteArray& repl,
                          bool* found = nullptr);

// Find, Find Next, Replace and the line-end conversions on the active document.
class FindReplace {
  public:
    explicit FindReplace(DocumentHost& host);

    SearchState& state() { return m_state; }
    DocumentHost& host() { return m_host; }

    void FindNext();
    void ReplaceFirst(const QString& find, const QString& repl);
    void ReplaceAll(const QString& find, const QString& repl);
    // ReplaceAll on bytes (the conversions work on line ends, not texts).
    void ReplaceAllBytes(const QByteArray& find, const QByteArray& repl);

  private:
    DocumentHost& m_host;
    SearchState m_state;
};
