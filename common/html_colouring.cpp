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
using Kind = HtmlColouring::Kind;

// Each set reads at 4.5:1 or better on its backgrounds (white to light grey, black to dark grey).
struct KindColours {
    Kind kind;
    QRgb light, dark;
};
constexpr KindColours kKindColours[] = {
    {Kind::Tag, 0x000080, 0x8cbcff},      {Kind::Attribute, 0x006666, 0x4fd1d1},
    {Kind::Value, 0x7f007f, 0xe59be5},    {Kind::Number, 0x00607a, 0x9cdcaa},
    {Kind::Comment, 0x4f6b00, 0x9fbf60},  {Kind::Entity, 0x9a3d00, 0xffa860},
    {Kind::Error, 0xc00000, 0xff8f8f},    {Kind::Keyword, 0x0000c8, 0x9cb4ff},
    {Kind::Selector, 0x800000, 0xff9e9e}, {Kind::Property, 0x0b5394, 0x6cc4ff},
    {Kind::AtRule, 0x7a0099, 0xd69cff},
};

// Keywords of the language newer than the lexer's own list.
constexpr char kNewerScriptWords[] =
    " async await const export from get import let of set static undefined null true false yield";

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// How far back the start of a style element or attribute is looked for: a sheet longer than
// this is not coloured as CSS where it is shown far from its start.
constexpr qint64 kCssReach = 1 << 20;
}  // namespace

QColor HtmlColouring::colour(Kind kind, bool dark) {
    for (const auto& k : kKindColours)
        if (k.kind == kind) return QColor::fromRgb(dark ? k.dark : k.light);
    return {};
}

bool HtmlColouring::isDark(const QColor& background) { return background.lightnessF() < 0.5; }

HtmlColouring::Kind HtmlColouring::kindOfStyle(int style) {
    switch (style) {
        case QsciLexerHTML::Default:
        case QsciLexerHTML::JavaScriptDefault:
        case QsciLexerHTML::JavaScriptWord:
        case QsciLexerHTML::JavaScriptSymbol:
        case QsciLexerHTML::JavaScriptStart:
            return Kind::Plain;
        case QsciLexerHTML::Tag:
        case QsciLexerHTML::OtherInTag:
        case QsciLexerHTML::XMLTagEnd:
        case QsciLexerHTML::XMLStart:
        case QsciLexerHTML::XMLEnd:
        case QsciLexerHTML::Script:
        case QsciLexerHTML::SGMLDefault:
        case QsciLexerHTML::SGMLCommand:
        case QsciLexerHTML::SGMLBlockDefault:
            return Kind::Tag;
        case QsciLexerHTML::UnknownTag:
        case QsciLexerHTML::UnknownAttribute:
        case QsciLexerHTML::SGMLError:
            return Kind::Error;
        case QsciLexerHTML::Attribute:
        case QsciLexerHTML::SGMLParameter:
            return Kind::Attribute;
        case QsciLexerHTML::HTMLNumber:
            return Kind::Number;
        case QsciLexerHTML::HTMLDoubleQuotedString:
        case QsciLexerHTML::HTMLSingleQuotedString:
        case QsciLexerHTML::HTMLValue:
        case QsciLexerHTML::CDATA:
            return Kind::Value;
        case QsciLexerHTML::HTMLComment:
        case QsciLexerHTML::SGMLComment:
        case QsciLexerHTML::SGMLParameterComment:
        case QsciLexerHTML::ASPXCComment:
            return Kind::Comment;
        case QsciLexerHTML::Entity:
        case QsciLexerHTML::SGMLSpecial:
            return Kind::Entity;
        default:
            break;
    }
    // The embedded languages (script of the page and of the server) go by their style's name.
    static const std::vector<QString> names = [] {
        QsciLexerHTML lexer;
        std::vector<QString> all;
        for (int s = 0; s < 128; ++s) all.push_back(lexer.description(s).toLower());
        return all;
    }();
    if (style < 0 || style >= int(names.size())) return Kind::Plain;
    const QString& name = names[size_t(style)];
    if (name.isEmpty()) return Kind::Plain;
    if (name.contains(QLatin1String("unclosed"))) return Kind::Error;
    if (name.contains(QLatin1String("comment"))) return Kind::Comment;
    if (name.contains(QLatin1String("keyword"))) return Kind::Keyword;
    if (name.contains(QLatin1String("string")) || name.contains(QLatin1String("regular")))
        return Kind::Value;
    if (name.contains(QLatin1String("number"))) return Kind::Number;
    if (name.contains(QLatin1String("variable"))) return Kind::Attribute;
    if (name.contains(QLatin1String("class name")) || name.contains(QLatin1String("function")))
        return Kind::Selector;
    if (name.startsWith(QLatin1String("start of"))) return Kind::Tag;
    return Kind::Plain;
}

