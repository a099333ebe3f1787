/*
 * Works out what an editor's status line shows: the caret's line and column, whether the bytes are
 * valid UTF-8, and which line ends the text has. Editor signals only queue work; once the event
 * loop is back, the caret's place is read and the bytes are scanned, after a pause for a long
 * text, in short slices off a timer. Both paths end in the changed signal, on which the label row
 * asks for its texts again. A half-done scan lives in m_scanner and m_scanAt between slices, so a
 * text change has to drop it first. The rest are view helpers: number margin, word wrap and a
 * go-to-line dialog.
 */
#include "text_status.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <bit>
#include <cstring>

#include "edit_box.h"
#include "prompts.h"

namespace textstatus {

QString lineEndsName(LineEnds ends) {
    switch (ends) {
        case LineEnds::CrLf:
            return QStringLiteral("CR LF");
        case LineEnds::Lf:
            return QStringLiteral("LF");
        case LineEnds::Cr:
            return QStringLiteral("CR");
        case LineEnds::Mixed:
            return QStringLiteral("mixed");
        // Leaves the switch for the empty string; lineEndsText tests for None beforehand and shows
        // the editor's mode instead.
        case LineEnds::None:
            break;
    }
    return {};
}

namespace {
// The top bit of each of the eight bytes: a word that has none of them set is pure ASCII.
// Multiplying kOnes by a byte repeats that byte eight times.
constexpr quint64 kHigh = 0x8080808080808080ull;
constexpr quint64 kOnes = 0x0101010101010101ull;
// Some byte of word equals b (the classic zero-byte test on word ^ b...b).
inline bool hasByte(quint64 word, unsigned char b) {
    const quint64 x = word ^ (kOnes * b);
    // A byte equal to b is 0 in x; 0x00 - 1 gives 0xFF, whose top bit survives ~x. The borrow can
    // also flag the byte above a match, so the result says whether b occurs, not where.
    return ((x - kOnes) & ~x & kHigh) != 0;
}
}  // namespace

// Pieces may be cut anywhere, even inside a character or between CR and LF: m_need, m_lo, m_hi and
// m_lastCr carry the open state into the next call. A bad byte does not stop the pass, because the
// line ends are still to be counted.
void Scanner::feed(QByteArrayView piece) {
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* end = p + piece.size();
    while (p < end) {
        // Plain ASCII without line ends, eight bytes at a time: most of any page.
        if (m_need == 0 && !m_lastCr) {
            while (end - p >= 8) {
                quint64 w;
                std::memcpy(&w, p, 8);
                if ((w & kHigh) || hasByte(w, '\n') || hasByte(w, '\r')) break;
                p += 8;
            }
            if (p == end) break;
        }
        const unsigned char b = *p++;
        // A CR is counted only when the next byte is known: LF makes it a pair, anything else a
        // lone CR, and that byte is then judged itself. "a\r\nb\rc" gives one CR LF and one CR.
        if (m_lastCr) {
            m_lastCr = false;
            if (b == '\n') {
                ++m_crlf;
                continue;
            }
            ++m_cr;
        }
        if (m_need > 0) {
            // The offending byte is not used up but judged again as the start of something new. In
            // E2 0A the sequence is bad, yet the LF still counts.
            if (b < m_lo || b > m_hi) {
                m_bad = true;
                m_need = 0;
            } else {
                --m_need;
                // Only the first continuation byte can have a narrowed range; those after it take
                // the full 80 to BF.
                m_lo = 0x80;
                m_hi = 0xBF;
                continue;
            }
        }
        if (b < 0x80) {
            if (b == '\r')
                m_lastCr = true;
            else if (b == '\n')
                ++m_lf;
            continue;
        }
        // The first continuation byte's range rules out overlong forms, surrogates and
        // values past U+10FFFF.
        m_lo = 0x80;
        m_hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            // So E0 80 80 (overlong) fails here, as does ED A0 80 below, which would be the
            // surrogate U+D800.
            if (b == 0xE0) m_lo = 0xA0;
            if (b == 0xED) m_hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            if (b == 0xF0) m_lo = 0x90;
            if (b == 0xF4) m_hi = 0x8F;
        } else {
            // A continuation byte with no start before it, C0, C1, or F5 and above.
            m_bad = true;
        }
    }
}

// A character still waiting for bytes makes the text invalid, so this is meaningful only after the
// last piece. An empty text passes.
bool Scanner::utf8() const { return !m_bad && m_need == 0; }

