/*
 * Replaces or counts occurrences in byte strings. Both functions resume the search behind the
 * match just found, so the count agrees with the number of replacements.
 */
#include "replace_text.h"

#include <cstring>
#include <vector>

QByteArray ReplaceText(const QByteArray& text, const QByteArray& search,
                       const QByteArray& replacement) {
    const qsizetype n = search.size();
    if (n == 0 || text.size() < n) return text;
    const char* base = text.constData();
    const char* end = base + text.size();
    const char* s = search.constData();

    // First pass finds the matches so the result is allocated once.
    std::vector<qsizetype> hits;
    for (const char* p = base; p <= end - n;) {
        const void* f = memmem(p, static_cast<size_t>(end - p), s, static_cast<size_t>(n));
        if (!f) break;
        const char* m = static_cast<const char*>(f);
        hits.push_back(m - base);
        // Skipping the whole match prevents overlaps: "aa" in "aaa" is found once, at 0.
        p = m + n;
    }
    if (hits.empty()) return text;

    QByteArray out;
    // Each hit changes the length by the same amount, which is negative for a shorter replacement.
    // Replacing "X" by "yz" in "aXbX" gives 4 + 2 * (2 - 1) = 6 bytes.
    out.resize(text.size() + static_cast<qsizetype>(hits.size()) * (replacement.size() - n));
    char* o = out.data();
    qsizetype from = 0;
    for (qsizetype h : hits) {
        std::memcpy(o, base + from, static_cast<size_t>(h - from));
        o += h - from;
        std::memcpy(o, replacement.constData(), static_cast<size_t>(replacement.size()));
        o += replacement.size();
        from = h + n;
    }
    // The text behind the last match still has to be copied.
    std::memcpy(o, base + from, static_cast<size_t>(text.size() - from));
    return out;
}

qint64 CountOccurrences(QByteArrayView text, QByteArrayView search) {
    // An empty pattern would match at 0 without moving on, and the loop would not end.
    if (search.isEmpty()) return 0;
    const std::string_view all(text.data(), size_t(text.size()));
    const std::string_view pattern(search.data(), size_t(search.size()));
    qint64 n = 0;
    for (size_t at = all.find(pattern); at != std::string_view::npos;
         at = all.find(pattern, at + pattern.size()))
        ++n;
    return n;
}
