/*
 * Wraps the selection in two encoded texts with a single replacement.
 */
#include "tag_insert.h"

#include <edit_box.h>

void InsertTags(EditBox* box, bool lowerCase, const QString& open, const QString& close) {
    if (!box) return;
    const QByteArray openBytes = (lowerCase ? open.toLower() : open).toLocal8Bit();
    const QByteArray closeBytes = (lowerCase ? close.toLower() : close).toLocal8Bit();
    const QByteArray text = openBytes + box->selectedBytes() + closeBytes;
    box->setFocus();
    box->replaceSelectionBytes(text);
    // The step back counts encoded bytes: four for a closing bold tag.
    box->setCaretPos(box->caretPos() - closeBytes.size());
}
