#include "edit_box.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "large_buffers.h"
#include "on_threads.h"

namespace {
// The editor component's own accessible object turns the caret's byte position into a character
// offset by counting from the start of the text, at every update of the view and every edit:
// at the end of a large document each caret move costs a pass over all of it. The toolkit makes
// that object for every box it shows, whether or not anything listens. So while no assistive
// technology is active an edit box gets the toolkit's plain widget interface; when one becomes
// active the plain ones are dropped, and the component's own take their place.
// What the toolkit last reported through its activation call; isActive() asks the platform.
bool s_listening = false;

bool listening() { return s_listening || QAccessible::isActive(); }

QAccessibleInterface* plainWhileInactive(const QString& className, QObject* object) {
    if (listening() || className != QLatin1String("EditBox") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}
}  // namespace

// When assistive technology becomes active, the plain interfaces are dropped and every box
// gets the after-edit notices its text interface reports edits from.
class EditBox::ActivationWatch : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        s_listening = active;
        for (QWidget* w : QApplication::allWidgets()) {
            auto* box = qobject_cast<EditBox*>(w);
            if (!box) continue;
            box->updateQuietEdits();
            if (!active) continue;
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
                iface && !iface->textInterface())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        }
    }

    static void install() {
        static const bool installed = [] {
            // Installed after the component's own factory, so asked first.
            QAccessible::installFactory(plainWhileInactive);
            static ActivationWatch observer;
            QAccessible::installActivationObserver(&observer);
            return true;
        }();
        (void)installed;
    }
};

EditBox::EditBox(QWidget* parent) : QsciScintilla(parent) {
    ActivationWatch::install();
    setUtf8(true);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setWrapMode(QsciScintilla::WrapNone);
    // Keep the bytes of what the user pastes; converting line ends would change them.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL);
    // Nothing here annotates lines; shown annotations make every new document cost a pass
    // over all its lines.
    SendScintilla(SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(ANNOTATION_HIDDEN));
    // No idle styling: the box has no lexer, so the styling it waits for never comes and its
    // zero-interval idle timer would keep a core busy for as long as the window is open. Its
    // styles are set directly (line windows, display formats); the colours come from elsewhere.
    SendScintilla(SCI_SETIDLESTYLING, 0UL /* SC_IDLESTYLING_NONE */);
    // The horizontal scroll bar follows the longest line shown instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // Enter gives the suite's line end until a text says otherwise.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &EditBox::onModified);
    // Nothing lexes the box's own text: an edit leaves it unstyled from the edit on, and then
    // every layout of the line (at each key and caret move) compares all its bytes and styles
    // with the cached layout, a pass over the whole of a long line. What is asked for counts as
    // styled as it is (an edit's new text comes in the plain style).
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int) { markStyled(); });
    updateQuietEdits();
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &EditBox::followCaret);
    // The component's own handler turns every caret move into a column by counting from the
    // line's start (a pass over the whole of a megabyte line), for a signal and a brace
    // matching the suite does not use.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    takePalette();
}

EditBox::~EditBox() { dropUndoRecords(); }

void EditBox::markStyled() {
    // Asking for styling moves the component's style clock, after which the next layout of a
    // line compares all its bytes and styles with the cached layout (16 ms at the end of an
    // 8 MB line); an edit marked styled at once never asks.
    const qint64 n = byteLength();
    if (SendScintilla(SCI_GETENDSTYLED) < n)
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(n));
}

void EditBox::setFollowsPalette(bool on) {
    m_followsPalette = on;
    if (on) takePalette();
}

void EditBox::takePalette() {
    setPaper(palette().color(QPalette::Base));
    setColor(palette().color(QPalette::Text));
    // The component's caret stays black otherwise, unseen on a dark background.
    setCaretForegroundColor(palette().color(QPalette::Text));
}

void EditBox::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_followsPalette) takePalette();
}

void EditBox::setAfterEditNotices(bool on) {
    m_afterEditsWanted = on;
    updateQuietEdits();
}

void EditBox::updateQuietEdits() {
    const bool quiet = !m_afterEditsWanted && !listening();
    // A notice goes out when any of its bits is in the mask, so the bits that describe how an
    // edit was made go too; the before-edit notices come by their own bits.
    constexpr long after = SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_PERFORMED_USER |
                           SC_PERFORMED_UNDO | SC_PERFORMED_REDO | SC_MULTISTEPUNDOREDO |
                           SC_LASTSTEPINUNDOREDO | SC_MULTILINEUNDOREDO | SC_STARTACTION;
    constexpr long before = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE;
    const long mask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(quiet ? (mask & ~after) | before
                                                                        : mask | after | before));
    m_quietEdits = quiet;
}

