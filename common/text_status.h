#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class EditBox;
class QLabel;
class QTimer;

namespace textstatus {

enum class LineEnds { None, CrLf, Lf, Cr, Mixed };
// "CR LF", "LF", "CR", "mixed"; empty for a text without line ends.
QString lineEndsName(LineEnds ends);

// Reads a text piece by piece (pieces may split a UTF-8 sequence or a CR LF) and tells whether
// its bytes are UTF-8 and which line ends it has.
class Scanner {
  public:
    void feed(QByteArrayView piece);
    bool utf8() const;  // after the last piece
    LineEnds lineEnds() const;

  private:
    int m_need = 0;  // continuation bytes still due
    unsigned char m_lo = 0x80, m_hi = 0xBF;
    bool m_bad = false;
    bool m_lastCr = false;
    qint64 m_crlf = 0, m_lf = 0, m_cr = 0;
};

// Characters (UTF-8 sequences count as one, any other byte as one) in text.
qint64 characters(QByteArrayView text);

}  // namespace textstatus

// What the status bar tells of an edit box: where the caret is, whether the bytes are UTF-8 and
// the line ends. The caret costs a pass over its line up to the caret; the whole text is read
// when edits pause, in slices between events, so a key never waits for a pass over it.
class EditorStatus : public QObject {
    Q_OBJECT
  public:
    explicit EditorStatus(EditBox* box);

    // "Ln 3, Col 7" (both from 1).
    QString placeText() const;
    // "UTF-8" or "not UTF-8"; empty while the text is still being read.
    QString encodingText() const;
    // "CR LF", "LF", "CR" or "mixed"; with no line end yet, the one Enter inserts.
    QString lineEndsText() const;
    // True once the whole text has been read since its last change.
    bool settled() const { return m_settled; }

    // Texts up to this size are read at once after an edit; larger ones once edits pause.
    static constexpr qint64 kAtOnce = 1024 * 1024;
    static constexpr int kPauseMs = 400;

  signals:
    void changed();

  private:
    void caretMoved();
    qint64 charactersBetween(long from, long to) const;
    void textChanged();
    void startScan();
    void scanSlice();

    EditBox* m_box;
    QTimer* m_pause;
    QTimer* m_slice;
    qint64 m_line = 0, m_column = 0;
    // Where the column was last counted, while the text has not changed since.
    bool m_counted = false;
    long m_countedStart = 0, m_countedPos = 0;
    textstatus::Scanner m_scanner;
    qint64 m_scanAt = -1;  // next byte to read; -1 when no scan runs
    std::vector<char> m_piece;
    bool m_settled = false;
    bool m_known = false;  // a first reading has ended
    bool m_utf8 = true;
    textstatus::LineEnds m_ends = textstatus::LineEnds::None;
    bool m_caretQueued = false;
    bool m_deciding = false;
};

// The three status fields (place, encoding, line ends) of whichever status is shown.
class StatusFields : public QWidget {
    Q_OBJECT
  public:
    explicit StatusFields(QWidget* parent = nullptr);
    // Follows status (nullptr: blank fields).
    void follow(EditorStatus* status);
    QLabel* place() const { return m_place; }
    QLabel* encoding() const { return m_encoding; }
    QLabel* lineEnds() const { return m_ends; }

  private:
    void refresh();
    QPointer<EditorStatus> m_status;
    QMetaObject::Connection m_link;
    QLabel* m_place;
    QLabel* m_encoding;
    QLabel* m_ends;
};

namespace editorview {
// A margin with the line numbers, as wide as the largest number needs (it grows with the
// text); off takes the margin away.
void setLineNumbers(EditBox* box, bool on);
// Long lines wrap at word boundaries in the window's width; the text is unchanged.
void setWordWrap(EditBox* box, bool on);
// Asks for a line number ("Go to Line") and puts the caret at the start of that line; false
// when cancelled.
bool goToLine(EditBox* box, QWidget* parent);
}  // namespace editorview
