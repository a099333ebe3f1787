#include "html_colouring.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintillabase.h>

#include <QAction>
#include <QRect>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

#include "edit_box.h"
#include "text_files.h"

namespace {
using Sci = QsciScintillaBase;

long rgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Styles are read in blocks; a call per byte would crawl over a large text.
constexpr qint64 kBlock = 1 << 16;

void readStyles(const QsciScintillaBase* sci, qint64 start, qint64 n, std::vector<char>& buf) {
    buf.assign(size_t(2 * n + 2), 0);
    sci->SendScintilla(Sci::SCI_GETSTYLEDTEXT, static_cast<long>(start),
                       static_cast<long>(start + n), buf.data());
}
}  // namespace

HtmlColouring::HtmlColouring(EditBox* box, bool enabled)
    : QObject(box), m_box(box), m_enabled(enabled) {
    m_box->SendScintilla(Sci::SCI_INDICSETSTYLE, 0UL + kIndicator, long(Sci::INDIC_TEXTFORE));
    // The value of each run is its colour.
    m_box->SendScintilla(Sci::SCI_INDICSETFLAGS, 0UL + kIndicator,
                         long(Sci::SC_INDICFLAG_VALUEBEFORE));
    // Each coloured run would otherwise be a change notification of its own.
    m_box->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                         static_cast<unsigned long>(m_box->SendScintilla(Sci::SCI_GETMODEVENTMASK) &
                                                    ~Sci::SC_MOD_CHANGEINDICATOR));
    connect(m_box, &EditBox::documentReplaced, this, &HtmlColouring::update);
    connect(m_box, &QsciScintillaBase::SCN_MODIFIED, this, &HtmlColouring::onModified);
    connect(m_box, &QsciScintillaBase::SCN_UPDATEUI, this, [this] {
        if (active()) colourShown();
    });
    // A box grown wider shows more of its long lines.
    connect(m_box, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (active()) schedule();
    });
    update();
}

HtmlColouring::~HtmlColouring() = default;

void HtmlColouring::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    update();
}

QString HtmlColouring::statusText() const {
    if (!m_enabled || !m_tooLarge) return {};
    return QStringLiteral("HTML colouring is off for this document: it is larger than %1 MB")
        .arg(kSizeLimit / (1024 * 1024));
}

void HtmlColouring::update() {
    const QString before = statusText();
    stop();
    m_tooLarge = m_box->byteLength() > kSizeLimit;
    if (m_enabled && !m_tooLarge) start();
    if (statusText() != before) emit statusChanged(statusText());
}

void HtmlColouring::start() {
    m_shadow = std::make_unique<QsciScintillaBase>();
    // The copy is made without change notifications, which would each convert the text.
    if (!EditBox::fillDocument(m_shadow.get(), m_box->bytesView())) {
        m_shadow.reset();
        return;
    }
    // The lexer and the undo switch belong to the document, so they come after it. Only the
    // lexer itself: QsciScintilla::setLexer would colour the whole text at once.
    QsciLexerHTML lexer;
    m_shadow->SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, lexer.lexer());
    for (int set = 0; set < 9; ++set)
        if (const char* words = lexer.keywords(set + 1))
            m_shadow->SendScintilla(Sci::SCI_SETKEYWORDS, static_cast<unsigned long>(set), words);
    m_shadow->SendScintilla(Sci::SCI_SETIDLESTYLING, 0UL);
    m_shadow->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    // Nobody listens to the copy; each of its notices would cost a pass over its text.
    m_shadow->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    // Text in the lexer's default colour shows in the box's own.
    m_colours.assign(256, -1);
    const QColor plain = lexer.color(QsciLexerHTML::Default);
    for (int style = 0; style < 128; ++style) {
        if (lexer.description(style).isEmpty()) continue;
        const QColor c = lexer.color(style);
        if (c != plain) m_colours[size_t(style)] = rgb(c);
    }
    m_done = 0;
    m_filled.clear();
    schedule();
}

void HtmlColouring::stop() {
    m_insertAt = -1;
    if (!m_shadow) return;
    m_shadow.reset();
    m_box->SendScintilla(Sci::SCI_SETINDICATORCURRENT, 0UL + kIndicator);
    m_box->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(m_box->byteLength()));
}

