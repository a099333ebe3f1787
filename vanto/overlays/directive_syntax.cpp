#include "directive_syntax.h"

#include <cstring>

#include "byte_pairs.h"
#include "gap_input.h"

namespace directives {

namespace {
bool among(const char* codes, char code) { return code != 0 && std::strchr(codes, code); }
}  // namespace

bool isCode(char code) { return among(kOrder, code); }
bool isBare(char code) { return among("TPIHD", code); }
bool acts(char code) { return among("BWQ", code); }
bool mayWait(char code) { return among("MNRKULYSBWQ", code); }
bool groupsMayStandOnLines(char code) { return code != 'Y'; }

Reading read(QByteArrayView text, qsizetype at) {
    Reading r;
    if (at < 0 || text.size() - at < 3) return r;
    const QByteArrayView rest = text.sliced(at);
    const char code = rest[1];
    if (rest[0] != '$' || rest[2] != '$' || !isCode(code)) return r;
    r.directive.code = code;
    if (isBare(code)) {
        r.status = Reading::Status::Whole;
        r.directive.length = 3;
        return r;
    }
    const qsizetype close = GapInput::findLedIn(rest, '*', "]", Directive::argumentAt);
    if (close < 0) {
        r.status = Reading::Status::Unclosed;
        return r;
    }
    r.status = Reading::Status::Whole;
    r.directive.length = close + 2;
    r.directive.argument = rest.sliced(Directive::argumentAt, close - Directive::argumentAt);
    return r;
}

qsizetype find(QByteArrayView text, char code, qsizetype from) {
    if (from >= text.size()) return -1;
    const qsizetype at = bytepairs::find(text.data() + from, text.size() - from,
                                         {'$', 2, '$', code}, [](qsizetype) { return true; });
    return at < 0 ? -1 : at + from;
}

}  // namespace directives
