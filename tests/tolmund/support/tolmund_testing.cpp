/*
 * Drives Qt dialogs with simulated mouse and key input, and moves raw bytes to and from disk for
 * the tests. Controls are found by number through Ctl, which records a test failure and returns
 * null for a missing one, so its callers test the pointer before use. InDirectory changes the
 * current directory of the whole process until its scope ends.
 */
#include "tolmund_testing.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

int Press(QDialog& dlg, int id) {
    auto* b = Ctl<QAbstractButton>(dlg, id);
    if (!b) return -1;
    EXPECT_TRUE(b->isEnabled()) << "button " << id << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    return dlg.result();
}

void Type(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClicks(w, text);
}

void Retype(QDialog& dlg, int id, const QString& text) {
    auto* e = Ctl<QLineEdit>(dlg, id);
    if (!e) return;
    e->selectAll();
    // Typing an empty text would send no key and leave the selected text in place.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

// The click lands near the left edge, on the box itself, because the middle of a wide check box
// can lie outside the area that reacts.
void Check(QDialog& dlg, int id, bool on) {
    auto* c = Ctl<QCheckBox>(dlg, id);
    if (c && c->isChecked() != on)
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
}

std::function<int(QDialog&)> Pressing(int id, std::function<void(QDialog&)> before) {
    return [id, before](QDialog& dlg) {
        if (before) before(dlg);
        return Press(dlg, id);
    };
}

// An empty line is kept: "a\r\n\r\n" gives "a" and "". Empty input gives an empty list and no
// failure.
QList<QByteArray> CrLfLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0) {
            ADD_FAILURE() << "last line without CR LF";
            lines << bytes.mid(start);
            break;
        }
        lines << bytes.mid(start, end - start);
        start = end + 2;
    }
    return lines;
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

InDirectory::InDirectory(const QString& dir) : m_old(QDir::currentPath()) {
    EXPECT_TRUE(QDir::setCurrent(dir));
}

InDirectory::~InDirectory() { QDir::setCurrent(m_old); }
