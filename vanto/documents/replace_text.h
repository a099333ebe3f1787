#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string_view>

// Every occurrence of search in text, left to right and without overlapping, replaced by
// replacement; letters compare exactly. An empty search changes nothing.
QByteArray ReplaceText(const QByteArray& text, const QByteArray& search,
                       const QByteArray& replacement);

// The same replacement as ReplaceText, handed to out piece by piece in order (the text is not
// copied); stops when out returns false. Returns the number of occurrences replaced, or -1
// when out refused a piece.
template <typename Out>
qint64 ReplaceTextInto(QByteArrayView text, QByteArrayView search, QByteArrayView replacement,
                       Out&& out) {
    if (search.isEmpty()) return 0;
    // The library's find runs memchr on the first byte: faster than memmem on short patterns.
    const std::string_view all(text.data(), size_t(text.size()));
    const std::string_view pattern(search.data(), size_t(search.size()));
    qint64 n = 0;
    size_t from = 0;
    for (size_t at = all.find(pattern); at != std::string_view::npos;
         at = all.find(pattern, from)) {
        if (!out(QByteArrayView(all.data() + from, qsizetype(at - from))) || !out(replacement))
            return -1;
        from = at + pattern.size();
        ++n;
    }
    if (!out(QByteArrayView(all.data() + from, qsizetype(all.size() - from)))) return -1;
    return n;
}

// How many times search occurs in text, counted as ReplaceText replaces.
qint64 CountOccurrences(QByteArrayView text, QByteArrayView search);