void EditBox::onModified(int, int type, const char*, int, int, int, int, int, int, int) {
    if (m_loading) return;
    const int edit = m_quietEdits ? SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE
                                  : SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT;
    if (!(type & edit)) return;
    // A new edit of the text Undo brought back ends the Redo of the replaced text; the text's
    // own undo and redo steps leave it.
    if (m_after && (type & SC_PERFORMED_USER)) {
        dropShelved(m_after);
        m_ownUndos = 0;
    }
    emit userChanged();
}

QByteArrayView EditBox::bytesView() const {
    const qint64 n = byteLength();
    if (n == 0) return {};
    // A range pointer needs no terminating NUL, so the editor never grows its buffer for it.
    auto* p = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, 0UL, static_cast<long>(n)));
    return QByteArrayView(p, n);
}

QByteArray EditBox::bytes() const { return bytesView().toByteArray(); }

// Scintilla's loader interface, as the library declares it (global namespace, same name, so
// that its type matches the library's): fills a document that no view shows yet, so a large
// text costs no change notifications (each of which would convert the inserted text for the
// accessibility layer). External linkage on purpose: with internal linkage the optimiser may
// conclude no class implements it.
class ILoader {
  public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;
};

namespace {
// Follows the line ends of a text fed in pieces.
struct LineEndScan {
    bool lf = false, crlf = false, lastCr = false;
    void feed(const char* d, qsizetype n) {
        if (n <= 0 || crlf) return;
        for (const char* p = d;
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(d + n - p)))); ++p) {
            if (p > d ? p[-1] == '\r' : lastCr) {
                crlf = true;
                return;
            }
            lf = true;
        }
        lastCr = d[n - 1] == '\r';
    }
    bool onlyLf() const { return lf && !crlf; }
};

// True when text holds more than kLongLine bytes without a line end: a line longer than that
// (though it may begin or end outside text).
bool hasLongLine(QByteArrayView text) {
    const char* d = text.data();
    const qint64 n = text.size();
    for (qint64 from = 0; n - from > EditBox::kLongLine;) {
        const auto* lf = static_cast<const char*>(memrchr(d + from, '\n', EditBox::kLongLine));
        const auto* cr = static_cast<const char*>(memrchr(d + from, '\r', EditBox::kLongLine));
        if (!lf && !cr) return true;
        from = (!lf ? cr : !cr ? lf : std::max(lf, cr)) - d + 1;
    }
    return false;
}

long docArg(void* doc) { return static_cast<long>(reinterpret_cast<intptr_t>(doc)); }

// The buffer a loader makes for a text of size bytes. The room left over is where the first
// edits go: without it the first insertion that does not fit reallocates the buffer and copies
// the whole text (a stall of a tenth of a second and twice the memory for a 200 MB document).
unsigned long loaderBytes(qint64 size) {
    constexpr qint64 kMostRoom = 16 << 20;
    return static_cast<unsigned long>(size + std::clamp<qint64>(size / 32, 2, kMostRoom));
}

// The library hands out one object as a loader and, converted, as a document. Where the loader
// interface sits in it tells a document's loader interface, whose Release reports how many
// references are left; PTRDIFF_MIN when no loader is to be had.
std::ptrdiff_t loaderOffset() {
    static const std::ptrdiff_t offset = [] {
        QsciScintillaBase any;
        auto* loader = reinterpret_cast<ILoader*>(
            any.SendScintilla(QsciScintillaBase::SCI_CREATELOADER, 0UL, 0L));
        if (!loader) return PTRDIFF_MIN;
        void* doc = loader->ConvertToDocument();
        const std::ptrdiff_t at = reinterpret_cast<char*>(loader) - static_cast<char*>(doc);
        loader->Release();
        return at;
    }();
    return offset;
}
}  // namespace

bool EditBox::onlyLfLineEnds(QByteArrayView text) {
    LineEndScan scan;
    scan.feed(text.data(), text.size());
    return scan.onlyLf();
}

EditBox::LoadedText::LoadedText(LoadedText&& o) noexcept
    : m_doc(std::exchange(o.m_doc, nullptr)),
      m_small(std::move(o.m_small)),
      m_size(o.m_size),
      m_onlyLf(o.m_onlyLf),
      m_styles(o.m_styles) {}

EditBox::LoadedText::~LoadedText() {
    if (!m_doc) return;
    QsciScintillaBase any;
    any.SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(m_doc));
}

int EditBox::documentOptions(bool styles) {
    return styles ? SC_DOCUMENTOPTION_DEFAULT : SC_DOCUMENTOPTION_STYLES_NONE;
}

