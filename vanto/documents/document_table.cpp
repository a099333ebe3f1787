/*
 * Two parallel lists hold the numbers and locations, so an entry has the same index in both and
 * add and remove change them together. Lookups by number go through indexOf, and an unknown number
 * changes nothing.
 */
#include "document_table.h"

QString DocumentTable::add(const QString& location) {
    // Counting up first gives the first document number 2, as the counter starts at 1; remove
    // leaves the counter alone, so numbers are not reused.
    ++m_totalcounter;
    const QString id = QString::number(m_totalcounter);
    m_windowlist << id;
    m_filenamelist << location;
    return id;
}

int DocumentTable::indexOf(const QString& id) const {
    bool ok = false;
    // Numbers compare by value, so "07" finds "7".
    const qlonglong want = id.toLongLong(&ok);
    if (!ok) return -1;
    for (int i = 0; i < m_windowlist.size(); ++i)
        if (m_windowlist[i].toLongLong() == want) return i;
    return -1;
}

QString DocumentTable::location(const QString& id) const {
    const int i = indexOf(id);
    return i >= 0 ? m_filenamelist[i] : QString();
}

void DocumentTable::setLocation(const QString& id, const QString& location) {
    const int i = indexOf(id);
    if (i >= 0) m_filenamelist[i] = location;
}

bool DocumentTable::isOpen(const QString& location) const {
    for (const QString& loc : m_filenamelist)
        if (!loc.isEmpty() && loc.compare(location, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void DocumentTable::remove(const QString& id) {
    const int i = indexOf(id);
    if (i < 0) return;
    m_windowlist.removeAt(i);
    m_filenamelist.removeAt(i);
}
