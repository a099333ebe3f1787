#include "overlay_interpreter.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "byte_pairs.h"
#include "clock.h"
#include "directive_passwords.h"
#include "directive_syntax.h"
#include "embedded_markup.h"
#include "gap_input.h"
#include "group_argument.h"
#include "overlay_files.h"

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QString kCrLfs = QStringLiteral("\r\n");

// Bytes of the overlay as the text a prompt or message shows.
QString asText(const QByteArray& b) { return QString::fromLocal8Bit(b); }

// The value of the group at position i, "" when there are fewer: $R$ and $W$ take user,
// password, host, directory and file by position, whatever the labels say.
QByteArray groupValue(const GroupArgument& parsed, int i) {
    return i < parsed.groups.size() ? parsed.groups[i].value : QByteArray();
}

// A monotonic clock in milliseconds, read once per time directive: the coarse clock costs a
// fraction of the precise one and is exact enough for a bound of 200 ms.
qint64 coarseMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The host's busy pointer for the length of a run.
class BusyScope {
  public:
    explicit BusyScope(OverlayHost& host) : m_host(host) { m_host.busy(true); }
    ~BusyScope() { m_host.busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    OverlayHost& m_host;
};

// A place in the text of the embedded expansion where an element's markup stands (open) or
// where its result ends (close). The markup itself is kept out of the text, so that directives
// and their arguments read exactly as without the embedded form.
struct Anchor {
    qsizetype pos;  // bytes of text in front of it
    int id;
    bool open;
};
// The same, in text still to be read: counted from the end, which reading does not move.
struct TailAnchor {
    // Equals the text size minus pos: at pos 4 in 10 bytes the tail is 6, and it stays 6 when
    // bytes in front of it are read or replaced.
    qsizetype tail;
    int id;
    bool open;
};

struct Element {
    QByteArray type;              // the directive without its first "$"
    std::vector<Anchor> anchors;  // whole elements the directive's text contained
};

// A result being read again: directives found in it are one level deeper.
struct Region {
    qsizetype tail;
    int depth;
};

// Rounds like a classic Val + CInt: leading number, nearest integer, 0 when none.
qint64 stackPosition(const QByteArray& arg) {
    qsizetype i = 0;
    while (i < arg.size() && (arg[i] == ' ' || arg[i] == '\t' || arg[i] == '\r' || arg[i] == '\n'))
        ++i;
    QByteArray num;
    if (i < arg.size() && (arg[i] == '-' || arg[i] == '+')) num.append(arg[i++]);
    bool digits = false, dot = false;
    for (; i < arg.size(); ++i) {
        const char c = arg[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            num.append(c);
        } else if (c == '.' && !dot) {
            dot = true;
            num.append(c);
        } else {
            break;
        }
    }
    if (!digits) return 0;
    const bool sign = num[0] == '-' || num[0] == '+';
    if (!dot && num.size() - sign <= 15) {
        // A whole number of up to 15 digits is exact as a double: no conversion needed.
        qint64 v = 0;
        for (qsizetype k = sign; k < num.size(); ++k) v = v * 10 + (num[k] - '0');
        return num[0] == '-' ? -v : v;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    if (v > 1e15) return qint64(1e15);
    if (v < -1e15) return -1;
    return qint64(std::nearbyint(v));
}

class Interpreter {
  public:
    Interpreter(OverlayContext& ctx, const QByteArray& selected, bool embedded)
        : m_ctx(ctx), m_selected(selected), m_embedded(embedded) {}

    OverlayResult run(QByteArray overlayText);

  private:
    // A directive being expanded, its argument copied out of the input.
    struct Found {
        char code;
        QByteArray argument;
    };

    // One pass over the working text expands every directive of one kind, in text order.
    void pass(char code);
    void beginPass(GapInput& in);
    void endPass();
    // Moves the input up to the next directive of code and expands it; false when the pass
    // has ended.
    bool expandNext(char code, const QString& progressText);
    // Leaves a directive that begins inside an inserted result and ends outside it as it
    // stands (embedded form).
    void passOverStraddling(const directives::Directive& directive, qsizetype position);
    // Puts the result of the directive at the front of the input in its place (or acts on the
    // working text); false when the expansion was cut short.
    bool expand(const directives::Directive& directive, qsizetype position, int depth,
                const QString& progressText);
    // The span bytes at the front of the input lie within one inserted result (embedded form).
    bool inOneResult(qsizetype span) const;
    // Counts the directive; false, with the message, when a bound of OverlayLimits is reached.
    bool withinLimits(char code, qsizetype position, int depth);
    // The anchors inside the directive's span bytes leave the input for its element.
    std::vector<TailAnchor> takeAnchorsWithin(qsizetype span, Element& element);
    // Keeps the markup of the directive text, for the saved expansion; its element's number.
    int openElement(char code, QByteArrayView text, Element&& element);
    // Undoes takeAnchorsWithin and the skip of the directive, whose result is not wanted.
    void putBack(qsizetype span, const std::vector<TailAnchor>& captured);
    // Puts result at the front of the input, to be read again.
    void insertResult(const QByteArray& result, int element);
    // Steps back over a "$" or "$code" in front of a result that completes a code with it.
    void rejoinCode(char code);
    // Notes the codes of the directives in text, so that a pass over a text without its code
    // is skipped without reading the text again.
    void notePresent(QByteArrayView text);
    // The same for what a result put at the front of the input, with the bytes around it.
    void notePresentAround(qsizetype resultSize);
    QByteArray process(const Found& found);
    // $N$: the lines of that overlay joined, or the placeholder after a message.
    QByteArray includeOverlay(const QByteArray& id);
    QByteArray processAction(const Found& found, int element);

    // Text of the working text at this moment, with the markup in embedded mode.
    QByteArray snapshot() const;
    QByteArray serialize(const QByteArray& bytes, const std::vector<Anchor>& anchors) const;
    void serializeRange(const QByteArray& bytes, const std::vector<Anchor>& anchors,
                        const std::vector<qsizetype>& match, qsizetype aBegin, qsizetype aEnd,
                        qsizetype from, qsizetype to, bool quote, QByteArray& out) const;

    // Pass state: moving text from the input to the output.
    void moveBytes(qsizetype n);
    void moveAll() { moveBytes(m_in->remaining()); }
    void unread(qsizetype n);
    void popRegions(qsizetype tail);

    void unterminated(char code, qsizetype position, const QString& description,
                      bool skipsAll = true);
    void cutShort(char code, qsizetype position, const QString& bound);

    QDateTime clock();
    QByteArray timeText(const char* format);
    QByteArray dateText();
    void showProgress(const QString& text);

    OverlayContext& m_ctx;
    QByteArray m_selected;
    bool m_embedded;
    QList<QByteArray> m_stack;
    qint64 m_count = 0;
    bool m_stopped = false;
    // Codes whose directive the working text may hold; never false for one it holds.
    bool m_present[256] = {};

    QByteArray m_text;  // between passes
    std::vector<Anchor> m_anchors;
    // Indexed by Anchor::id, so entries stay in place; only the newest is taken back, when its
    // result is refused.
    std::vector<Element> m_elements;

    GapInput* m_in = nullptr;
    std::vector<TailAnchor> m_inAnchors;  // next one at the back
    QByteArray m_out;
    std::vector<Anchor> m_outAnchors;
    // Results of the output still open at its end: a directive read there came from a result.
    int m_outDepth = 0;
    std::vector<Region> m_regions;

    QString m_progress;
    // The clock as last read, kept for a run of directives that do not wait for anything.
    QDateTime m_now;
    qint64 m_nowAt = 0;  // coarseMs() when m_now was read
    QDate m_dateOf;
    QByteArray m_date;
    struct TimeCache {
        QDateTime at;
        QByteArray text;
    };
    TimeCache m_timeCache, m_stampCache;
};

OverlayResult Interpreter::run(QByteArray overlayText) {
    OverlayResult result;
    if (!m_embedded && embedded::hasMark(overlayText)) {
        result.text = overlayText;
        return result;
    }
    BusyScope busy(m_ctx.host);
    m_text = std::move(overlayText);
    notePresent(m_text);
    for (const char* c = directives::kOrder; *c && !m_stopped; ++c)
        if (m_present[uchar(*c)]) pass(*c);
    result.text = m_embedded ? serialize(m_text, m_anchors) : m_text;
    result.stack = m_stack;
    result.cutShort = m_stopped;
    return result;
}

void Interpreter::moveBytes(qsizetype n) {
    m_in->moveTo(m_out, n);
    const qsizetype rest = m_in->remaining();
    while (!m_inAnchors.empty() && m_inAnchors.back().tail >= rest) {
        const TailAnchor a = m_inAnchors.back();
        m_inAnchors.pop_back();
        m_outAnchors.push_back({m_out.size() - (a.tail - rest), a.id, a.open});
        m_outDepth += a.open ? 1 : -1;
    }
}

void Interpreter::unread(qsizetype n) {
    const qsizetype keep = m_out.size() - n;
    const qsizetype restAfter = m_in->remaining() + n;
    // Anchors inside the unread bytes go back to the input, last first (the back is next).
    while (!m_outAnchors.empty() && m_outAnchors.back().pos > keep) {
        const Anchor a = m_outAnchors.back();
        m_outAnchors.pop_back();
        m_outDepth -= a.open ? 1 : -1;
        m_inAnchors.push_back({restAfter - (a.pos - keep), a.id, a.open});
    }
    m_in->pushFront(QByteArrayView(m_out).sliced(keep).toByteArray());
    m_out.truncate(keep);
}

void Interpreter::notePresent(QByteArrayView text) {
    const char* const d = text.data();
    bytepairs::find(d, text.size(), {'$', 2, '$'}, [&](qsizetype i) {
        m_present[uchar(d[i + 1])] = true;
        return false;
    });
}

void Interpreter::notePresentAround(qsizetype resultSize) {
    // A directive may begin in the two bytes in front of the result or end in the two after it.
    const qsizetype n = m_out.size(), rest = m_in->remaining();
    char joint[4];
    qsizetype k = 0;
    for (qsizetype i = std::max<qsizetype>(0, n - 2); i < n; ++i) joint[k++] = m_out[i];
    for (qsizetype i = 0; i < std::min<qsizetype>(rest, 2); ++i) joint[k++] = m_in->at(i);
    notePresent(QByteArrayView(joint, k));
    notePresent(m_in->view().first(std::min(rest, resultSize + 2)));
}

// Drops the results that end at or before the reading point. A region that ends exactly where a
// directive starts does not contain it, hence >= and not >.
void Interpreter::popRegions(qsizetype tail) {
    while (!m_regions.empty() && m_regions.back().tail >= tail) m_regions.pop_back();
}

void Interpreter::pass(char code) {
    if (directives::find(m_text, code) < 0) return;
    const QString progressText = QStringLiteral("Processing Directive $%1$").arg(QLatin1Char(code));
    GapInput in(std::move(m_text));
    beginPass(in);
    while (expandNext(code, progressText)) {
    }
    endPass();
}

void Interpreter::beginPass(GapInput& in) {
    m_in = &in;
    const qsizetype size = in.remaining();
    m_inAnchors.clear();
    for (auto it = m_anchors.rbegin(); it != m_anchors.rend(); ++it)
        m_inAnchors.push_back({size - it->pos, it->id, it->open});
    // The buffer of the last pass is reused: allocating megabytes per pass costs page faults.
    m_out.resize(0);
    m_out.reserve(size + size / 8);
    m_outAnchors.clear();
    m_outDepth = 0;
    m_regions.clear();
}

void Interpreter::endPass() {
    m_text = std::move(m_out);
    m_out = m_in->release();
    m_anchors = std::move(m_outAnchors);
    m_outAnchors.clear();
    m_inAnchors.clear();
    m_in = nullptr;
}

bool Interpreter::expandNext(char code, const QString& progressText) {
    const qsizetype at = directives::find(m_in->view(), code);
    if (at < 0) {
        moveAll();
        return false;
    }
    moveBytes(at);
    popRegions(m_in->remaining());
    const int depth = m_regions.empty() ? 0 : m_regions.back().depth;
    const qsizetype position = m_out.size() + 1;

    const directives::Reading reading = directives::read(m_in->view());
    if (reading.status != directives::Reading::Status::Whole) {
        unterminated(code, position,
                     code == 'K' ? QString()
                                 : QStringLiteral("The closing *] of the directive is missing."));
        moveAll();
        return false;
    }
    if (m_embedded && !inOneResult(reading.directive.length)) {
        passOverStraddling(reading.directive, position);
        return true;
    }
    if (!withinLimits(code, position, depth)) {
        moveAll();
        return false;
    }
    return expand(reading.directive, position, depth, progressText);
}

void Interpreter::passOverStraddling(const directives::Directive& directive, qsizetype position) {
    if (directives::isBare(directive.code)) {
        moveBytes(1);
        return;
    }
    // Only this directive is at fault; the others of its kind still expand.
    unterminated(
        directive.code, position,
        QStringLiteral("The closing *] lies outside the inserted text the directive stands in."),
        false);
    moveBytes(directive.length);
}

bool Interpreter::expand(const directives::Directive& directive, qsizetype position, int depth,
                         const QString& progressText) {
    GapInput& in = *m_in;
    const char code = directive.code;
    const qsizetype span = directive.length;
    // The directive's bytes stay in the input's buffer until something is pushed in front.
    const QByteArrayView text(in.data(), span);
    const Found found{code, directive.argument.toByteArray()};
    Element element;
    const std::vector<TailAnchor> captured = takeAnchorsWithin(span, element);
    in.skip(span);
    popRegions(in.remaining());

    showProgress(progressText);
    const int id = m_embedded ? openElement(code, text, std::move(element)) : -1;

    if (directives::mayWait(code)) m_now = QDateTime();
    QByteArray result;
    if (directives::acts(code)) {
        result = processAction(found, id);
    } else {
        result = process(found);
        if (m_out.size() + in.remaining() + result.size() > m_ctx.limits.maxTextBytes) {
            putBack(span, captured);
            cutShort(code, position,
                     QStringLiteral("the expanded text may grow to at most %1 bytes")
                         .arg(m_ctx.limits.maxTextBytes));
            moveAll();
            return false;
        }
        insertResult(result, id);
    }
    if (!result.isEmpty()) m_regions.push_back({in.remaining() - result.size(), depth + 1});
    notePresentAround(result.size());
    rejoinCode(code);
    return true;
}

bool Interpreter::inOneResult(qsizetype span) const {
    // A directive that began inside an inserted result must end inside it, or the saved markup
    // could not give the text back.
    const qsizetype rest = m_in->remaining();
    int level = 0;
    for (auto it = m_inAnchors.rbegin(); it != m_inAnchors.rend() && it->tail > rest - span; ++it) {
        level += it->open ? 1 : -1;
        if (level < 0) break;
    }
    return level == 0;
}

bool Interpreter::withinLimits(char code, qsizetype position, int depth) {
    if (depth >= m_ctx.limits.maxDepth) {
        cutShort(code, position,
                 QStringLiteral("results that bring back their own kind of directive may be "
                                "nested at most %1 deep")
                     .arg(m_ctx.limits.maxDepth));
        return false;
    }
    if (++m_count > m_ctx.limits.maxDirectives) {
        cutShort(code, position,
                 QStringLiteral("one expansion may process at most %1 directives")
                     .arg(m_ctx.limits.maxDirectives));
        return false;
    }
    return true;
}

std::vector<TailAnchor> Interpreter::takeAnchorsWithin(qsizetype span, Element& element) {
    const qsizetype rest = m_in->remaining();
    std::vector<TailAnchor> taken;
    while (!m_inAnchors.empty() && m_inAnchors.back().tail > rest - span) {
        const TailAnchor a = m_inAnchors.back();
        m_inAnchors.pop_back();
        taken.push_back(a);
        element.anchors.push_back({rest - a.tail - 1, a.id, a.open});
    }
    return taken;
}

int Interpreter::openElement(char code, QByteArrayView text, Element&& element) {
    element.type = text.sliced(1).toByteArray();
    // A drive password inside an included result would be published in the markup, where
    // nothing reads it again: opening the page gives back the outer directive.
    if ((code == 'R' || code == 'W') && m_outDepth > 0 && element.anchors.empty())
        element.type = withoutPasswords(text).mid(1);
    m_elements.push_back(std::move(element));
    return int(m_elements.size()) - 1;
}

void Interpreter::putBack(qsizetype span, const std::vector<TailAnchor>& captured) {
    if (m_embedded) m_elements.pop_back();
    // The anchors go back at their old distances from the end.
    for (auto it = captured.rbegin(); it != captured.rend(); ++it) m_inAnchors.push_back(*it);
    m_in->unskip(span);
}

void Interpreter::insertResult(const QByteArray& result, int element) {
    if (m_embedded) m_inAnchors.push_back({m_in->remaining(), element, false});
    m_in->pushFront(result);
    if (m_embedded) m_inAnchors.push_back({m_in->remaining(), element, true});
}

void Interpreter::rejoinCode(char code) {
    // The result may complete a code with what stands before it.
    GapInput& in = *m_in;
    if (in.atEnd()) return;
    const qsizetype n = m_out.size();
    if (n >= 2 && m_out[n - 2] == '$' && m_out[n - 1] == code && in.at(0) == '$')
        unread(2);
    else if (n >= 1 && m_out[n - 1] == '$' && in.remaining() >= 2 && in.at(0) == code &&
             in.at(1) == '$')
        unread(1);
}

QByteArray Interpreter::process(const Found& found) {
    const QByteArray& arg = found.argument;
    const bool onLines = directives::groupsMayStandOnLines(found.code);
    switch (found.code) {
        case 'M': {
            m_ctx.host.message(asText(arg), QStringLiteral("Vantrel Message"),
                               OverlayHost::Notice::Information);
            return {};
        }
        case 'E': {
            for (const auto& g : parseGroupArgument(arg, onLines).groups)
                m_ctx.variables.SetGlobalVariable(g.label, g.value);
            return {};
        }
        case 'G':
            return m_ctx.variables.GetGlobalVariable(arg);
        case 'N':
            return includeOverlay(arg);
        case 'R': {
            const auto parsed = parseGroupArgument(arg, onLines);
            const auto value = [&parsed](int i) { return groupValue(parsed, i); };
            return m_ctx.host.fetchRemoteText(value(0), value(1), value(2), value(3), value(4));
        }
        case 'K': {
            // The directive's result is the file, or what kept it from being read.
            auto text = overlayfiles::readFile(asText(arg));
            return text ? std::move(text).value() : text.failure().description.toLocal8Bit();
        }
        case 'U':
            return m_ctx.host.fetchUrlText(arg);
        case 'L': {
            const auto parsed = parseGroupArgument(arg, onLines);
            QStringList labels;
            for (const auto& g : parsed.groups) labels << asText(g.label);
            const int picked = m_ctx.host.pick(asText(parsed.leading), labels);
            QByteArray r = picked >= 0 && picked < parsed.groups.size()
                               ? parsed.groups[picked].value
                               : QByteArray();
            m_stack.append(r);
            return r;
        }
        case 'Y': {
            const auto parsed = parseGroupArgument(arg, onLines);
            const bool yes = m_ctx.host.askYesNo(asText(parsed.leading));
            const int i = yes ? 0 : 1;
            QByteArray r = i < parsed.groups.size() ? parsed.groups[i].value : QByteArray();
            m_stack.append(r);
            return r;
        }
        case 'S': {
            const QString answer = m_ctx.host.ask(asText(arg), QStringLiteral("Overlay Question"));
            QByteArray r = answer.toLocal8Bit();
            m_stack.append(r);
            return r;
        }
        case 'T':
            m_stack.append(m_selected);
            return m_selected;
        case 'P':
            return m_ctx.host.activeDocumentText();
        case 'I': {
            QByteArray t = timeText("HH:mm");
            m_stack.append(t);
            return t + ' ';
        }
        case 'H': {
            QByteArray t = timeText("ddMMyyHHss");
            m_stack.append(t);
            return t;
        }
        case 'D': {
            QByteArray t = dateText();
            m_stack.append(t);
            return t;
        }
        case 'Z': {
            const qint64 i = stackPosition(arg);
            return i >= 0 && i < m_stack.size() ? m_stack.at(i) : QByteArray();
        }
    }
    return {};
}

QByteArray Interpreter::includeOverlay(const QByteArray& id) {
    if (!overlayfiles::overlayExists(m_ctx.dir, id)) {
        m_ctx.host.message(
            QStringLiteral("Overlay with ID number ") + asText(id) +
                QStringLiteral(" does not exist. Please check $N$ directive in overlay."),
            QString(), OverlayHost::Notice::Plain);
        return QByteArrayLiteral("--ERROR IN N DIRECTIVE--");
    }
    const auto lines = overlayfiles::readFileLines(overlayfiles::overlayPath(m_ctx.dir, id));
    if (!lines) {
        const Failure& error = lines.failure();
        m_ctx.host.message(
            QStringLiteral("Overlay with ID number ") + asText(id) +
                QStringLiteral(" could not be read. Please check $N$ directive in overlay.") +
                kCrLfs + kCrLfs + error.description + QStringLiteral(" (Error Code #") +
                QString::number(error.number) + QStringLiteral(")"),
            QString(), OverlayHost::Notice::Plain);
        return QByteArrayLiteral("--ERROR IN N DIRECTIVE--");
    }
    QByteArray joined;
    for (const auto& l : *lines) joined += l;
    return joined;
}

QByteArray Interpreter::processAction(const Found& found, int element) {
    const bool onLines = directives::groupsMayStandOnLines(found.code);
    // The directive is first replaced by the empty text (with its markup in embedded mode);
    // the working text of that moment is what gets saved or mailed.
    if (m_embedded) {
        m_inAnchors.push_back({m_in->remaining(), element, false});
        m_inAnchors.push_back({m_in->remaining(), element, true});
    }
    QByteArray result;
    switch (found.code) {
        case 'B': {
            if (!overlayfiles::writeFile(asText(found.argument), snapshot(), true))
                result = "Error Saving To: " + found.argument;
            break;
        }
        case 'W': {
            const auto parsed = parseGroupArgument(found.argument, onLines);
            const auto value = [&parsed](int i) { return groupValue(parsed, i); };
            if (!overlayfiles::writeFile(m_ctx.dir.transferFile(), snapshot(), true)) {
                result = "Error In Local Pre-Remote Save: " + parsed.trailing;
                break;
            }
            // The directive's result is empty whatever the upload did: the overlay language
            // gives its status no place.
            (void)m_ctx.host.storeRemoteText(value(0), value(1), value(2), value(3), value(4));
            break;
        }
        case 'Q': {
            const QByteArray body = snapshot();
            for (const auto& g : parseGroupArgument(found.argument, onLines).groups) {
                showProgress(QStringLiteral("Mailing File To: ") + asText(g.label));
                // Not reported: a mail that failed leaves the expansion as it is.
                (void)m_ctx.host.sendMail(g.label, g.value, body);
            }
            break;
        }
    }
    if (!result.isEmpty()) {
        if (m_embedded) m_inAnchors.pop_back();
        m_in->pushFront(result);
        if (m_embedded) m_inAnchors.push_back({m_in->remaining(), element, true});
    }
    return result;
}

// The saved text still holds the directives not reached yet: a first $B$ writes out a second $B$
// behind it, and any $W$ or $Q$, unexpanded.
QByteArray Interpreter::snapshot() const {
    QByteArray bytes = m_out + m_in->view().toByteArray();
    if (!m_embedded) return bytes;
    std::vector<Anchor> anchors = m_outAnchors;
    const qsizetype rest = m_in->remaining();
    // Walked from the back to get text order. With 30 bytes in m_out and 12 left to read, a tail
    // of 9 becomes position 33.
    for (auto it = m_inAnchors.rbegin(); it != m_inAnchors.rend(); ++it)
        anchors.push_back({m_out.size() + (rest - it->tail), it->id, it->open});
    return serialize(bytes, anchors);
}

QByteArray Interpreter::serialize(const QByteArray& bytes,
                                  const std::vector<Anchor>& anchors) const {
    std::vector<qsizetype> match(anchors.size(), -1);
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < qsizetype(anchors.size()); ++i) {
        if (anchors[i].open) {
            open.push_back(i);
        } else if (!open.empty() && anchors[open.back()].id == anchors[i].id) {
            match[open.back()] = i;
            open.pop_back();
        }
    }
    QByteArray out;
    out.reserve(bytes.size() + qsizetype(anchors.size()) * 24);
    serializeRange(bytes, anchors, match, 0, qsizetype(anchors.size()), 0, bytes.size(), true, out);
    return out;
}

// Writes the bytes from "from" up to "to" with the anchors from aBegin up to aEnd, both ends
// exclusive. quote is true for the outermost text and for a directive's type; text inside a result
// is copied as it is, because the markup in front of it is given its length.
void Interpreter::serializeRange(const QByteArray& bytes, const std::vector<Anchor>& anchors,
                                 const std::vector<qsizetype>& match, qsizetype aBegin,
                                 qsizetype aEnd, qsizetype from, qsizetype to, bool quote,
                                 QByteArray& out) const {
    auto plain = [&](qsizetype a, qsizetype b) {
        if (b <= a) return;
        const QByteArrayView v = QByteArrayView(bytes).sliced(a, b - a);
        if (quote)
            embedded::appendQuotedPlain(out, v);
        else
            out.append(v);
    };
    qsizetype i = from;
    qsizetype a = aBegin;
    while (a < aEnd) {
        const Anchor& anchor = anchors[a];
        const qsizetype at = qBound(i, anchor.pos, to);
        plain(i, at);
        i = at;
        if (!anchor.open || match[a] < 0 || match[a] >= aEnd) {
            ++a;  // never written unbalanced; skipped rather than trusted
            continue;
        }
        const qsizetype m = match[a];
        const qsizetype end = qBound(i, anchors[m].pos, to);
        // Nested results are inside this one: its length counts them as written.
        QByteArray region;
        serializeRange(bytes, anchors, match, a + 1, m, i, end, false, region);
        const Element& e = m_elements[anchor.id];
        QByteArray type;
        {
            // The directive's text can contain whole elements of its own, paired here as in
            // serialize(). They were made before this one and have smaller ids, so the recursion
            // ends.
            std::vector<qsizetype> tmatch(e.anchors.size(), -1);
            std::vector<qsizetype> open;
            for (qsizetype k = 0; k < qsizetype(e.anchors.size()); ++k) {
                if (e.anchors[k].open) {
                    open.push_back(k);
                } else if (!open.empty() && e.anchors[open.back()].id == e.anchors[k].id) {
                    tmatch[open.back()] = k;
                    open.pop_back();
                }
            }
            serializeRange(e.type, e.anchors, tmatch, 0, qsizetype(e.anchors.size()), 0,
                           e.type.size(), true, type);
        }
        // The length is taken from the finished region: an inner result of 3 bytes with 20 bytes
        // of markup adds 23 to the outer one.
        out.append(embedded::markup(region.size(), embedded::escapeType(type)));
        out.append(region);
        i = end;
        a = m + 1;
    }
    plain(i, to);
}

// Reports only; the caller moves the text on. The position is that in the working text of the
// current pass, which can differ from the overlay as written.
void Interpreter::unterminated(char code, qsizetype position, const QString& description,
                               bool skipsAll) {
    const QString c = QStringLiteral("$%1$").arg(QLatin1Char(code));
    const QString consequence =
        skipsAll ? QStringLiteral("All ") + c + QStringLiteral(" directives are being skipped.")
                 : QStringLiteral("This ") + c + QStringLiteral(" directive is left as it stands.");
    m_ctx.host.message(QStringLiteral("There was a problem with the ") + c +
                           QStringLiteral(" directive at position ") + QString::number(position) +
                           QStringLiteral(".") + kCrLfs + kCrLfs + consequence + kCrLfs + kCrLfs +
                           description,
                       QString(), OverlayHost::Notice::Plain);
}

// Sets the flag and reports. The caller still has to move the rest of the input to the output and
// leave its loop, or that text would be lost.
void Interpreter::cutShort(char code, qsizetype position, const QString& bound) {
    m_stopped = true;
    m_ctx.host.message(
        QStringLiteral("The overlay was cut short at the $%1$ directive at position %2: ")
                .arg(QLatin1Char(code))
                .arg(position) +
            bound + QStringLiteral(".") + kCrLfs + kCrLfs +
            QStringLiteral("The remaining directives are left in the text."),
        QString(), OverlayHost::Notice::Exclamation);
}

QDateTime Interpreter::clock() {
    // Reading the local time costs microseconds (time zone lookups); thousands of $I$, $H$ and
    // $D$ in a row share one reading, renewed after anything that waits and at least every 200 ms.
    if (!m_now.isValid() || coarseMs() - m_nowAt >= 200) {
        m_now = chance::now();
        m_nowAt = coarseMs();
    }
    return m_now;
}

// The caches are keyed by the clock reading and not by the format, so "HH:mm" and the stamp need
// one each. A further format would need its own, or it could get the text of one of these.
QByteArray Interpreter::timeText(const char* format) {
    const QDateTime now = clock();
    const bool stamp = format[0] == 'd';
    TimeCache& cache = stamp ? m_stampCache : m_timeCache;
    if (cache.at != now) {
        cache.at = now;
        cache.text = now.toString(QLatin1String(format)).toLatin1();
    }
    return cache.text;
}

QByteArray Interpreter::dateText() {
    const QDate today = clock().date();
    if (today != m_dateOf) {
        m_dateOf = today;
        m_date = QLocale::system().toString(today, QLocale::ShortFormat).toLocal8Bit();
    }
    return m_date;
}

void Interpreter::showProgress(const QString& text) {
    // The editor shows it as its title: only changes are passed on.
    if (text == m_progress) return;
    m_progress = text;
    m_ctx.host.progress(text);
}

}  // namespace

OverlayResult RunOverlay(OverlayContext& context, const QByteArray& overlayText,
                         const QByteArray& selectedText, bool embedded) {
    return RunOverlay(context, QByteArray(overlayText), selectedText, embedded);
}

OverlayResult RunOverlay(OverlayContext& context, QByteArray&& overlayText,
                         const QByteArray& selectedText, bool embedded) {
    Interpreter interpreter(context, selectedText, embedded);
    return interpreter.run(std::move(overlayText));
}

QByteArray SubstituteDirective(const QByteArray& text, qsizetype start, qsizetype endOffset,
                               const QByteArray& result, bool embedded) {
    // A start of 3 becomes index 2; clamping keeps a start of 0, or one behind the end, inside the
    // text.
    const qsizetype p = qBound<qsizetype>(0, start - 1, text.size());
    const qsizetype e = qBound<qsizetype>(p, start + endOffset + 1, text.size());
    QByteArray out = text.left(p);
    if (embedded) {
        const QByteArray directive = text.mid(p + 1, qMax<qsizetype>(0, e - p - 1));
        out += embedded::markup(result.size(), embedded::escapeType(directive));
    }
    out += result;
    out += text.mid(e);
    return out;
}