bool EditBox::hasStyleMemory() const {
    return !(SendScintilla(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE);
}

Result<EditBox::LoadedText> EditBox::readFile(const QString& path, qint64 styleMemoryLimit) {
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir()) return textfiles::errorFor(EISDIR, path);
    if (!file.open(QIODevice::ReadOnly)) return textfiles::errorFor(errno ? errno : ENOENT, path);
    auto failed = [&] { return textfiles::errorFor(errno ? errno : EIO, path); };
    LoadedText out;
    const qint64 expected = file.size();
    out.m_styles = expected <= styleMemoryLimit;
    if (expected < kLoaderThreshold) {
        out.m_small = file.readAll();
        if (file.error() != QFileDevice::NoError) return failed();
        out.m_size = out.m_small.size();
        out.m_onlyLf = onlyLfLineEnds(out.m_small);
        return out;
    }
    // The file goes into the editor's buffer piece by piece, so it is never held twice.
    const large_buffers::Committed committed;
    constexpr qint64 kPiece = 4 << 20;
    std::unique_ptr<char[]> piece(new char[kPiece]);
    // The first piece is read before the buffer is made: a page whose first piece has a long
    // line (a minified one) gets the style memory its line windows need at once, instead of
    // being loaded a second time for it.
    qint64 n = file.read(piece.get(), kPiece);
    if (n < 0) return failed();
    if (!out.m_styles && expected <= kWindowedLimit && hasLongLine(QByteArrayView(piece.get(), n)))
        out.m_styles = true;
    QsciScintillaBase any;
    auto* loader = reinterpret_cast<ILoader*>(any.SendScintilla(
        SCI_CREATELOADER, loaderBytes(expected), static_cast<long>(documentOptions(out.m_styles))));
    if (!loader) return failed();
    LineEndScan scan;
    qint64 total = 0;
    for (bool first = true;; first = false) {
        if (!first) n = file.read(piece.get(), kPiece);
        if (n < 0) {
            loader->Release();
            return failed();
        }
        if (n == 0) break;
        if (loader->AddData(piece.get(), n) != 0 /* SC_STATUS_OK */) {
            loader->Release();
            errno = ENOMEM;
            return failed();
        }
        scan.feed(piece.get(), n);
        total += n;
    }
    out.m_doc = loader->ConvertToDocument();
    out.m_size = total;
    out.m_onlyLf = scan.onlyLf();
    return out;
}

bool EditBox::fillDocument(QsciScintillaBase* view, QByteArrayView text) {
    const large_buffers::Committed committed;
    auto* loader = reinterpret_cast<ILoader*>(
        view->SendScintilla(SCI_CREATELOADER, loaderBytes(text.size()), 0L));
    if (!loader) return false;
    if (loader->AddData(text.data(), text.size()) != 0 /* SC_STATUS_OK */) {
        loader->Release();
        return false;
    }
    void* doc = loader->ConvertToDocument();
    view->SendScintilla(SCI_SETDOCPOINTER, 0UL, docArg(doc));
    view->SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(doc));
    return true;
}

Result<void> EditBox::loadFile(const QString& path) {
    auto text = readFile(path, m_styleLimit);
    if (!text) return text.failure();
    setLoaded(std::move(*text));
    return {};
}

void EditBox::setLoaded(LoadedText&& text) {
    if (!text.m_doc) {
        setBytesAs(text.m_small, text.m_styles);
        return;
    }
    m_loading = true;
    const bool ro = isReadOnly();
    void* doc = std::exchange(text.m_doc, nullptr);
    adopt(doc, ro, text.m_onlyLf);
}

void EditBox::adopt(void* doc, bool readOnly, bool onlyLf) {
    void* old = reinterpret_cast<void*>(SendScintilla(SCI_GETDOCPOINTER));
    const qint64 oldSize = byteLength();
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, docArg(old));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, docArg(doc));
    releaseDocument(old, oldSize);
    // The view holds its own reference now.
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(doc));
    // Code page, read-only state, line end and the like belong to the document.
    SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(SC_CP_UTF8));
    finishLoad(readOnly, onlyLf);
}

void EditBox::finishLoad(bool readOnly, bool onlyLf) {
    dropUndoRecords();
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(onlyLf ? SC_EOL_LF : SC_EOL_CRLF));
    // Before anything lays out a long line.
    if (windowLongLines(readOnly)) return;
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETREADONLY, readOnly ? 1UL : 0UL);
    m_loading = false;
    emit documentReplaced();
}

bool EditBox::windowLongLines(bool readOnly) {
    m_windowed = false;
    if (!m_lineWindows) return false;
    const qint64 n = byteLength();
    const std::vector<long> longLines = this->longLines();
    if (longLines.empty()) return false;
    if (!hasStyleMemory()) {
        if (n > kWindowedLimit) return false;
        // The document again, with style memory; its own load windows the lines.
        SendScintilla(SCI_SETREADONLY, readOnly ? 1UL : 0UL);
        m_loading = true;
        setStyleMemory(true);
        return true;
    }
    windowLines(longLines, -1);
    return false;
}

