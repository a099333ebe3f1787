#pragma once

#include <gtest/gtest.h>
#include <page.h>
#include <testing/scripted_prompts.h>

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <ostream>

// Readable values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

// A control of a shown page or dialog by its number; fails the test when it is missing.
template <class T>
T* Ctl(QDialog& dlg, int id) {
    T* w = dlg.findChild<T*>(ControlName(id));
    if (!w) ADD_FAILURE() << "no control " << id << " on " << dlg.objectName().toStdString();
    return w;
}

// Clicks a button of the dialog with the mouse; returns the dialog's result code so far.
int Press(QDialog& dlg, int id);
// Types text into the focused widget of the dialog, or into the control given.
void Type(QWidget* w, const QString& text);
// Replaces the text of a line edit as a user would (select all, type).
void Retype(QDialog& dlg, int id, const QString& text);
// Sets a check box to the state by clicking it when it differs.
void Check(QDialog& dlg, int id, bool on);

// Script steps for a page: press a button, or run checks first and then press.
std::function<int(QDialog&)> Pressing(int id, std::function<void(QDialog&)> before = {});

// The file's bytes split at CR LF; fails the test if a line end is not CR LF or the last line
// has none.
QList<QByteArray> CrLfLines(const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Makes a directory the current one for a scope.
class InDirectory {
  public:
    explicit InDirectory(const QString& dir);
    ~InDirectory();

  private:
    QString m_old;
};
