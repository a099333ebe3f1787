#include "edit_box.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <cstring>

EditBox::EditBox(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setWrapMode(QsciScintilla::WrapNone);
    // Keep the bytes of what the user pastes; converting line ends would change them.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL);
    // Styling work for big files happens in idle time instead of at load.
    SendScintilla(SCI_SETIDLESTYLING, 3UL /* SC_IDLESTYLING_ALL */);
    // The horizontal scroll bar follows the longest line shown instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // Enter gives the suite's line end until a text says otherwise.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &EditBox::onModified);
}

void EditBox::onModified(int, int type, const char*, int, int, int, int, int, int, int) {
    if (m_loading) return;
    if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) emit userChanged();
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

bool EditBox::onlyLfLineEnds(QByteArrayView text) {
    const char* d = text.data();
    const qsizetype n = text.size();
    if (!std::memchr(d, '\n', size_t(n))) return false;
    for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\r', size_t(d + n - p))));
         ++p)
        if (p + 1 < d + n && p[1] == '\n') return false;
    return true;
}

void EditBox::setBytes(const QByteArray& text) {
    m_loading = true;
    const bool ro = isReadOnly();
    void* doc = nullptr;
    if (text.size() >= kLoaderThreshold) {
        // A little more than the text: a gap of exactly its size would make the buffer grow.
        auto* loader = reinterpret_cast<ILoader*>(SendScintilla(
            SCI_CREATELOADER, static_cast<unsigned long>(text.size() + 2), 0L));
        if (loader) {
            if (loader->AddData(text.constData(), text.size()) == 0 /* SC_STATUS_OK */)
                doc = loader->ConvertToDocument();
            else
                loader->Release();
        }
    }
    if (doc) {
        SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<long>(reinterpret_cast<intptr_t>(doc)));
        // The view holds its own reference now.
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, static_cast<long>(reinterpret_cast<intptr_t>(doc)));
        // Code page, read-only state and the like belong to the document.
        SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(SC_CP_UTF8));
    } else {
        if (ro) SendScintilla(SCI_SETREADONLY, 0UL);
        SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
        SendScintilla(SCI_CLEARALL);
        if (!text.isEmpty())
            SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    }
    // The line end belongs to the document, so it is set after any change of document.
    SendScintilla(SCI_SETEOLMODE,
                  static_cast<unsigned long>(onlyLfLineEnds(text) ? SC_EOL_LF : SC_EOL_CRLF));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETREADONLY, ro ? 1UL : 0UL);
    m_loading = false;
}

qint64 EditBox::byteLength() const { return SendScintilla(SCI_GETLENGTH); }

qint64 EditBox::caretPos() const { return SendScintilla(SCI_GETCURRENTPOS); }

void EditBox::setCaretPos(qint64 pos) {
    pos = std::clamp<qint64>(pos, 0, byteLength());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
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

void EditBox::releaseKey(int key) {
    for (QsciCommand* c : standardCommands()->commands()) {
        if (c->key() == key) c->setKey(0);
        if (c->alternateKey() == key) c->setAlternateKey(0);
    }
}