std::vector<long> EditBox::longLines() const {
    std::vector<long> out;
    const QByteArrayView text = bytesView();
    const qint64 n = text.size();
    const char* d = text.data();
    // A line longer than kLongLine lies in a stretch at least as long without an LF; a CR alone
    // ends a line too, so the editor measures the lines of such a stretch. A look back from
    // kLongLine ahead passes all the short lines before it at once, so a text of millions of
    // them costs a few thousand looks rather than a question to the editor per line.
    for (qint64 from = 0; n - from > kLongLine;) {
        if (const void* lf = memrchr(d + from, '\n', size_t(kLongLine))) {
            from = static_cast<const char*>(lf) - d + 1;
            continue;
        }
        const void* end = std::memchr(d + from + kLongLine, '\n', size_t(n - from - kLongLine));
        const qint64 to = end ? static_cast<const char*>(end) - d + 1 : n;
        const long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(to - 1));
        for (long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
             line <= last; ++line)
            if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) > kLongLine)
                out.push_back(line);
        from = to;
    }
    return out;
}

void EditBox::windowLines(const std::vector<long>& lines, qint64 caret) {
    SendScintilla(SCI_STYLESETVISIBLE, static_cast<unsigned long>(kHiddenStyle), 0L);
    const long caretLine =
        caret < 0 ? -1 : SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    for (long line : lines)
        showWindow(line, line == caretLine ? caret
                                           : SendScintilla(SCI_POSITIONFROMLINE,
                                                           static_cast<unsigned long>(line)));
    m_windowed = true;
}

void EditBox::showWindow(long line, qint64 around) {
    const qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    qint64 from = std::clamp(around - kWindow / 2, start, std::max(start, end - kWindow));
    from = SendScintilla(SCI_POSITIONBEFORE, static_cast<unsigned long>(from + 1));
    const qint64 to = std::min(end, from + kWindow);
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(from - start), long(kHiddenStyle));
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(to - from), 0L);
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(end - to), long(kHiddenStyle));
}

void EditBox::followCaret() {
    if (!m_windowed) return;
    const qint64 caret = caretPos();
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (end - start <= kLongLine) return;
    // The window moves when the caret comes near its edge.
    const qint64 margin = kWindow / 8;
    auto hidden = [this](qint64 pos) {
        // The style comes back as a signed char.
        return (SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) & 0xff) ==
               kHiddenStyle;
    };
    const qint64 lo = std::max(start, caret - margin), hi = std::min(end - 1, caret + margin);
    if ((lo > start && hidden(lo)) || (hi < end - 1 && hidden(hi)) ||
        hidden(std::min(caret, end - 1)))
        showWindow(line, caret);
}

void EditBox::setLineWindows(bool on) {
    if (on == m_lineWindows) return;
    m_lineWindows = on;
    if (on || !m_windowed) return;
    m_windowed = false;
    SendScintilla(SCI_STYLESETVISIBLE, static_cast<unsigned long>(kHiddenStyle), 1L);
    // Every line whole again: the hidden parts go back to the plain style.
    const qint64 n = byteLength();
    for (qint64 pos = 0; pos < n;) {
        const qint64 next = std::min<qint64>(n, pos + (1 << 20));
        std::vector<char> buf(size_t(2 * (next - pos) + 2));
        SendScintilla(SCI_GETSTYLEDTEXT, static_cast<long>(pos), static_cast<long>(next),
                      buf.data());
        for (qint64 i = 0; i < next - pos;) {
            if (static_cast<unsigned char>(buf[size_t(2 * i + 1)]) != kHiddenStyle) {
                ++i;
                continue;
            }
            qint64 j = i;
            while (j < next - pos &&
                   static_cast<unsigned char>(buf[size_t(2 * j + 1)]) == kHiddenStyle)
                ++j;
            SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(pos + i));
            SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(j - i), 0L);
            i = j;
        }
        pos = next;
    }
}

void EditBox::setBytes(const QByteArray& text) { setBytesAs(text, text.size() <= m_styleLimit); }

