// The text tools of the Edit and Document menus: find, replace, conversions, time and date.
#include <clock.h>

#include "find_replace.h"
#include "frmFind.h"
#include "frmFolvarin.h"
#include "frmReplace.h"
#include "time_date.h"

// May be null: the dialog exists only once showFind has run.
frmFind* frmFolvarin::findDialog() const { return m_findDialog; }

frmReplace* frmFolvarin::replaceDialog() const { return m_replaceDialog; }

void frmFolvarin::showFind() {
    // Built on first use and reused from then on. Both dialogs get the same m_find object, which
    // findAgain also reads.
    if (!m_findDialog) m_findDialog = new frmFind(*m_find, this);
    m_findDialog->reopen();
}

void frmFolvarin::findAgain() {
    // With nothing to search for yet, the dialog opens instead of a search running.
    if (m_find->state().findText.isEmpty())
        showFind();
    else
        m_find->FindNext();
}

void frmFolvarin::showReplace() {
    if (!m_replaceDialog) m_replaceDialog = new frmReplace(*m_find, this);
    m_replaceDialog->reopen();
}

void frmFolvarin::convertLineEnds(LineEndConversion which) {
    switch (which) {
        case LineEndConversion::FromMac:
            m_find->ReplaceAllBytes("\r", "\r\n");
            break;
        case LineEndConversion::ToMac:
            // Only the CR LF pair is replaced here and in ToUnix, so a lone CR or LF stays as it
            // is.
            m_find->ReplaceAllBytes("\r\n", "\r");
            break;
        case LineEndConversion::FromUnix:
            m_find->ReplaceAllBytes("\n", "\r\n");
            break;
        case LineEndConversion::ToUnix:
            m_find->ReplaceAllBytes("\r\n", "\n");
            break;
    }
}

void frmFolvarin::insertTimeDate() {
    const QString date = formatLongDate(chance::now().date());
    const QString time = formatClockTime(chance::now().time());
    // With English names this inserts, for example, "Monday, March 04, 2024 at 3:05:09 PM"; the
    // closing text is empty.
    InsertTags(*this, date + QStringLiteral(" at ") + time, QString());
}
