#pragma once

#include <QByteArray>
#include <QList>

// The argument of $L$, $Y$, $E$, $R$, $W$ and $Q$: a leading text and (label:value) groups.
struct OverlayGroup {
    QByteArray label;
    QByteArray value;
    // Where value starts in the argument; -1 for a group without ":".
    qsizetype valueAt = -1;
};

struct GroupArgument {
    QByteArray leading;
    QList<OverlayGroup> groups;
    // What follows the last ")" (the $W$ error text uses it).
    QByteArray trailing;
};

// groupsOnLines: drop CRs that start the rest after a group and "(" that start a label, so
// that groups may stand on lines of their own ($L$, $E$, $R$, $W$, $Q$; not $Y$: see
// directives::groupsMayStandOnLines).
GroupArgument parseGroupArgument(const QByteArray& argument, bool groupsOnLines);
