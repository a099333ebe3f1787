#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// "dddd, mmmm dd, yyyy": weekday and month names in the system's language.
QString formatLongDate(const QDate& date);
// "h:mm:ss AM/PM": hour 1 to 12 without a leading zero, the marker in capitals.
QString formatClockTime(const QTime& time);
