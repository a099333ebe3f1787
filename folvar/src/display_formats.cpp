/*
 * Gives stretches of text in an edit box their own font and colour, using Scintilla's numbered
 * styles for everything but strikethrough, which is an indicator drawn over the text. The index of
 * an entry in m_styles is its Scintilla style number, so the two must grow together, and entry 0
 * is the base format. Commands go through applyToSelection(), which either restyles the selection
 * or leaves a pending format at the caret; onModified() then gives that format, or the
 * neighbour's, to inserted text. Colour changes pass through applyColours(), which rewrites the
 * styles in use.
 */
#include "display_formats.h"

#include <Qsci/qsciscintillabase.h>
#include <edit_box.h>

#include <QEvent>
#include <algorithm>

namespace {
constexpr int kStrikeIndicator = 8;  // the first indicator left to the application
// Scintilla keeps these style numbers for itself, so no text format may be given one; the matching
// entries in m_styles are mere fillers.
constexpr int kFirstReserved = 32;   // STYLE_DEFAULT .. STYLE_FOLDDISPLAYTEXT
constexpr int kLastReserved = 39;
constexpr int kMaxStyle = 255;

// Scintilla wants red in the lowest byte: (255, 128, 0) becomes 255 + 128 * 256 = 33023.
long rgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

DisplayFormats::DisplayFormats(EditBox* box) : QObject(box), m_box(box) {
    // Entry 0 has to exist before setBase() below, which reads and replaces it.
    m_styles.push_back(CharFormat{});
    m_box->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, 0UL + kStrikeIndicator,
                         long(QsciScintillaBase::INDIC_STRIKE));
    connect(m_box, &QsciScintillaBase::SCN_MODIFIED, this, &DisplayFormats::onModified);
    // The background and text colours are this object's to set.
    m_box->setFollowsPalette(false);
    m_box->installEventFilter(this);
    setBase(m_styles[0]);
}

bool DisplayFormats::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::PaletteChange) applyColours();
    return QObject::eventFilter(watched, event);
}

// The text colour used when none was chosen: the palette's own while the background comes from the
// palette, else white on a dark background and black on a light one. It reads m_background, so
// that has to be up to date before the call.
QColor DisplayFormats::automaticColour() const {
    if (m_paletteBackground) return m_box->palette().color(QPalette::Text);
    return m_background.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

void DisplayFormats::applyColours() {
    if (m_paletteBackground) m_background = m_box->palette().color(QPalette::Base);
    const long back = rgb(m_background);
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK,
                         static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT), back);
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (i < kFirstReserved || i > kLastReserved)
            m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, static_cast<unsigned long>(i),
                                 back);
    if (m_automaticColour) {
        // Text in the automatic colour (also where only its font was changed) takes the new one.
        const QColor was = m_styles[0].color;
        const QColor now = automaticColour();
        if (now != was) {
            for (size_t i = 0; i < m_styles.size(); ++i) {
                if ((i >= kFirstReserved && i <= kLastReserved) || m_styles[i].color != was)
                    continue;
                m_styles[i].color = now;
                m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE,
                                     static_cast<unsigned long>(i), rgb(now));
            }
            m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE,
                                 static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT),
                                 rgb(now));
            // A format waiting at the caret would otherwise bring the old colour back with the
            // next typed character.
            if (m_pending.color == was) m_pending.color = now;
            m_box->SendScintilla(QsciScintillaBase::SCI_SETCARETFORE, 0UL + rgb(now));
        }
    }
    m_box->viewport()->update();
}

// Sends every property of a format to one Scintilla style. The background is not part of the
// format: each style gets the common m_background. Strikethrough is left out as well, being an
// indicator.
void DisplayFormats::defineStyle(int style, const CharFormat& f) {
    const unsigned long s = static_cast<unsigned long>(style);
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, s, f.face.toUtf8().constData());
    // The size goes in hundredths of a point, rounded: 10.5 becomes 1050. Anything below one point
    // is raised to 100.
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, s,
                         static_cast<long>(std::max(1.0, f.size) * 100 + 0.5));
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, s, static_cast<long>(f.bold));
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, s, static_cast<long>(f.italic));
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETUNDERLINE, s,
                         static_cast<long>(f.underline));
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, s, rgb(f.color));
    m_box->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, s, rgb(m_background));
}