void EditBox::setBytesAs(const QByteArray& text, bool styles) {
    m_loading = true;
    const bool ro = isReadOnly();
    const bool onlyLf = onlyLfLineEnds(text);
    void* doc = nullptr;
    if (text.size() >= kLoaderThreshold) {
        const large_buffers::Committed committed;
        auto* loader =
            reinterpret_cast<ILoader*>(SendScintilla(SCI_CREATELOADER, loaderBytes(text.size()),
                                                     static_cast<long>(documentOptions(styles))));
        if (loader) {
            if (loader->AddData(text.constData(), text.size()) == 0 /* SC_STATUS_OK */)
                doc = loader->ConvertToDocument();
            else
                loader->Release();
        }
    }
    if (!doc && hasStyleMemory() != styles)
        doc = reinterpret_cast<void*>(
            SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(documentOptions(styles))));
    if (doc && text.size() < kLoaderThreshold && !text.isEmpty()) {
        SendScintilla(SCI_SETDOCPOINTER, 0UL, docArg(doc));
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(doc));
        SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(SC_CP_UTF8));
        SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        finishLoad(ro, onlyLf);
        return;
    }
    if (doc) {
        adopt(doc, ro, onlyLf);
        return;
    }
    if (ro) SendScintilla(SCI_SETREADONLY, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    if (!text.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    finishLoad(ro, onlyLf);
}

void EditBox::setStyleMemory(bool on) {
    if (hasStyleMemory() == on) return;
    // The document keeps its text, caret, selection and scroll position; its undo history
    // cannot move to the new document.
    const qint64 anchor = SendScintilla(SCI_GETANCHOR), caret = caretPos();
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    const long eol = SendScintilla(SCI_GETEOLMODE);
    setBytesAs(bytes(), on);
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(eol));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), static_cast<long>(caret));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
    SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
}

qint64 EditBox::byteLength() const { return SendScintilla(SCI_GETLENGTH); }

qint64 EditBox::caretPos() const { return SendScintilla(SCI_GETCURRENTPOS); }

void EditBox::setCaretPos(qint64 pos) {
    pos = std::clamp<qint64>(pos, 0, byteLength());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
    // The window of a long line follows now, not at the next paint: what runs before that
    // (the colouring) must see the part that will show.
    followCaret();
}

qint64 EditBox::selectionStart() const { return SendScintilla(SCI_GETSELECTIONSTART); }

qint64 EditBox::selectionLength() const {
    return SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART);
}

void EditBox::selectBytes(qint64 start, qint64 length) {
    const qint64 n = byteLength();
    start = std::clamp<qint64>(start, 0, n);
    const qint64 end = std::clamp<qint64>(start + std::max<qint64>(length, 0), start, n);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
    followCaret();
}

QByteArray EditBox::selectedBytes() const { return bytesAt(selectionStart(), selectionLength()); }

QByteArray EditBox::bytesAt(qint64 start, qint64 length) const {
    const qint64 n = byteLength();
    start = std::clamp<qint64>(start, 0, n);
    length = std::clamp<qint64>(length, 0, n - start);
    if (length == 0) return {};
    auto* p = reinterpret_cast<const char*>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length)));
    return QByteArray(p, length);
}

void EditBox::replaceSelectionBytes(const QByteArray& text) {
    SendScintilla(SCI_TARGETFROMSELECTION);
    const qint64 start = selectionStart();
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    // New text comes in the plain style: a long line of it is windowed before it is shown.
    if (m_lineWindows && text.size() > kLongLine && hasStyleMemory()) {
        const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
        const long last =
            SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start + text.size()));
        std::vector<long> longLines;
        for (long line = first; line <= last; ++line)
            if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) > kLongLine)
                longLines.push_back(line);
        if (!longLines.empty()) windowLines(longLines, start + text.size());
    }
    markStyled();
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + text.size()));
}

qint64 EditBox::positionAfter(qint64 pos) const {
    return SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(pos));
}

qint64 EditBox::positionBefore(qint64 pos) const {
    return SendScintilla(SCI_POSITIONBEFORE, static_cast<unsigned long>(pos));
}

void EditBox::setTextFont(const QString& family, int pointSize) {
    QFont f(family);
    f.setPointSize(pointSize > 0 ? pointSize : 1);
    setFont(f);
}

EditBox::TextBuilder::TextBuilder(qint64 sizeHint, bool styles) {
    m_text.m_styles = styles;
    if (sizeHint < kLoaderThreshold) return;
    const large_buffers::Committed committed;
    QsciScintillaBase any;
    m_loader = reinterpret_cast<ILoader*>(any.SendScintilla(
        SCI_CREATELOADER, loaderBytes(sizeHint), static_cast<long>(documentOptions(styles))));
    m_failed = !m_loader;
}

EditBox::TextBuilder::~TextBuilder() {
    if (m_loader) m_loader->Release();
}

bool EditBox::TextBuilder::append(QByteArrayView piece) {
    LineEndScan scan{m_lf, m_crlf, m_lastCr};
    scan.feed(piece.data(), piece.size());
    m_lf = scan.lf, m_crlf = scan.crlf, m_lastCr = scan.lastCr;
    return appendOnly(piece);
}

