#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <utility>

// Input text read from the front, into whose front results can be pushed back to be read
// again. Reading and pushing are linear overall: the consumed front is reused as room.
class GapInput {
  public:
    explicit GapInput(QByteArray text) : m_buf(std::move(text)), m_pos(0) {}
    // Hands the buffer back for reuse; the input is empty afterwards.
    QByteArray release() {
        m_pos = 0;
        return std::exchange(m_buf, QByteArray());
    }

    qsizetype remaining() const { return m_buf.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_buf.size(); }
    const char* data() const { return m_buf.constData() + m_pos; }
    QByteArrayView view() const { return QByteArrayView(data(), remaining()); }
    char at(qsizetype i) const { return m_buf.at(m_pos + i); }

    // Offset of needle from the front (at or after from), or -1.
    qsizetype find(QByteArrayView needle, qsizetype from = 0) const {
        if (from > remaining() || needle.size() > remaining() - from) return -1;
        const void* hit =
            memmem(data() + from, size_t(remaining() - from), needle.data(), size_t(needle.size()));
        return hit ? static_cast<const char*>(hit) - data() : -1;
    }

    // Offset of the two or three bytes lead + rest (at or after from), or -1. Leads such as "$"
    // and "*" are rare in page text, so stepping from one to the next beats a general search.
    qsizetype findLed(char lead, QByteArrayView rest, qsizetype from = 0) const {
        return findLedIn(view(), lead, rest, from);
    }
    static qsizetype findLedIn(QByteArrayView text, char lead, QByteArrayView rest,
                               qsizetype from = 0) {
        const char* p = text.data() + from;
        const char* const last =
            text.data() + text.size() - 1 - rest.size();  // last possible start
        while (p <= last) {
            p = static_cast<const char*>(std::memchr(p, lead, size_t(last - p + 1)));
            if (!p) return -1;
            if (std::memcmp(p + 1, rest.data(), size_t(rest.size())) == 0) return p - text.data();
            ++p;
        }
        return -1;
    }

    void skip(qsizetype n) { m_pos += n; }
    // Gives back the n bytes last skipped, when nothing was pushed since.
    void unskip(qsizetype n) { m_pos -= n; }
    // Moves n bytes from the front to out.
    void moveTo(QByteArray& out, qsizetype n) {
        // Called for every directive: the toolkit's append checks more than a copy needs.
        const qsizetype at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, data(), size_t(n));
        m_pos += n;
    }

    void pushFront(QByteArrayView text) {
        const qsizetype n = text.size();
        if (n == 0) return;
        if (m_pos < n) {
            // Leave room in front for further pushes as large as what is left.
            const qsizetype rest = remaining();
            const qsizetype room = n + qMax<qsizetype>(rest, 4096);
            QByteArray grown(room + rest, Qt::Uninitialized);
            std::memcpy(grown.data() + room, data(), size_t(rest));
            m_buf = std::move(grown);
            m_pos = room;
        }
        m_pos -= n;
        std::memcpy(m_buf.data() + m_pos, text.data(), size_t(n));
    }

  private:
    QByteArray m_buf;
    qsizetype m_pos;
};