LineEnds Scanner::lineEnds() const {
    // A CR that was the very last byte has had no successor to settle it. It is added here without
    // touching the state, so feeding could go on.
    const qint64 cr = m_cr + (m_lastCr ? 1 : 0);
    const int kinds = (m_crlf > 0) + (m_lf > 0) + (cr > 0);
    if (kinds > 1) return LineEnds::Mixed;
    if (m_crlf > 0) return LineEnds::CrLf;
    if (m_lf > 0) return LineEnds::Lf;
    if (cr > 0) return LineEnds::Cr;
    return LineEnds::None;
}

// Counts code points, not what the eye sees as one character: "é" as C3 A9 is 2 bytes less 1
// continuation, so 1. Broken text is accepted too, each byte that is not a continuation counting
// as one.
qint64 characters(QByteArrayView text) {
    // Every byte but a continuation byte (10xxxxxx) starts a character; eight at a time.
    const char* p = text.data();
    const qsizetype n = text.size();
    qint64 continuations = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // The shift puts bit 6 under bit 7, so a top bit stays only for 10xxxxxx: A9 counts, C3
        // does not. The bit crossing in from the neighbouring byte lands in bit 0, which kHigh
        // masks off, so byte order does not matter.
        continuations += std::popcount(w & ~(w << 1) & kHigh);
    }
    for (; i < n; ++i) continuations += (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
    return n - continuations;
}

}  // namespace textstatus

namespace {
// The component's range structure for SCI_GETTEXTRANGE.
struct TextRange {
    // Byte positions, the end exclusive. The editor adds a zero after the text, so the buffer
    // needs cpMax - cpMin + 1 bytes.
    long cpMin;
    long cpMax;
    char* lpstrText;
};
constexpr qint64 kPiece = 1024 * 1024;
// The clock is read after each piece, so a slice handles at least one piece and may overrun by the
// time that piece takes.
constexpr qint64 kSliceMs = 4;
}  // namespace

EditorStatus::EditorStatus(EditBox* box)
    : QObject(box), m_box(box), m_pause(new QTimer(this)), m_slice(new QTimer(this)) {
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    connect(m_pause, &QTimer::timeout, this, &EditorStatus::startScan);
    m_slice->setSingleShot(true);
    // A zero interval lets the waiting events, keys among them, be handled between two slices.
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &EditorStatus::scanSlice);
    connect(box, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        // Several notices come in one event round; one look at the caret serves them all.
        if (m_caretQueued) return;
        m_caretQueued = true;
        QTimer::singleShot(0, this, &EditorStatus::caretMoved);
    });
    // Both come before the text is changed: they only schedule a look.
    connect(box, &EditBox::userChanged, this, &EditorStatus::textChanged);
    connect(box, &EditBox::documentReplaced, this, &EditorStatus::textChanged);
    // The box may already hold text: this schedules its first scan, and the direct call after it
    // sets the place without waiting for the event loop.
    textChanged();
    caretMoved();
}

void EditorStatus::caretMoved() {
    m_caretQueued = false;
    const long pos = m_box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = m_box->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                           static_cast<unsigned long>(pos));
    const long start = m_box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                            static_cast<unsigned long>(line));
    // A move along the same unchanged line counts only the characters passed.
    qint64 column = 0;
    // textChanged clears m_counted, so an equal line start really means the same line. With column
    // 40 known, a step over three characters counts just those and gives 43, which keeps moves
    // cheap on a very long line.
    if (m_counted && m_countedStart == start && m_countedPos >= start) {
        const long from = std::min<long>(pos, m_countedPos), to = std::max<long>(pos, m_countedPos);
        const qint64 passed = charactersBetween(from, to);
        column = pos >= m_countedPos ? m_column + passed : m_column - passed;
    } else {
        column = charactersBetween(start, pos);
    }
    // Stored before the early return below, since after an edit the position may differ even where
    // line and column do not.
    m_counted = true;
    m_countedStart = start;
    m_countedPos = pos;
    if (line == m_line && column == m_column) return;
    m_line = line;
    m_column = column;
    emit changed();
}