std::vector<HtmlColouring::Kind> HtmlColouring::cssKinds(QByteArrayView css, bool declarations) {
    enum class State { Selector, AtName, AtPrelude, Property, Value };
    const qsizetype n = css.size();
    std::vector<Kind> out(size_t(n), Kind::Plain);
    // Per open block: whether it holds declarations (else rules).
    std::vector<bool> blocks;
    State state = declarations ? State::Property : State::Selector;
    QByteArray atName;
    const auto inDeclarations = [&] { return blocks.empty() ? declarations : blocks.back(); };
    const auto afterBlock = [&] { return inDeclarations() ? State::Property : State::Selector; };
    qsizetype i = 0;
    while (i < n) {
        const char c = css[i];
        const char next = i + 1 < n ? css[i + 1] : 0;
        if (c == '/' && next == '*') {
            const qsizetype close = css.sliced(i + 2).indexOf("*/");
            const qsizetype end = close < 0 ? n : i + 2 + close + 2;
            std::fill(out.begin() + i, out.begin() + end, Kind::Comment);
            i = end;
            continue;
        }
        // The markers of old pages that hide a sheet from browsers without style sheets.
        if (!declarations &&
            (css.sliced(i).startsWith("<!--") || css.sliced(i).startsWith("-->"))) {
            const qsizetype end = i + (c == '<' ? 4 : 3);
            std::fill(out.begin() + i, out.begin() + end, Kind::Comment);
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            qsizetype end = i + 1;
            while (end < n && css[end] != c && css[end] != '\n') end += css[end] == '\\' ? 2 : 1;
            end = std::min(n, end + 1);
            std::fill(out.begin() + i, out.begin() + end, Kind::Value);
            i = end;
            continue;
        }
        if (isSpace(c)) {
            if (state == State::AtName) state = State::AtPrelude;
            ++i;
            continue;
        }
        if (c == '{') {
            bool decls = true;
            if (state == State::AtName || state == State::AtPrelude) {
                // Conditional and keyframe rules hold rules; the others declarations.
                static const char* const kRuleHolders[] = {"media", "supports",  "document",
                                                           "layer", "container", "scope"};
                decls = true;
                for (const char* r : kRuleHolders)
                    if (atName == r) decls = false;
                if (atName.endsWith("keyframes")) decls = false;
            }
            blocks.push_back(decls);
            state = afterBlock();
            ++i;
            continue;
        }
        if (c == '}') {
            if (!blocks.empty()) blocks.pop_back();
            state = afterBlock();
            ++i;
            continue;
        }
        if (c == ';') {
            state = (state == State::AtName || state == State::AtPrelude) ? State::Selector
                                                                          : afterBlock();
            if (state == State::Selector && inDeclarations()) state = State::Property;
            ++i;
            continue;
        }
        switch (state) {
            case State::Selector:
                if (c == '@') {
                    state = State::AtName;
                    atName.clear();
                    out[size_t(i++)] = Kind::AtRule;
                    continue;
                }
                if (c != ',' && c != '>' && c != '+' && c != '~') out[size_t(i)] = Kind::Selector;
                ++i;
                continue;
            case State::AtName:
                if (isNameChar(c)) {
                    atName += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                    out[size_t(i++)] = Kind::AtRule;
                    continue;
                }
                state = State::AtPrelude;
                continue;
            case State::Property:
                if (c == ':') {
                    state = State::Value;
                } else if (c == '@') {
                    state = State::AtName;
                    atName.clear();
                    out[size_t(i)] = Kind::AtRule;
                } else {
                    out[size_t(i)] = Kind::Property;
                }
                ++i;
                continue;
            case State::AtPrelude:
            case State::Value: {
                if (c == '!') {
                    qsizetype end = i + 1;
                    while (end < n && isNameChar(css[end])) ++end;
                    std::fill(out.begin() + i, out.begin() + end, Kind::Keyword);
                    i = end;
                    continue;
                }
                const bool number =
                    isDigit(c) || c == '#' || ((c == '.' || c == '-' || c == '+') && isDigit(next));
                if (number || isNameChar(c)) {
                    // A whole word: a number with its unit, a colour, or a keyword or name.
                    qsizetype end = i + 1;
                    while (end < n && (isNameChar(css[end]) || css[end] == '.' || css[end] == '%'))
                        ++end;
                    std::fill(out.begin() + i, out.begin() + end,
                              number ? Kind::Number : Kind::Value);
                    i = end;
                    continue;
                }
                ++i;
                continue;
            }
        }
    }
    return out;
}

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
    for (int set = 0; set < 9; ++set) {
        QByteArray words = lexer.keywords(set + 1);
        if (set == 1) words += kNewerScriptWords;
        if (!words.isEmpty())
            m_shadow->SendScintilla(Sci::SCI_SETKEYWORDS, static_cast<unsigned long>(set),
                                    words.constData());
    }
    m_shadow->SendScintilla(Sci::SCI_SETIDLESTYLING, 0UL);
    m_shadow->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    // Nobody listens to the copy; each of its notices would cost a pass over its text.
    m_shadow->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    m_colours.clear();
    pickColours();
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

