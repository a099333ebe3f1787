#pragma once

#include <QByteArray>
#include <QList>

#include "global_variables.h"
#include "overlay_host.h"
#include "working_dir.h"

// Bounds that stop an expansion that would never end (an overlay including itself, a variable
// whose value holds $G$, ...). No real overlay comes near them.
struct OverlayLimits {
    // Results of one kind that bring back directives of that kind, nested.
    int maxDepth = 64;
    // Directives processed in one expansion.
    qint64 maxDirectives = 1000000;
    // Size of the working text.
    qint64 maxTextBytes = qint64(256) << 20;
};

// Everything an expansion reaches outside the text itself.
struct OverlayContext {
    OverlayHost& host;
    GlobalVariables& variables;
    WorkingDir dir;
    OverlayLimits limits = {};
};

struct OverlayResult {
    QByteArray text;
    // The values collected by $L$, $Y$, $S$, $T$, $I$, $H$ and $D$, in processing order.
    QList<QByteArray> stack;
    // A bound of OverlayLimits was reached; the remaining directives are left in the text.
    bool cutShort = false;
};

// Expands every directive of overlayText. selectedText is what $T$ inserts. embedded wraps
// each result in the markup of the embedded form; without it a text carrying the embedded
// mark is returned unchanged. Questions and messages go through context.host.
OverlayResult RunOverlay(OverlayContext& context, const QByteArray& overlayText,
                         const QByteArray& selectedText, bool embedded);
// The same on a text given up by the caller, which is then worked on in place.
OverlayResult RunOverlay(OverlayContext& context, QByteArray&& overlayText,
                         const QByteArray& selectedText, bool embedded);

// Replaces the directive whose "$" is at start (1-based) and whose last character is at
// start + endOffset by result; embedded puts the markup announcing result in front of it.
QByteArray SubstituteDirective(const QByteArray& text, qsizetype start, qsizetype endOffset,
                               const QByteArray& result, bool embedded);