bool EditBox::TextBuilder::appendOnly(QByteArrayView piece) {
    if (m_failed) return false;
    if (piece.isEmpty()) return true;
    m_text.m_size += piece.size();
    if (!m_loader) {
        m_text.m_small.append(piece);
        return true;
    }
    // The line index grows as lines come.
    const large_buffers::Committed committed;
    if (m_loader->AddData(piece.data(), piece.size()) != 0 /* SC_STATUS_OK */) m_failed = true;
    return !m_failed;
}

std::optional<EditBox::LoadedText> EditBox::TextBuilder::finish() {
    return finish(m_lf && !m_crlf);
}

std::optional<EditBox::LoadedText> EditBox::TextBuilder::finish(bool onlyLf) {
    if (m_failed) return std::nullopt;
    if (m_loader) m_text.m_doc = std::exchange(m_loader, nullptr)->ConvertToDocument();
    m_text.m_onlyLf = onlyLf;
    return std::move(m_text);
}

namespace {
// True when no proper prefix of pattern is also its suffix: then no two occurrences overlap,
// and every occurrence is one a left-to-right search takes.
bool overlapFree(std::string_view pattern) {
    for (size_t k = 1; k < pattern.size(); ++k)
        if (pattern.substr(0, k) == pattern.substr(pattern.size() - k)) return false;
    return true;
}

// The number of occurrences a left-to-right search of text for pattern takes. A large text
// with an overlap-free pattern is counted in slices on several threads, each counting the
// occurrences that begin in it.
qint64 countOccurrences(std::string_view text, std::string_view pattern) {
    // Occurrences beginning in [begin, end).
    const auto count = [text, pattern](size_t begin, size_t end) {
        const std::string_view in = text.substr(0, std::min(text.size(), end + pattern.size() - 1));
        qint64 n = 0;
        for (size_t at = in.find(pattern, begin); at != std::string_view::npos;
             at = in.find(pattern, at + pattern.size()))
            ++n;
        return n;
    };
    constexpr size_t kSlice = size_t(16) << 20;
    const size_t slices = std::min<size_t>(text.size() / kSlice, 4);
    if (slices < 2 || !overlapFree(pattern)) return count(0, text.size());
    const size_t step = text.size() / slices;
    std::vector<qint64> counts(slices, 0);
    onThreads(slices, [&](size_t i) {
        counts[i] = count(i * step, i + 1 == slices ? text.size() : (i + 1) * step);
    });
    qint64 n = 0;
    for (qint64 c : counts) n += c;
    return n;
}

// Writes text with search replaced into out, a block at a time; out(block) false stops it.
// Returns false when out did.
template <typename Out>
bool writeReplaced(std::string_view all, std::string_view pattern, QByteArrayView replacement,
                   char* block, qsizetype blockSize, Out&& out) {
    qsizetype used = 0;
    const auto put = [&](const char* p, qsizetype n) {
        while (n > 0) {
            const qsizetype k = std::min(n, blockSize - used);
            std::memcpy(block + used, p, size_t(k));
            used += k, p += k, n -= k;
            if (used == blockSize) {
                // The full block goes to out, which gives the one to fill next.
                if (!out(QByteArrayView(block, used)) || !out.next(block)) return false;
                used = 0;
            }
        }
        return true;
    };
    size_t from = 0;
    for (size_t at = all.find(pattern); at != std::string_view::npos;
         at = all.find(pattern, from)) {
        if (!put(all.data() + from, qsizetype(at - from)) ||
            !put(replacement.data(), replacement.size()))
            return false;
        from = at + pattern.size();
    }
    if (!put(all.data() + from, qsizetype(all.size() - from))) return false;
    return used == 0 || out(QByteArrayView(block, used));
}
}  // namespace