bool HtmlColouring::pickColours() {
    const long back =
        m_box->SendScintilla(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(Sci::STYLE_DEFAULT));
    const bool dark =
        isDark(QColor(int(back & 0xff), int((back >> 8) & 0xff), int(back >> 16 & 0xff)));
    if (!m_colours.empty() && dark == m_dark) return false;
    m_dark = dark;
    m_kindColours.assign(size_t(Kind::Count) + 1, -1);
    for (const auto& k : kKindColours) m_kindColours[size_t(k.kind)] = rgb(colour(k.kind, dark));
    // Style numbers of the lexer are below 128; the rest stay in the box's own colour.
    m_colours.assign(256, -1);
    for (int style = 0; style < 128; ++style)
        m_colours[size_t(style)] = m_kindColours[size_t(kindOfStyle(style))];
    return true;
}

void HtmlColouring::colourShown() {
    // A new background (the palette, or a colour the user chose) may want the other set.
    if (pickColours()) m_filled.clear();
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
    const std::vector<Kind> css = cssWithin(start, end);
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
            const Kind cssKind = css[size_t(pos - start + i)];
            long colour = cssKind != Kind::Count
                              ? m_kindColours[size_t(cssKind)]
                              : m_colours[static_cast<unsigned char>(lexed[size_t(2 * i + 1)])];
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

std::vector<HtmlColouring::Kind> HtmlColouring::cssWithin(qint64 start, qint64 end) const {
    std::vector<Kind> out(size_t(end - start), Kind::Count);
    // The search starts at a tag, where no sheet or attribute value is open.
    qint64 from = start;
    {
        const qint64 reach = std::max<qint64>(0, start - kCssReach);
        const auto* text = reinterpret_cast<const char*>(
            m_shadow->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(reach),
                                    static_cast<long>(start - reach)));
        for (qint64 at = start - 1; at >= reach; --at) {
            if (text[at - reach] == '<' &&
                m_shadow->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)) ==
                    QsciLexerHTML::Tag) {
                from = at;
                break;
            }
        }
    }
    const qint64 n = end - from;
    if (n <= 0) return out;
    std::vector<char> styled;
    readStyles(m_shadow.get(), from, n, styled);
    const auto style = [&](qint64 pos) {
        return static_cast<unsigned char>(styled[size_t(2 * (pos - from) + 1)]);
    };
    const auto byte = [&](qint64 pos) { return styled[size_t(2 * (pos - from))]; };
    const auto isString = [](int s) {
        return s == QsciLexerHTML::HTMLDoubleQuotedString ||
               s == QsciLexerHTML::HTMLSingleQuotedString || s == QsciLexerHTML::HTMLValue;
    };
    // Marks the CSS of [a, b) (within the text searched).
    const auto colourCss = [&](qint64 a, qint64 b, bool declarations) {
        if (b <= start || b <= a) return;
        QByteArray css(qsizetype(b - a), Qt::Uninitialized);
        for (qint64 p = a; p < b; ++p) css[qsizetype(p - a)] = byte(p);
        const std::vector<Kind> kinds = cssKinds(css, declarations);
        for (qint64 p = std::max(a, start); p < b; ++p)
            out[size_t(p - start)] = kinds[size_t(p - a)];
    };
    QByteArray tagName, attribute;
    bool naming = false, closing = false;
    for (qint64 p = from; p < end;) {
        const int s = style(p);
        const char c = byte(p);
        if (s == QsciLexerHTML::Tag && c == '<') {
            tagName.clear();
            attribute.clear();
            naming = true;
            closing = false;
            ++p;
            continue;
        }
        if (s == QsciLexerHTML::Tag && naming) {
            if (c == '/' && tagName.isEmpty()) {
                closing = true;
            } else if (isNameChar(c)) {
                tagName += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            } else {
                naming = false;
            }
            if (c != '>') {
                ++p;
                continue;
            }
        }
        naming = false;
        if ((s == QsciLexerHTML::Tag || s == QsciLexerHTML::XMLTagEnd) && c == '>') {
            ++p;
            if (closing || tagName != "style") continue;
            // The sheet runs to the next tag; an old page's <!-- --> around it is lexed as a
            // comment.
            const qint64 a = p;
            while (p < end &&
                   (style(p) == QsciLexerHTML::Default || style(p) == QsciLexerHTML::HTMLComment))
                ++p;
            colourCss(a, p, false);
            tagName.clear();
            continue;
        }
        if (s == QsciLexerHTML::Attribute) {
            attribute.clear();
            while (p < end && style(p) == QsciLexerHTML::Attribute) {
                const char a = byte(p++);
                attribute += char(a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a);
            }
            continue;
        }
        if (isString(s) && attribute == "style") {
            qint64 a = p;
            while (p < end && style(p) == s) ++p;
            qint64 b = p;
            if (s != QsciLexerHTML::HTMLValue) {
                ++a;  // the quotes are the value's, not the CSS's
                if (b - a >= 1 && byte(b - 1) == c && p < end) --b;
            }
            colourCss(a, b, true);
            attribute.clear();
            continue;
        }
        if (s != QsciLexerHTML::OtherInTag) attribute.clear();
        ++p;
    }
    return out;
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