// An invalid colour in f asks for the automatic one, which applyColours() then keeps in step with
// the background. A valid colour stays fixed.
void DisplayFormats::setBase(const CharFormat& f) {
    CharFormat base = f;
    base.strike = false;
    m_automaticColour = !f.color.isValid();
    if (m_automaticColour) base.color = automaticColour();
    m_styles[0] = base;
    // The default style also paints the area after the text.
    defineStyle(QsciScintillaBase::STYLE_DEFAULT, base);
    defineStyle(0, base);
    m_box->SendScintilla(QsciScintillaBase::SCI_SETCARETFORE, 0UL + rgb(base.color));
}

void DisplayFormats::setBackground(const QColor& c) {
    // An invalid colour hands the background back to the palette, and applyColours() fetches it
    // from there.
    m_paletteBackground = !c.isValid();
    if (!m_paletteBackground) m_background = c;
    applyColours();
}

// Returns the number of a style that looks like wanted, adding one if there is none yet.
// Strikethrough is cleared before the comparison, so formats that differ only in it share a style;
// the caller sets the indicator separately.
int DisplayFormats::styleFor(const CharFormat& wanted) {
    CharFormat f = wanted;
    f.strike = false;
    for (size_t i = 0; i < m_styles.size(); ++i)
        if ((i < kFirstReserved || i > kLastReserved) && m_styles[i] == f) return int(i);
    // With 0 to 31 taken, the list jumps to 40 entries, so the next style added is number 40 and
    // the reserved ones are passed over.
    if (m_styles.size() == kFirstReserved) m_styles.resize(kLastReserved + 1);
    // Scintilla stores a style in one byte; 256 entries mean that 0 to 255 are used up.
    if (m_styles.size() > kMaxStyle) {
        // Every style is taken: the format closest in use, the last one, is redefined.
        m_styles[kMaxStyle] = f;
        defineStyle(kMaxStyle, f);
        return kMaxStyle;
    }
    m_styles.push_back(f);
    defineStyle(int(m_styles.size() - 1), f);
    return int(m_styles.size() - 1);
}

bool DisplayFormats::strikeAt(qint64 pos) const {
    return m_box->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 0UL + kStrikeIndicator,
                                static_cast<long>(pos)) != 0;
}

void DisplayFormats::setStrike(qint64 start, qint64 length, bool on) {
    if (length <= 0) return;
    m_box->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, 0UL + kStrikeIndicator);
    m_box->SendScintilla(
        on ? QsciScintillaBase::SCI_INDICATORFILLRANGE : QsciScintillaBase::SCI_INDICATORCLEARRANGE,
        static_cast<unsigned long>(start), static_cast<long>(length));
}

