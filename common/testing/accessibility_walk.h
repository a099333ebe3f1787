#pragma once

#include <QStringList>
#include <string>

class QWidget;

// What assistive technology finds wrong with one window, each finding as a readable line
// ("EditableText txtName"). The window is walked through QAccessible, the interface the
// desktop's accessibility bridge reads.
namespace a11ywalk {

// Shown controls a user can operate or read from that have no accessible name.
QStringList namelessControls(QWidget* window);

// Access keys that more than one control of the window uses ("R: &Rows:, &Reset").
QStringList clashingAccessKeys(QWidget* window);

// Labels that name a field but give no access key to it.
QStringList labelsWithoutAccessKey(QWidget* window);

// Where the Tab chain of the window's shown controls leaves the order its layout places them
// in ("after txtA comes txtC, the layout has txtB").
QStringList tabOrderAgainstLayout(QWidget* window);

// The findings as one line for a test's failure message; empty when there are none.
inline std::string joined(const QStringList& findings) {
    return findings.join(QStringLiteral("; ")).toStdString();
}

}  // namespace a11ywalk
