#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <optional>
#include <vector>

class ILoader;

#include "text_files.h"

// The document edit box: holds the document's bytes exactly as set (any line ends, NUL, bytes
// that are not UTF-8). Positions and lengths are byte offsets.
class EditBox : public QsciScintilla {
    Q_OBJECT
  public:
    explicit EditBox(QWidget* parent = nullptr);
    ~EditBox() override;

    // The text and background take the palette's Text and Base, also when the palette changes;
    // an owner that colours the box itself turns this off.
    void setFollowsPalette(bool on);

    QByteArray bytes() const;
    // The text without a copy; valid until the text next changes.
    QByteArrayView bytesView() const;
    // Replaces the whole text; not an edit of the user's, so userChanged is not emitted and the
    // undo history starts afresh.
    // Enter then inserts CR LF, or LF where every line end of the text is LF.
    void setBytes(const QByteArray& text);
    // From this size on, setBytes fills a fresh document instead of the shown one.
    static constexpr qsizetype kLoaderThreshold = 256 * 1024;

    // A file's text read into a document that no box shows yet (so a failed read changes no
    // box); setLoaded shows it. Large files go into the editor's buffer piece by piece.
    class LoadedText {
      public:
        LoadedText() = default;
        LoadedText(LoadedText&& o) noexcept;
        LoadedText& operator=(LoadedText&&) = delete;
        ~LoadedText();
        qint64 size() const { return m_size; }

      private:
        friend class EditBox;
        void* m_doc = nullptr;
        QByteArray m_small;
        qint64 m_size = 0;
        bool m_onlyLf = false;
        bool m_styles = false;
    };
    // The document keeps style memory (a byte per text byte) only when its size is at most
    // styleMemoryLimit.
    static Result<LoadedText> readFile(const QString& path, qint64 styleMemoryLimit);
    // Like setBytes, with the text of the document.
    void setLoaded(LoadedText&& text);
    // readFile and setLoaded; when the file cannot be read the box stays unchanged.
    Result<void> loadFile(const QString& path);

    // Builds a text piece by piece into a document no box shows yet, so the box's own text
    // can be read in place meanwhile and no whole copy of the new text is made.
    class TextBuilder {
      public:
        TextBuilder(qint64 sizeHint, bool styles);
        TextBuilder(const TextBuilder&) = delete;
        TextBuilder& operator=(const TextBuilder&) = delete;
        ~TextBuilder();
        // False when the editor could not take the piece (out of memory).
        bool append(QByteArrayView piece);
        // As append, for a caller that follows the line ends itself and gives finish the
        // answer: a helper thread can then do that reading beside the editor's.
        bool appendOnly(QByteArrayView piece);
        std::optional<LoadedText> finish();
        std::optional<LoadedText> finish(bool onlyLf);

      private:
        ILoader* m_loader = nullptr;
        LoadedText m_text;
        bool m_failed = false;
        bool m_lf = false, m_crlf = false, m_lastCr = false;
    };
    // text with every occurrence of search (bytes compared exactly, left to right, none
    // overlapping) replaced, built as a new document while text stays as it is (it may be the
    // box's own). count gets the number replaced; nothing when there is none or the editor
    // could not take the new text.
    static std::optional<LoadedText> replacedText(QByteArrayView text, QByteArrayView search,
                                                  QByteArrayView replacement, bool styles,
                                                  qint64* count = nullptr);
    // Shows text as one edit of the user's (userChanged is emitted): the text shown so far is
    // kept whole, with its own undo history, as the undo record, so Undo puts it back and Redo
    // right after brings the new text again. Costs no per-byte undo copy of either text. The
    // caret goes to caret (clamped to the text), or to the end when it is -1.
    void replaceAllAsEdit(LoadedText&& text, qint64 caret = -1);
    void undo() override;
    void redo() override;
    // Also true for the undo record of replaceAllAsEdit (hides the editor's own answer).
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    // Texts up to this size get style memory when set or loaded, larger ones and all texts
    // when it is 0 (the default: an uncoloured text needs none) do without.
    void setStyleMemoryLimit(qint64 bytes) { m_styleLimit = bytes; }
    qint64 styleMemoryLimit() const { return m_styleLimit; }
    bool hasStyleMemory() const;
    // Gives the shown text style memory or takes it away; the undo history starts afresh.
    void setStyleMemory(bool on);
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