std::optional<EditBox::LoadedText> EditBox::replacedText(QByteArrayView text, QByteArrayView search,
                                                         QByteArrayView replacement, bool styles,
                                                         qint64* count) {
    if (count) *count = 0;
    if (search.isEmpty()) return std::nullopt;
    // The library's find runs memchr on the first byte: faster than memmem or a skip table on
    // the short texts people replace.
    const std::string_view all(text.data(), size_t(text.size()));
    const std::string_view pattern(search.data(), size_t(search.size()));
    const qint64 n = countOccurrences(all, pattern);
    if (n == 0) return std::nullopt;
    if (count) *count = n;
    const qint64 resultSize = text.size() + n * (replacement.size() - search.size());
    std::optional<TextBuilder> builder;
    // The editor takes the text in blocks: each handover has a cost of its own.
    constexpr qsizetype kBlock = 1 << 20;
    // Below this the text is written and handed over on this thread alone. Above it a helper
    // thread writes the blocks while this one hands them to the editor, whose own indexing of
    // the text is most of the work.
    constexpr qsizetype kTwoThreads = 8 << 20;
    const auto alone = [&]() -> std::optional<LoadedText> {
        builder.emplace(resultSize, styles);
        std::vector<char> block(static_cast<size_t>(kBlock));
        struct Out {
            TextBuilder& b;
            std::vector<char>& block;
            bool operator()(QByteArrayView v) { return b.append(v); }
            bool next(char*& p) {
                p = block.data();
                return true;
            }
        } out{*builder, block};
        if (!writeReplaced(all, pattern, replacement, block.data(), kBlock, out))
            return std::nullopt;
        return builder->finish();
    };
    if (text.size() < kTwoThreads) return alone();

    // Blocks go round between the two threads: free ones to the writer, full ones back.
    constexpr int kBlocks = 4;
    // Left unset: the writer's first writes commit their pages, beside this thread's work.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < kBlocks; ++i) blocks.emplace_back(new char[size_t(kBlock)]);
    std::mutex lock;
    std::condition_variable changed;
    std::deque<char*> free, full;
    std::deque<qsizetype> fullSizes;
    bool written = false, stop = false;
    for (auto& b : blocks) free.push_back(b.get());
    // The writer also follows the line ends, which the editor's thread then need not read.
    LineEndScan lineEnds;
    struct Out {
        std::mutex& lock;
        std::condition_variable& changed;
        std::deque<char*>& free;
        std::deque<char*>& full;
        std::deque<qsizetype>& fullSizes;
        bool& stop;
        LineEndScan& lineEnds;
        bool operator()(QByteArrayView v) {
            lineEnds.feed(v.data(), v.size());
            std::lock_guard g(lock);
            if (stop) return false;
            full.push_back(const_cast<char*>(v.data()));
            fullSizes.push_back(v.size());
            changed.notify_all();
            return true;
        }
        bool next(char*& p) {
            std::unique_lock g(lock);
            changed.wait(g, [&] { return stop || !free.empty(); });
            if (stop) return false;
            p = free.front();
            free.pop_front();
            return true;
        }
    } out{lock, changed, free, full, fullSizes, stop, lineEnds};
    char* first = free.front();
    free.pop_front();
    std::thread writer;
    try {
        writer = std::thread([&] {
            writeReplaced(all, pattern, replacement, first, kBlock, out);
            std::lock_guard g(lock);
            written = true;
            changed.notify_all();
        });
    } catch (const std::system_error&) {
        return alone();  // no thread to be had
    }
    // The editor's buffer is made while the writer fills the first blocks.
    builder.emplace(resultSize, styles);
    bool ok = true;
    for (;;) {
        char* p = nullptr;
        qsizetype size = 0;
        {
            std::unique_lock g(lock);
            changed.wait(g, [&] { return written || !full.empty(); });
            if (full.empty()) break;
            p = full.front();
            size = fullSizes.front();
            full.pop_front();
            fullSizes.pop_front();
        }
        ok = builder->appendOnly(QByteArrayView(p, size));
        std::lock_guard g(lock);
        if (!ok) {
            stop = true;
            changed.notify_all();
            break;
        }
        free.push_back(p);
        changed.notify_all();
    }
    writer.join();
    if (!ok) return std::nullopt;
    return builder->finish(lineEnds.onlyLf());
}

EditBox::Shelved EditBox::shelveShown() {
    Shelved s;
    s.doc = reinterpret_cast<void*>(SendScintilla(SCI_GETDOCPOINTER));
    s.size = byteLength();
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, docArg(s.doc));
    s.anchor = SendScintilla(SCI_GETANCHOR);
    s.caret = SendScintilla(SCI_GETCURRENTPOS);
    s.firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    return s;
}

// Shows a shelved document again; the box takes over its reference.
void EditBox::showShelved(Shelved& s) {
    SendScintilla(SCI_SETDOCPOINTER, 0UL, docArg(std::exchange(s.doc, nullptr)));
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, SendScintilla(SCI_GETDOCPOINTER));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(s.anchor), s.caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(s.firstLine));
}

void EditBox::dropShelved(std::optional<Shelved>& s) {
    if (!s) return;
    if (s->doc) releaseDocument(s->doc, s->size);
    s.reset();
}

