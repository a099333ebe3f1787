#include "group_argument.h"

GroupArgument parseGroupArgument(const QByteArray& argument, bool groupsOnLines) {
    GroupArgument out;
    const qsizetype open = argument.indexOf('(');
    if (open < 0) {
        out.leading = argument;
        return out;
    }
    out.leading = argument.left(open);
    qsizetype pos = open;  // the rest is argument.mid(pos)
    for (;;) {
        const qsizetype close = argument.indexOf(')', pos);
        if (close < 0) break;
        // The group loses its first and its last character (normally "(" and ")").
        QByteArray group = close - pos >= 2 ? argument.mid(pos + 1, close - pos - 1) : QByteArray();
        const qsizetype groupAt = pos + 1;
        pos = close + 1;
        if (groupsOnLines)
            while (pos < argument.size() && argument[pos] == '\r') ++pos;
        OverlayGroup g;
        const qsizetype colon = group.indexOf(':');
        if (colon < 0) {
            g.label = group;
        } else {
            g.label = group.left(colon);
            g.value = group.mid(colon + 1);
            g.valueAt = groupAt + colon + 1;
        }
        if (groupsOnLines) {
            qsizetype k = 0;
            while (k < g.label.size() && g.label[k] == '(') ++k;
            if (k) g.label.remove(0, k);
        }
        out.groups.append(g);
    }
    out.trailing = argument.mid(pos);
    return out;
}
