#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

// The document edit box: holds the document's bytes exactly as set (any line ends, NUL, bytes
// that are not UTF-8). Positions and lengths are byte offsets.
class EditBox : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

    QByteArray bytes() const;
    // The text without a copy; valid until the text next changes.
    QByteArrayView bytesView() const;
    // Replaces the whole text; not an edit of the user's, so userChanged is not emitted and the
    // undo history starts afresh.
    // Enter then inserts CR LF, or LF where every line end of the text is LF.
    void setBytes(const QByteArray& text);
    // From this size on, setBytes fills a fresh document instead of the shown one.
    static constexpr qsizetype kLoaderThreshold = 256 * 1024;
    qint64 byteLength() const;

    qint64 caretPos() const;
    void setCaretPos(qint64 pos);
    qint64 selectionStart() const;
    qint64 selectionLength() const;
    // Selects length bytes from start (clamped to the text).
    void selectBytes(qint64 start, qint64 length);
    QByteArray selectedBytes() const;
    // Replaces the selection (or inserts at the caret) and leaves the caret after the new text.
    void replaceSelectionBytes(const QByteArray& text);
    // A byte range of the text.
    QByteArray bytesAt(qint64 start, qint64 length) const;
    // The position of the next or previous whole character (UTF-8 sequences count as one).
    qint64 positionAfter(qint64 pos) const;
    qint64 positionBefore(qint64 pos) const;

    void setTextFont(const QString& family, int pointSize);
    // Frees a key combination (Qt key | modifiers) from the box's own bindings, so that a menu
    // shortcut with that key works while the box has the focus.
    void releaseKey(int key);

    // True when the text has line ends and each is a bare LF.
    static bool onlyLfLineEnds(QByteArrayView text);

signals:
    // The text was changed by the user or an edit command (typing, paste, drop, undo, redo).
    void userChanged();

private:
    void onModified(int position, int type, const char*, int, int, int, int, int, int, int);
    bool m_loading = false;
};