qint64 EditorStatus::charactersBetween(long from, long to) const {
    if (to <= from) return 0;
    // Near the caret, which is where the editor's gap is while typing: no text moves.
    auto* p = reinterpret_cast<const char*>(m_box->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return p ? textstatus::characters(QByteArrayView(p, to - from)) : 0;
}

// The results of the last full scan are left alone, so the fields go on showing them until the new
// scan is through.
void EditorStatus::textChanged() {
    m_counted = false;
    m_settled = false;
    // Ends a scan under way: going on would mix counts from the old text with bytes of the new.
    m_scanAt = -1;
    m_slice->stop();
    if (!m_caretQueued) {
        m_caretQueued = true;
        QTimer::singleShot(0, this, &EditorStatus::caretMoved);
    }
    // The edit is not made yet: its size is known once it is.
    if (!m_deciding) {
        m_deciding = true;
        QTimer::singleShot(0, this, [this] {
            m_deciding = false;
            // A pause begun by an earlier edit may have run out meanwhile and its scan finished.
            if (m_settled) return;
            if (m_box->byteLength() <= kAtOnce) {
                m_pause->stop();
                startScan();
            } else {
                // Starting a running timer begins its interval anew, so a long text is scanned
                // only after the edits have stopped for kPauseMs.
                m_pause->start();
            }
        });
    }
}

void EditorStatus::startScan() {
    m_scanner = textstatus::Scanner();
    m_scanAt = 0;
    scanSlice();
}

void EditorStatus::scanSlice() {
    if (m_scanAt < 0) return;
    QElapsedTimer clock;
    clock.start();
    const qint64 n = m_box->byteLength();
    while (m_scanAt < n) {
        const qint64 len = std::min(kPiece, n - m_scanAt);
        const long gap = m_box->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
        // Wholly before or wholly after the gap the piece is contiguous and can be read in place.
        // With the gap at 1,500,000 the first piece (0 to 1,048,576) is read directly and the
        // second, which spans it, is copied.
        if (m_scanAt + len <= gap || m_scanAt >= gap) {
            auto* p = reinterpret_cast<const char*>(
                m_box->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                                     static_cast<unsigned long>(m_scanAt), static_cast<long>(len)));
            m_scanner.feed(QByteArrayView(p, len));
        } else {
            // A range across the gap would make the editor move the gap (a pass over the text
            // that the next key pays for again); a copy of the piece costs less.
            m_piece.resize(size_t(len) + 1);
            TextRange range{static_cast<long>(m_scanAt), static_cast<long>(m_scanAt + len),
                            m_piece.data()};
            m_box->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, 0UL, &range);
            m_scanner.feed(QByteArrayView(m_piece.data(), len));
        }
        m_scanAt += len;
        // After the last piece the scan falls through to the results instead of waiting for
        // another slice.
        if (m_scanAt < n && clock.elapsed() >= kSliceMs) {
            m_slice->start();
            return;
        }
    }
    m_scanAt = -1;
    m_piece = {};
    m_settled = true;
    // Never goes back to false here, so the encoding field is blank only until the first scan
    // completes.
    m_known = true;
    m_utf8 = m_scanner.utf8();
    m_ends = m_scanner.lineEnds();
    emit changed();
}

QString EditorStatus::placeText() const {
    // The editor counts lines from 0 and m_column holds the characters before the caret; both are
    // shown from 1.
    return QCoreApplication::translate("StatusFields", "Ln %1, Col %2")
        .arg(m_line + 1)
        .arg(m_column + 1);
}

QString EditorStatus::encodingText() const {
    if (!m_known) return {};
    return m_utf8 ? QStringLiteral("UTF-8")
                  : QCoreApplication::translate("StatusFields", "not UTF-8");
}

QString EditorStatus::lineEndsText() const {
    // A text without line ends has nothing to report, so the editor's mode, which a new line would
    // get, is shown.
    if (m_ends != textstatus::LineEnds::None) return textstatus::lineEndsName(m_ends);
    switch (m_box->eolMode()) {
        case QsciScintilla::EolUnix:
            return QStringLiteral("LF");
        case QsciScintilla::EolMac:
            return QStringLiteral("CR");
        case QsciScintilla::EolWindows:
            break;
    }
    return QStringLiteral("CR LF");
}

