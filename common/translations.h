#pragma once

#include <QString>

class QLocale;

namespace translations {

// Installs the program's translation for the locale and the toolkit's own, where they exist.
// With neither, every text stays the English it is written in. Call once the application
// object exists and before the first window is made.
void install(const QString& program);
void install(const QString& program, const QLocale& locale);

// Takes out what install() put in, so a test can go back to the English texts.
void remove();

// Where the program's .qm files are looked for: beside the executable's prefix first (the
// build tree and any installed prefix have bin/ and share/ side by side), then the prefix
// the build was configured for.
QStringList searchPath();

}  // namespace translations
