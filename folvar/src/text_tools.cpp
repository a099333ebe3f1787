// The text tools of the Edit and Document menus: find, replace, conversions, time and date.
#include "find_replace.h"
#include "frmFolvarin.h"
#include "tag_commands.h"
#include "time_date.h"

#include <clock.h>

void frmFolvarin::showFind() { m_find->showFind(); }

void frmFolvarin::findAgain() { m_find->findAgain(); }

void frmFolvarin::showReplace() { m_find->showReplace(); }

void frmFolvarin::convertLineEnds(LineEndConversion which) {
    switch (which) {
        case LineEndConversion::FromMac: m_find->ReplaceAllBytes("\r", "\r\n"); break;
        case LineEndConversion::ToMac: m_find->ReplaceAllBytes("\r\n", "\r"); break;
        case LineEndConversion::FromUnix: m_find->ReplaceAllBytes("\n", "\r\n"); break;
        case LineEndConversion::ToUnix: m_find->ReplaceAllBytes("\r\n", "\n"); break;
    }
}

void frmFolvarin::insertTimeDate() {
    const QString date = formatLongDate(chance::now().date());
    const QString time = formatClockTime(chance::now().time());
    InsertTags(*this, date + QStringLiteral(" at ") + time, QString());
}