StatusFields::StatusFields(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statusFields"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto make = [this, row](const char* name, const char* accessible) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(QCoreApplication::translate("StatusFields", accessible));
        l->setFrameShape(QFrame::StyledPanel);
        // A narrow window may cut the fields rather than grow for them.
        l->setMinimumWidth(1);
        row->addWidget(l);
        return l;
    };
    // The macro only marks the text for the translation tools; make() looks the translation up at
    // run time, where they would see just a variable.
    m_place = make("statusPlace", QT_TRANSLATE_NOOP("StatusFields", "Line and column"));
    m_encoding = make("statusEncoding", QT_TRANSLATE_NOOP("StatusFields", "Encoding"));
    m_ends = make("statusLineEnds", QT_TRANSLATE_NOOP("StatusFields", "Line ends"));
    refresh();
}

void StatusFields::follow(EditorStatus* status) {
    // Null goes through even when no status is followed, so the labels are blanked in that case
    // too.
    if (status == m_status && status) return;
    // Otherwise the editor followed before would go on triggering refreshes.
    disconnect(m_link);
    m_status = status;
    if (status) m_link = connect(status, &EditorStatus::changed, this, &StatusFields::refresh);
    refresh();
}

void StatusFields::refresh() {
    m_place->setText(m_status ? m_status->placeText() : QString());
    m_encoding->setText(m_status ? m_status->encodingText() : QString());
    m_ends->setText(m_status ? m_status->lineEndsText() : QString());
}

namespace editorview {
namespace {
// Keeps the number margin as wide as the largest line number.
class NumberMargin : public QObject {
  public:
    explicit NumberMargin(EditBox* box) : QObject(box), m_box(box) {
        setObjectName(QStringLiteral("lineNumberMargin"));
        box->setMarginType(0, QsciScintilla::NumberMargin);
        box->setMarginLineNumbers(0, true);
        connect(box, &EditBox::userChanged, this, &NumberMargin::queue);
        connect(box, &EditBox::documentReplaced, this, &NumberMargin::queue);
        // m_digits starts at 0 and a line count has at least one digit, so this first call does
        // set the width.
        fit();
    }

  private:
    void queue() {
        if (m_queued) return;
        m_queued = true;
        // Put off to the next event round because the signals come before the edit, when lines()
        // still gives the old count.
        QTimer::singleShot(0, this, &NumberMargin::fit);
    }
    void fit() {
        m_queued = false;
        const int digits = int(QString::number(std::max(1, m_box->lines())).size());
        if (digits == m_digits) return;
        m_digits = digits;
        // One digit wider than needed, for room. Going from 99 to 100 lines changes the sample
        // from "999" to "9999"; edits that keep the digit count leave the margin alone.
        m_box->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
    }
    EditBox* m_box;  // the parent
    int m_digits = 0;
    bool m_queued = false;
};
}  // namespace

void setLineNumbers(EditBox* box, bool on) {
    // The margin object itself is the record that numbers are on, found by its name, so switching
    // on twice creates just one.
    auto* margin =
        box->findChild<QObject*>(QStringLiteral("lineNumberMargin"), Qt::FindDirectChildrenOnly);
    if (on && !margin) new NumberMargin(box);
    if (on || !margin) return;
    // Deleted before the width is set to 0: its connections and a queued fit() go with it, so
    // nothing widens the margin again.
    delete margin;
    box->setMarginLineNumbers(0, false);
    box->setMarginWidth(0, 0);
}

void setWordWrap(EditBox* box, bool on) {
    box->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

// Returns false, with the caret where it was, when the dialog is not accepted.
bool goToLine(EditBox* box, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("goToLine"));
    dialog.setWindowTitle(QCoreApplication::translate("GoToLine", "Go to Line"));
    auto* form = new QFormLayout(&dialog);
    auto* number = new QSpinBox(&dialog);
    number->setObjectName(QStringLiteral("lineNumber"));
    const int lines = std::max(1, box->lines());
    number->setRange(1, lines);
    long caretLine = box->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                        static_cast<unsigned long>(box->caretPos()));
    number->setValue(int(caretLine) + 1);
    // Typing then replaces the suggested number at once.
    number->selectAll();
    auto* label = new QLabel(
        QCoreApplication::translate("GoToLine", "&Line number (1 to %1):").arg(lines), &dialog);
    label->setBuddy(number);
    number->setAccessibleName(QCoreApplication::translate("GoToLine", "Line number"));
    form->addRow(label, number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (prompts::exec(dialog) != QDialog::Accepted) return false;
    const long start = box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                          static_cast<unsigned long>(number->value() - 1));
    box->setCaretPos(start);
    box->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    box->setFocus();
    return true;
}
}  // namespace editorview
