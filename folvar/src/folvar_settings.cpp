/*
 * Loads and saves the program's settings as texts and converts those texts to and from numbers,
 * switches and colours. One table ties each plain setting's section and key to its field, and both
 * load and save walk it, so the two cannot drift apart; the recent files are handled beside it as
 * numbered keys. QSettings is used here to find the store's path, while SettingsFile does the
 * reading and writing.
 */
#include "folvar_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cmath>

#include "settings_file.h"

const QString kProgramTitle = QStringLiteral("The Dunmere Folvarin");

namespace {
const QString kApplication = kProgramTitle;
const QString kWindow = QStringLiteral("Window Options");
const QString kBrowser = QStringLiteral("Browser Options");
const QString kDde = QStringLiteral("Use DDE Value");
const QString kMenu = QStringLiteral("Menu Array Values");

// The field is a pointer to member, so one row serves any FolvarSettings object. A new text
// setting needs a field and a row here.
struct Key {
    const QString* section;
    const char* name;
    QString FolvarSettings::*field;
};

const Key kKeys[] = {
    {&kWindow, "TextColor", &FolvarSettings::TextColor},
    {&kWindow, "TheFontSize", &FolvarSettings::TheFontSize},
    {&kWindow, "TheFontBold", &FolvarSettings::TheFontBold},
    {&kWindow, "TheFontName", &FolvarSettings::TheFontName},
    {&kWindow, "TemplateWindowState", &FolvarSettings::TemplateWindowState},
    {&kWindow, "LowerCheck", &FolvarSettings::LowerCheck},
    {&kWindow, "ColourHTML", &FolvarSettings::ColourHTML},
    {&kWindow, "PreviewTyping", &FolvarSettings::PreviewTyping},
    {&kWindow, "LineNumbers", &FolvarSettings::LineNumbers},
    {&kWindow, "WordWrap", &FolvarSettings::WordWrap},
    {&kWindow, "Background", &FolvarSettings::Background},
    {&kWindow, "MainFormHeight", &FolvarSettings::MainFormHeight},
    {&kWindow, "MainFormWidth", &FolvarSettings::MainFormWidth},
    {&kWindow, "MainFormLeft", &FolvarSettings::MainFormLeft},
    {&kWindow, "MainFormTop", &FolvarSettings::MainFormTop},
    {&kWindow, "MainWindowState", &FolvarSettings::MainWindowState},
    {&kBrowser, "Web", &FolvarSettings::Web},
    {&kDde, "UseDDE", &FolvarSettings::UseDDE},
    {&kMenu, "TheNum", &FolvarSettings::nextRecentSlot},
};

}  // namespace

std::unique_ptr<QSettings> FolvarSettings::openStore() {
    // Ini format everywhere, so the store is one readable file per user.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kApplication,
                                       kApplication);
}

QString FolvarSettings::storePath() { return openStore()->fileName(); }

void FolvarSettings::load() {
    SettingsFile file;
    // One that cannot be read leaves every default; the save at exit tells of a store it
    // cannot reach.
    ignoreFailure(file.load(storePath()));
    // A key absent from the store leaves the field at its default.
    for (const Key& k : kKeys)
        if (auto v = file.value(*k.section, QLatin1String(k.name))) this->*k.field = *v;
    for (int i = 0; i < RecentSlots; ++i)
        if (auto v = file.value(kMenu, QStringLiteral("MenuArray%1").arg(i))) MenuArray[i] = *v;
}

Result<void> FolvarSettings::save() const {
    // Read afresh, so that what others wrote meanwhile and every byte not changed here stays.
    const QString path = storePath();
    SettingsFile file;
    // A store that cannot be loaded ends the save here, before anything is written over it.
    if (auto loaded = file.load(path); !loaded) return loaded;
    for (const Key& k : kKeys) file.setValue(*k.section, QLatin1String(k.name), this->*k.field);
    for (int i = 0; i < RecentSlots; ++i)
        file.setValue(kMenu, QStringLiteral("MenuArray%1").arg(i), MenuArray[i]);
    // The store's folder may not exist yet on a first run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return file.save(path);
}

// Accepts True and False in any letter case, and numbers, where nonzero is true: "-1" gives true,
// "0" false, "abc" nullopt.
std::optional<bool> settingToBool(const QString& s) {
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (auto n = settingToNumber(t)) return *n != 0;
    return std::nullopt;
}

std::optional<double> settingToNumber(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> settingToInt(const QString& s) {
    auto v = settingToNumber(s);
    // Checked before the conversion, as a value outside int's range would not survive it. Halves
    // round away from zero: "2.5" gives 3, "-2.5" gives -3.
    if (!v || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
    return static_cast<int>(std::lround(*v));
}

std::optional<QColor> settingToColor(const QString& s) {
    auto v = settingToNumber(s);
    // Fractions are refused rather than rounded. Red is the lowest byte: 255 is pure red, 16711680
    // pure blue.
    if (!v || *v < 0 || *v > 0xFFFFFF || *v != std::floor(*v)) return std::nullopt;
    const auto n = static_cast<unsigned>(*v);
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is dropped.
QString colorToSetting(const QColor& c) {
    const unsigned n = unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
    return QString::number(n);
}

QString boolToSetting(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
