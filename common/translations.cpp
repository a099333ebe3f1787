/*
 * Finds and installs the .qm translators for a program and keeps them in one list, so that
 * remove() can take out exactly those and no others. install() starts with remove(), so a second
 * call replaces the earlier set instead of stacking on it. The program's own translation is looked
 * up along searchPath(), and the first directory that yields one ends the search.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <vector>

namespace translations {
namespace {

std::vector<QTranslator*>& installed() {
    static std::vector<QTranslator*> list;
    return list;
}

bool load(const QLocale& locale, const QString& name, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(locale, name, QStringLiteral("_"), dir) &&
            QCoreApplication::installTranslator(t)) {
            installed().push_back(t);
            return true;
        }
        // This one found no file or was refused; left alone it would stay a child of the
        // application until exit.
        delete t;
    }
    return false;
}

}  // namespace

QStringList searchPath() {
    QStringList dirs{QCoreApplication::applicationDirPath() +
                     QStringLiteral("/../share/webpage-suite/translations")};
#ifdef SUITE_TRANSLATIONS_INSTALL_DIR
    dirs << QStringLiteral(SUITE_TRANSLATIONS_INSTALL_DIR);
#endif
    // "/opt/s/bin/../share" becomes "/opt/s/share", so removeDuplicates() can match it with the
    // configured directory.
    for (QString& d : dirs) d = QDir::cleanPath(d);
    dirs.removeDuplicates();
    return dirs;
}

void install(const QString& program) { install(program, QLocale()); }

void install(const QString& program, const QLocale& locale) {
    remove();
    // The toolkit's texts (the standard buttons, the file dialog) only with the program's own:
    // a program still in English is better not mixed with a translated dialog frame.
    if (!load(locale, program, searchPath())) return;
    load(locale, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

void remove() {
    for (QTranslator* t : installed()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed().clear();
}

}  // namespace translations