    // The toolkit measures every character of a line it shows, so a line of megabytes takes
    // seconds to show (and again after each change of it). Of a line longer than kLongLine
    // only kWindow bytes around the caret are shown (the rest is in an invisible style); the
    // window follows the caret. Such a document gets style memory for it (up to
    // kWindowedLimit). On by default; off shows every line whole. The window is measured anew
    // at every layout of its line (each edit in it), so it is not much wider than a wide screen.
    static constexpr qint64 kLongLine = 64 * 1024;
    static constexpr qint64 kWindow = 8 * 1024;
    static constexpr qint64 kWindowedLimit = 64ll * 1024 * 1024;
    static constexpr int kHiddenStyle = 254;
    void setLineWindows(bool on);
    bool lineWindows() const { return m_lineWindows; }

    // The component's after-edit notices (SCN_MODIFIED with SC_MOD_INSERTTEXT or
    // SC_MOD_DELETETEXT) are off unless asked for here or assistive technology listens: its
    // accessibility layer handles each one with a pass over the text up to the edit, which at
    // the end of 8 MB takes 30 ms per key. The before-edit notices always come.
    void setAfterEditNotices(bool on);

    // Gives view a fresh document holding text (with style memory), filled without change
    // notifications; false, with the view as it was, when memory ran out.
    static bool fillDocument(QsciScintillaBase* view, QByteArrayView text);

    // True when the text has line ends and each is a bare LF.
    static bool onlyLfLineEnds(QByteArrayView text);

  signals:
    // The text was changed by the user or an edit command (typing, paste, drop, undo, redo).
    void userChanged();
    // setBytes or setLoaded put a new text in the box.
    void documentReplaced();

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    // A document put aside by replaceAllAsEdit, with where the view was in it.
    struct Shelved {
        void* doc = nullptr;
        qint64 size = 0;
        long anchor = 0, caret = 0, firstLine = 0;
    };
    // Lets go of a reference to doc, whose text has size bytes.
    void releaseDocument(void* doc, qint64 size);
    Shelved shelveShown();
    void showShelved(Shelved& s);
    void dropShelved(std::optional<Shelved>& s);
    void dropUndoRecords();
    // Shows from's document, shelving the shown one as to.
    void swapShelved(std::optional<Shelved>& from, std::optional<Shelved>& to);
    // The text before the last replaceAllAsEdit (for Undo) and the one Undo took away (for
    // Redo), each holding a reference to its document.
    std::optional<Shelved> m_before, m_after;
    int m_ownUndos = 0;  // steps undone in the text Undo brought back, not yet redone
    void onModified(int position, int type, const char*, int, int, int, int, int, int, int);
    static int documentOptions(bool styles);
    void setBytesAs(const QByteArray& text, bool styles);
    void adopt(void* doc, bool readOnly, bool onlyLf);
    void finishLoad(bool readOnly, bool onlyLf);
    bool windowLongLines(bool readOnly);
    void showWindow(long line, qint64 around);
    // Windows these lines, the one with the caret (when not -1) around it.
    void windowLines(const std::vector<long>& lines, qint64 caret);
    // The lines longer than kLongLine.
    std::vector<long> longLines() const;
    void followCaret();
    // Marks the whole text styled as it is (an edit's new text comes in the plain style).
    void markStyled();
    void updateQuietEdits();
    class ActivationWatch;
    bool m_quietEdits = false;
    bool m_followsPalette = true;
    void takePalette();
    bool m_afterEditsWanted = false;
    bool m_loading = false;
    bool m_lineWindows = true;
    bool m_windowed = false;  // the text has windowed lines
    qint64 m_styleLimit = 0;
};
