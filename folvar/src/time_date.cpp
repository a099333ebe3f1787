/*
 * Builds the date and time texts from fixed patterns; only the weekday and month names and the
 * AM/PM marker come from the system locale.
 */
#include "time_date.h"

#include <QLocale>

QString formatLongDate(const QDate& date) {
    const QLocale locale = QLocale::system();
    return QStringLiteral("%1, %2 %3, %4")
        .arg(locale.dayName(date.dayOfWeek(), QLocale::LongFormat),
             locale.monthName(date.month(), QLocale::LongFormat))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatClockTime(const QTime& time) {
    const QLocale locale = QLocale::system();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString marker = (time.hour() < 12 ? locale.amText() : locale.pmText()).toUpper();
    // Locales without marker texts fall back to the English ones.
    if (marker.isEmpty()) marker = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(marker);
}