void HtmlColouring::schedule() {
    if (m_scheduled) return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (active()) colourShown();
    });
}

void HtmlColouring::colourShown() {
    const long first = m_box->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long shown = m_box->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long lastLine =
        std::min<long>(m_box->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE,
                                            static_cast<unsigned long>(first + shown + 1)),
                       m_box->SendScintilla(Sci::SCI_GETLINECOUNT) - 1);
    qint64 end =
        m_box->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
    // Of a long last line only what reaches the right edge is shown (a page of one long line
    // would otherwise be coloured whole at once).
    const QRect area = m_box->viewport()->rect();
    const long lastStart =
        m_box->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine));
    // A point below the text would stand for the end of the text.
    const long y = std::min<long>(
        area.bottom(),
        m_box->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, lastStart) +
            m_box->SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(lastLine)) / 2);
    const qint64 corner = m_box->SendScintilla(Sci::SCI_CHARPOSITIONFROMPOINT,
                                               static_cast<unsigned long>(area.right()), y);
    if (corner >= 0 && m_box->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                            static_cast<unsigned long>(corner)) == lastLine)
        end = std::min(end, corner + kBlock);
    const qint64 from =
        m_box->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                             static_cast<unsigned long>(m_box->SendScintilla(
                                 Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first))));
    colourRange(from, end);
}

qint64 HtmlColouring::lexStart(qint64 pos) const {
    // The lexer starts at a line's start, from the state the line before left. In a long line
    // (a page without line breaks) that would be megabytes for every key, so the lexer starts
    // at a tag's "<" in plain HTML text instead, when the line started in plain HTML too: there
    // its state is what it would have been coming from the line's start.
    const long line =
        m_shadow->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 lineStart =
        m_shadow->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (pos - lineStart <= kBlock) return lineStart;
    // The mode bits (HTML, not inside a tag) of the state the line starts from.
    constexpr long kModeBits = 0x0F;
    if (line > 0 &&
        (m_shadow->SendScintilla(Sci::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)) &
         kModeBits) != 0)
        return lineStart;
    const qint64 from = pos - kBlock;
    const auto* text = reinterpret_cast<const char*>(m_shadow->SendScintilla(
        Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(kBlock)));
    for (qint64 at = pos - 1; at > from; --at) {
        if (text[at - from] != '<') continue;
        if (m_shadow->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at - 1)) ==
            QsciLexerHTML::Default)
            return at;
    }
    return lineStart;
}

void HtmlColouring::colourTo(qint64 end) { colourRange(0, end); }

void HtmlColouring::colourRange(qint64 from, qint64 end) {
    from = std::max<qint64>(from, 0);
    mirrorInsertion();
    if (!m_shadow) return;
    // An edit the box was told of and then did not make (it ran out of memory) leaves the copy
    // astray; it is made again rather than lexed past its end.
    if (m_shadow->SendScintilla(Sci::SCI_GETLENGTH) != m_box->byteLength()) {
        stop();
        start();
        if (!m_shadow) return;
    }
    end = std::min<qint64>(end, m_box->byteLength());
    if (end > m_done) {
        // The lexer's state at a place comes from all the text before it, so it runs on from
        // where it stopped. What it lexes again may change colour before an edit too (a word
        // is told when it ends).
        const qint64 start = lexStart(m_done);
        m_shadow->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(start),
                                static_cast<long>(end));
        forgetFilled(start, std::numeric_limits<qint64>::max());
        m_done = end;
    }
    // Only what is shown gets its colours; lexed text that was never shown is filled in when it
    // is.
    qint64 at = from;
    for (const auto& [a, b] : m_filled) {
        if (b <= at) continue;
        if (a >= end) break;
        if (at < a) fill(at, a);
        at = std::max(at, b);
    }
    if (at < end) fill(at, end);
    markFilled(from, end);
}

