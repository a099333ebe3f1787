#pragma once

#include <text_files.h>

#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <optional>

// How many documents the File menu's recent ring keeps.
inline constexpr int RecentSlots = 4;

class QSettings;

// The program's title on message boxes that name none of their own.
extern const QString kProgramTitle;

// Everything the program keeps between runs, held as the texts the store holds. Read once at
// start, written whole at exit.
struct FolvarSettings {
    // "Window Options"
    QString TextColor;
    QString TheFontSize = QStringLiteral("10");
    QString TheFontBold = QStringLiteral("False");
    QString TheFontName = QStringLiteral("Arial");
    QString TemplateWindowState = QStringLiteral("0");
    QString LowerCheck = QStringLiteral("False");
    QString ColourHTML = QStringLiteral("True");
    QString PreviewTyping = QStringLiteral("False");
    QString LineNumbers = QStringLiteral("False");
    QString WordWrap = QStringLiteral("False");
    QString Background;
    QString MainFormHeight, MainFormWidth, MainFormLeft, MainFormTop;
    QString MainWindowState;
    // "Browser Options"
    QString Web;
    // "Use DDE Value"
    QString UseDDE;
    // "Menu Array Values"
    std::array<QString, RecentSlots> MenuArray;
    QString nextRecentSlot;  // kept as "TheNum"

    void load();
    // Fails, with the reason, when the store could not be written.
    Result<void> save() const;

    // The per-user store of application "The Dunmere Folvarin"; tests redirect it with
    // QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir).
    static std::unique_ptr<QSettings> openStore();
    // Its file, which is read and written as bytes.
    static QString storePath();
};

// Conversions of the stored texts; nullopt where the text does not convert.
std::optional<bool> settingToBool(const QString& s);
std::optional<double> settingToNumber(const QString& s);
std::optional<int> settingToInt(const QString& s);
// Colours are stored as 0x00BBGGRR in decimal.
std::optional<QColor> settingToColor(const QString& s);
QString colorToSetting(const QColor& c);
QString boolToSetting(bool b);
