#pragma once

#include <QString>
#include <QStringList>

// The open-document table: the number and the location of each open document, in the order
// they were opened, and the last number given out.
class DocumentTable {
  public:
    const QStringList& windowlist() const { return m_windowlist; }
    const QStringList& filenamelist() const { return m_filenamelist; }
    int totalcounter() const { return m_totalcounter; }

    // Gives out the next document number and enters it with its location; the number.
    QString add(const QString& location);
    // Index of the document with this number, or -1.
    int indexOf(const QString& id) const;
    // The location of the document with this number ("" when there is no such entry).
    QString location(const QString& id) const;
    void setLocation(const QString& id, const QString& location);
    // Whether a document is open at location (locations compare without regard to case).
    bool isOpen(const QString& location) const;
    void remove(const QString& id);

  private:
    QStringList m_windowlist;
    QStringList m_filenamelist;
    int m_totalcounter = 1;
};