void HtmlColouring::fill(qint64 start, qint64 end) {
    const bool ownStyles = m_box->hasStyleMemory();
    m_box->SendScintilla(Sci::SCI_SETINDICATORCURRENT, 0UL + kIndicator);
    m_box->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start),
                         static_cast<long>(end - start));
    std::vector<char> lexed, own;
    qint64 runStart = start;
    long runColour = -1;
    auto flush = [&](qint64 runEnd) {
        if (runColour < 0 || runEnd <= runStart) return;
        m_box->SendScintilla(Sci::SCI_SETINDICATORVALUE,
                             static_cast<unsigned long>(runColour | Sci::SC_INDICVALUEBIT));
        m_box->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(runStart),
                             static_cast<long>(runEnd - runStart));
    };
    for (qint64 pos = start; pos < end; pos += kBlock) {
        const qint64 n = std::min(kBlock, end - pos);
        readStyles(m_shadow.get(), pos, n, lexed);
        if (ownStyles) readStyles(m_box, pos, n, own);
        for (qint64 i = 0; i < n; ++i) {
            long colour = m_colours[static_cast<unsigned char>(lexed[size_t(2 * i + 1)])];
            // A display format of the box's own wins over the colouring.
            if (ownStyles && own[size_t(2 * i + 1)] != 0) colour = -1;
            if (colour != runColour) {
                flush(pos + i);
                runStart = pos + i;
                runColour = colour;
            }
        }
    }
    flush(end);
}

void HtmlColouring::markFilled(qint64 from, qint64 to) {
    if (to <= from) return;
    std::vector<std::pair<qint64, qint64>> out;
    out.reserve(m_filled.size() + 1);
    for (const auto& r : m_filled) {
        if (r.second < from || r.first > to) {
            out.push_back(r);
        } else {
            from = std::min(from, r.first);
            to = std::max(to, r.second);
        }
    }
    out.insert(std::upper_bound(out.begin(), out.end(), std::pair{from, to}), {from, to});
    m_filled = std::move(out);
}

void HtmlColouring::forgetFilled(qint64 from, qint64 to) {
    std::vector<std::pair<qint64, qint64>> out;
    out.reserve(m_filled.size() + 1);
    for (const auto& [a, b] : m_filled) {
        if (b <= from || a >= to) {
            out.emplace_back(a, b);
            continue;
        }
        if (a < from) out.emplace_back(a, from);
        if (b > to) out.emplace_back(to, b);
    }
    m_filled = std::move(out);
}

// The box tells of each edit before it makes it (its after-edit notices are costly and may
// be off), and an insertion is copied once the next notice or the colouring comes: by then
// the box holds it, and nothing has moved it.
void HtmlColouring::onModified(int position, int type, const char*, int length, int, int, int, int,
                               int, int) {
    if (!m_shadow) return;
    if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) {
        mirrorInsertion();
        if (!m_shadow) return;
        if (type & Sci::SC_MOD_BEFOREINSERT) {
            m_insertAt = position;
            m_insertLength = length;
        } else {
            m_shadow->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(position),
                                    static_cast<long>(length));
        }
        // Colours after an edit may all change (it may open a comment): they are lexed again,
        // and filled in again as they are shown.
        m_done = std::min<qint64>(m_done, position);
    } else if (type & Sci::SC_MOD_CHANGESTYLE) {
        // The box's own styles decide where its colours show.
        forgetFilled(position, qint64(position) + length);
    } else {
        return;
    }
    schedule();
}

void HtmlColouring::mirrorInsertion() {
    if (m_insertAt < 0 || !m_shadow) return;
    const qint64 at = std::exchange(m_insertAt, -1);
    const qint64 n = std::min(m_insertLength, m_box->byteLength() - at);
    if (n <= 0) return;
    // Only the inserted range: the whole text's pointer would move the box's gap to its end.
    const auto* text = reinterpret_cast<const char*>(m_box->SendScintilla(
        Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), static_cast<long>(n)));
    m_shadow->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(at),
                            static_cast<long>(at));
    m_shadow->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(n), text);
    if (m_box->byteLength() > kSizeLimit) {
        // Too large to colour from now on.
        QTimer::singleShot(0, this, &HtmlColouring::update);
    }
}

bool readColourChoice(const QString& path) {
    return textfiles::readChoice(path, "Colour HTML", true);
}

bool writeColourChoice(const QString& path, bool on) {
    return textfiles::writeChoice(path, "Colour HTML", on);
}

QAction* makeColourAction(QObject* parent, bool checked) {
    auto* a = new QAction(QStringLiteral("Colour &HTML"), parent);
    a->setObjectName(QStringLiteral("menuColourHtml"));
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}
