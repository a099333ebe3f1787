#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The global variables of a run: parallel lists of names and values, names compared without
// regard to (ASCII) case. The session holds the one of the run; $E$ and $G$ use it.
class GlobalVariables {
  public:
    // Empties the table and loads the name=value lines of file when it exists; ";" lines and
    // lines without "=" are skipped, names are upper-cased, duplicates are kept (the first wins).
    void LoadGlobalVariables(const QString& file);
    // The first value whose name matches, with every CR LF pair removed; "" when there is none.
    QByteArray GetGlobalVariable(const QByteArray& name) const;
    // Replaces name and value of the first match in place, or appends the pair.
    void SetGlobalVariable(const QByteArray& name, const QByteArray& value);

    const QList<QByteArray>& namelist() const { return m_names; }
    const QList<QByteArray>& valuelist() const { return m_values; }
    void clear();

    static QByteArray asciiUpper(QByteArray s);

  private:
    QList<QByteArray> m_names;
    QList<QByteArray> m_values;
    // Upper-cased name -> index of its first entry, so that lookups stay fast with many names.
    QHash<QByteArray, qsizetype> m_index;
};