CharFormat DisplayFormats::formatAt(qint64 pos) const {
    const qint64 n = m_box->byteLength();
    if (n == 0) return m_styles[0];
    // A position at the end of the text reads the last byte instead.
    pos = std::clamp<qint64>(pos, 0, n - 1);
    const int style = static_cast<int>(
        m_box->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
    CharFormat f = size_t(style) < m_styles.size() ? m_styles[style] : m_styles[0];
    f.strike = strikeAt(pos);
    return f;
}

CharFormat DisplayFormats::caretFormat() const {
    const qint64 caret = m_box->caretPos();
    // The waiting format counts only while the caret is exactly where it was set.
    if (m_pendingPos >= 0 && m_pendingPos == caret) return m_pending;
    // Typed text continues the format of the character before it, as in a rich text box.
    return formatAt(caret > 0 ? caret - 1 : 0);
}

// Applies change to each run of equal formatting in the selection. All runs are collected before
// the first is rewritten, so restyling cannot disturb the reading. Without a selection no text is
// touched, and the changed format waits at the caret for onModified() to use.
template <typename Change>
void DisplayFormats::applyToSelection(Change change) {
    // Formats live in the styles that also hide most of a very long line; a large document is
    // loaded without style memory until it has a format of its own.
    m_box->setLineWindows(false);
    m_box->setStyleMemory(true);
    // Text typed into formatted text takes the format of its neighbour once it is in.
    m_box->setAfterEditNotices(true);
    const qint64 start = m_box->selectionStart();
    const qint64 length = m_box->selectionLength();
    if (length == 0) {
        // Starting from caretFormat() lets changes add up: bold and then a colour, with nothing
        // typed between, gives both.
        m_pending = caretFormat();
        change(m_pending);
        m_pendingPos = m_box->caretPos();
        return;
    }
    // Each run keeps what the change leaves alone (a new font keeps each run's colour).
    const qint64 end = start + length;
    qint64 runStart = start;
    int runStyle = -1;
    bool runStrike = false;
    auto flush = [&](qint64 runEnd) {
        if (runStyle < 0 || runEnd <= runStart) return;
        CharFormat f = size_t(runStyle) < m_styles.size() ? m_styles[runStyle] : m_styles[0];
        f.strike = runStrike;
        change(f);
        const int style = styleFor(f);
        m_box->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING,
                             static_cast<unsigned long>(runStart));
        m_box->SendScintilla(QsciScintillaBase::SCI_SETSTYLING,
                             static_cast<unsigned long>(runEnd - runStart),
                             static_cast<long>(style));
        setStrike(runStart, runEnd - runStart, f.strike);
    };
    // Styles are read in blocks; a byte per call would crawl over a large selection.
    constexpr qint64 kBlock = 1 << 16;
    std::vector<char> buf;
    struct Run {
        qint64 start;
        int style;
        bool strike;
    };
    std::vector<Run> runs;
    for (qint64 pos = start; pos < end; pos += kBlock) {
        const qint64 n = std::min(kBlock, end - pos);
        // Scintilla returns two bytes for each byte of text, the character and its style, and ends
        // with two zeros.
        buf.assign(size_t(2 * n + 2), 0);
        m_box->SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, static_cast<long>(pos),
                             static_cast<long>(pos + n), buf.data());
        for (qint64 i = 0; i < n; ++i) {
            // Without the unsigned cast, style 200 would come out negative where char is signed.
            const int style = static_cast<unsigned char>(buf[size_t(2 * i + 1)]);
            const qint64 p = pos + i;
            // The list outlives the block, so a run that crosses a block border stays in one
            // piece.
            if (runs.empty() || runs.back().style != style) runs.push_back({p, style, false});
        }
    }
    // Split the style runs further where the strikethrough changes.
    std::vector<Run> split;
    for (size_t r = 0; r < runs.size(); ++r) {
        const qint64 rEnd = r + 1 < runs.size() ? runs[r + 1].start : end;
        qint64 p = runs[r].start;
        while (p < rEnd) {
            const bool s = strikeAt(p);
            qint64 next = m_box->SendScintilla(QsciScintillaBase::SCI_INDICATOREND,
                                               0UL + kStrikeIndicator, static_cast<long>(p));
            // The end reported may lie beyond this run, or not advance at all; both are cut to
            // rEnd, which also keeps the loop moving. In a run from 100 to 110 struck from 104 to
            // 107, the pieces are 100-104, 104-107 and 107-110.
            if (next <= p || next > rEnd) next = rEnd;
            split.push_back({p, runs[r].style, s});
            p = next;
        }
    }
    for (size_t r = 0; r < split.size(); ++r) {
        runStart = split[r].start;
        runStyle = split[r].style;
        runStrike = split[r].strike;
        flush(r + 1 < split.size() ? split[r + 1].start : end);
    }
    m_pendingPos = -1;
    m_box->viewport()->update();
}

// Replaces everything but the colour, which each run keeps.
void DisplayFormats::applyFont(const QString& face, double size, bool bold, bool italic,
                               bool underline, bool strike) {
    applyToSelection([&](CharFormat& f) {
        f.strike = strike;
        f.underline = underline;
        f.italic = italic;
        f.face = face;
        f.bold = bold;
        f.size = size;
    });
}

void DisplayFormats::applyColor(const QColor& c) {
    applyToSelection([&](CharFormat& f) { f.color = c; });
}

// Formats text as it is inserted; other modifications, and those made while m_loading is set, are
// passed over. An insertion exactly at the waiting position takes the pending format, and one
// anywhere else discards it.
void DisplayFormats::onModified(int position, int type, const char*, int length, int, int, int, int,
                                int, int) {
    if (!(type & QsciScintillaBase::SC_MOD_INSERTTEXT) || length <= 0) return;
    if (m_loading) return;
    CharFormat f;
    if (m_pendingPos >= 0 && position == m_pendingPos) {
        f = m_pending;
        // One byte typed at 10 moves the position to 11, where the next one is expected.
        m_pendingPos = position + length;  // typing on keeps the waiting format
    } else {
        m_pendingPos = -1;
        // At the very start there is nothing before, so the character now following the insertion
        // is the model.
        f = formatAt(position > 0 ? position - 1 : position + length);
        // The insertion is the whole text, so there is no neighbour and the base format applies.
        if (position == 0 && m_box->byteLength() == length) f = m_styles[0];
    }
    const int style = styleFor(f);
    if (style != 0) {  // inserted text starts in style 0
        m_box->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING,
                             static_cast<unsigned long>(position));
        m_box->SendScintilla(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(length),
                             static_cast<long>(style));
    }
    // Called for false too, since text inserted inside a struck range becomes part of that range
    // until it is cleared.
    setStrike(position, length, f.strike);
}
