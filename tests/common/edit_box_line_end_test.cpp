/*
 * Checks which line end Enter adds to an EditBox. The cases expect LF when the text has an LF but
 * no CR LF pair, and CR LF otherwise, also for an empty text or a lone CR.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "edit_box.h"

namespace {
// Loads text, types Enter at its end and returns what Enter added.
QByteArray enterAfter(const QByteArray& text) {
    EditBox box;
    box.show();
    box.setBytes(text);
    box.setFocus();
    box.setCaretPos(box.byteLength());
    QTest::keyClick(&box, Qt::Key_Return);
    const QByteArray now = box.bytes();
    // The marker equals no expected value, so a change to the loaded text fails the case.
    if (!now.startsWith(text)) return "<text changed>";
    return now.mid(text.size());
}
}  // namespace

TEST(EditBoxLineEnds, EnterFollowsTheText) {
    // Both texts exceed kLoaderThreshold; in the mixed one the CR LF comes last, after an LF.
    const QByteArray bigLf = QByteArray(EditBox::kLoaderThreshold, 'a') + "\nb\n";
    const QByteArray bigMixed = QByteArray(EditBox::kLoaderThreshold, 'a') + "\nb\r\n";
    const struct {
        const char* name;
        QByteArray text;
        QByteArray enter;
    } cases[] = {
        {"empty", "", "\r\n"},
        {"no line end", "abc", "\r\n"},
        {"CR LF", "a\r\nb\r\n", "\r\n"},
        {"LF only", "a\nb\nc", "\n"},
        {"LF then CR LF", "a\nb\r\nc", "\r\n"},
        {"CR LF then LF", "a\r\nb\nc", "\r\n"},
        {"CR alone", "a\rb", "\r\n"},
        {"LF with stray CR", "a\rb\nc\n", "\n"},
        {"large LF", bigLf, "\n"},
        {"large mixed", bigMixed, "\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(enterAfter(c.text), c.enter) << c.name;
}

TEST(EditBoxLineEnds, NextTextDecidesAgain) {
    EditBox box;
    box.show();
    box.setFocus();
    box.setBytes("a\nb\n");
    // The new text has no line end, so CR LF is expected again despite the earlier LF text.
    box.setBytes("x");
    box.setCaretPos(1);
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(box.bytes(), QByteArray("x\r\n"));
}
