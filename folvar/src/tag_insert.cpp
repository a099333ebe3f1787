/*
 * Turns tag text into local 8-bit bytes and puts them around or ahead of the selected bytes,
 * giving the edit box the focus and replacing its selection in a single call.
 */
#include "tag_insert.h"

#include <edit_box.h>

namespace {
QByteArray tagBytes(bool lowerCase, const QString& tag) {
    return (lowerCase ? tag.toLower() : tag).toLocal8Bit();
}
}  // namespace

void InsertTags(EditBox* box, bool lowerCase, const QString& open, const QString& close) {
    if (!box) return;
    const QByteArray openBytes = tagBytes(lowerCase, open);
    const QByteArray closeBytes = tagBytes(lowerCase, close);
    const QByteArray text = openBytes + box->selectedBytes() + closeBytes;
    box->setFocus();
    box->replaceSelectionBytes(text);
    // Steps back over the closing bytes: a close of four bytes moves the caret four to the left.
    box->setCaretPos(box->caretPos() - closeBytes.size());
}

void InsertTagsWithText(EditBox* box, bool lowerCase, const QString& open, const QString& text,
                        const QString& close) {
    if (!box) return;
    box->setFocus();
    box->replaceSelectionBytes(tagBytes(lowerCase, open) + text.toLocal8Bit() +
                               tagBytes(lowerCase, close) + box->selectedBytes());
}