void EditBox::releaseDocument(void* doc, qint64 size) {
    // Freeing a large text's memory takes a while; the last reference to one is let go on a
    // helper thread, where nothing else can reach the document any more.
    constexpr qint64 kLarge = 32 << 20;
    const std::ptrdiff_t offset = size >= kLarge ? loaderOffset() : PTRDIFF_MIN;
    if (offset == PTRDIFF_MIN) {
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(doc));
        return;
    }
    auto* loader = reinterpret_cast<ILoader*>(static_cast<char*>(doc) + offset);
    // One reference more and one less tells whether the caller's is the last.
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, docArg(doc));
    if (loader->Release() == 1) {
        try {
            std::thread([loader] { loader->Release(); }).detach();
            return;
        } catch (const std::system_error&) {
        }
    }
    loader->Release();
}

void EditBox::dropUndoRecords() {
    dropShelved(m_before);
    dropShelved(m_after);
}

void EditBox::replaceAllAsEdit(LoadedText&& text, qint64 caret) {
    if (!text.m_doc) {  // a small text goes the usual way
        const bool ro = isReadOnly();
        setReadOnly(false);
        selectBytes(0, byteLength());
        replaceSelectionBytes(text.m_small);
        if (caret >= 0) setCaretPos(caret);
        setReadOnly(ro);
        return;
    }
    const bool ro = isReadOnly();
    const long eol = SendScintilla(SCI_GETEOLMODE);
    // Placing the caret lays out its line whole; with a window that then moved, a long line
    // would be laid out twice, so the window is made around the caret's final place at once.
    const qint64 size = text.m_size;
    const qint64 to = caret < 0 ? size : std::min(caret, size);
    dropUndoRecords();
    Shelved before = shelveShown();
    m_loading = true;
    // The box holds the new document's only reference from here on. Nothing places the caret
    // before its long lines are windowed: that would lay out a long line whole.
    void* doc = std::exchange(text.m_doc, nullptr);
    SendScintilla(SCI_SETDOCPOINTER, 0UL, docArg(doc));
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, docArg(doc));
    SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(SC_CP_UTF8));
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(eol));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // The new text comes in the plain style: its long lines are windowed around the caret.
    if (m_lineWindows && hasStyleMemory())
        if (const std::vector<long> lines = longLines(); !lines.empty()) windowLines(lines, to);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(to));
    SendScintilla(SCI_SETREADONLY, ro ? 1UL : 0UL);
    m_loading = false;
    m_before = before;
    emit documentReplaced();
    emit userChanged();
}

void EditBox::swapShelved(std::optional<Shelved>& from, std::optional<Shelved>& to) {
    Shelved shown = shelveShown();
    m_loading = true;
    showShelved(*from);
    from.reset();
    m_loading = false;
    to = shown;
    m_ownUndos = 0;
    emit documentReplaced();
    emit userChanged();
}

void EditBox::undo() {
    if (m_before && !isReadOnly() && !SendScintilla(SCI_CANUNDO)) {
        swapShelved(m_before, m_after);
        return;
    }
    if (m_after && SendScintilla(SCI_CANUNDO)) ++m_ownUndos;
    QsciScintilla::undo();
    markStyled();
}

void EditBox::redo() {
    // Steps the user undid in the text Undo brought back are redone first, newest first.
    if (m_after && !isReadOnly() && m_ownUndos == 0) {
        swapShelved(m_after, m_before);
        return;
    }
    if (m_after && SendScintilla(SCI_CANREDO)) --m_ownUndos;
    QsciScintilla::redo();
    markStyled();
}

bool EditBox::isUndoAvailable() const {
    return (m_before && !isReadOnly()) || QsciScintilla::isUndoAvailable();
}

bool EditBox::isRedoAvailable() const {
    return (m_after && !isReadOnly()) || QsciScintilla::isRedoAvailable();
}

void EditBox::keyPressEvent(QKeyEvent* e) {
    // The editor runs its own key bindings without calling undo() or redo().
    const int key = e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                     Qt::AltModifier | Qt::MetaModifier));
    if (m_before || m_after) {
        if (QsciCommand* c = standardCommands()->boundTo(key)) {
            if (c->command() == QsciCommand::Undo) {
                undo();
                e->accept();
                return;
            }
            if (c->command() == QsciCommand::Redo) {
                redo();
                e->accept();
                return;
            }
        }
    }
    QsciScintilla::keyPressEvent(e);
    markStyled();
}

void EditBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // The editor's menu asks the editor alone, which knows nothing of the undo record a large
    // replacement leaves; its entries call undo() and redo() here.
    const QList<QAction*> entries = menu->actions();
    if (!isReadOnly() && entries.size() >= 2) {
        entries[0]->setEnabled(isUndoAvailable());
        entries[1]->setEnabled(isRedoAvailable());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void EditBox::releaseKey(int key) {
    for (QsciCommand* c : standardCommands()->commands()) {
        if (c->key() == key) c->setKey(0);
        if (c->alternateKey() == key) c->setAlternateKey(0);
    }
}
