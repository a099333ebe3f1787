#pragma once

#include <QByteArray>
#include <QDialog>
#include <QStringList>

#include "working_dir.h"

class Documents;
class QComboBox;

// Writes one revision of text under title: a dated copy in revision\ and its index entry.
// Failures are not reported; the save that asked for it already happened.
// The file is written in the background, in the order of the calls; WaitForRevisions returns
// once every revision asked for is on disk.
void WriteRevision(const WorkingDir& dir, const QByteArray& text, const QString& title);
// The same for a text just saved to savedFile (followed by its CR LF): copied from the file.
void WriteRevisionFromFile(const WorkingDir& dir, const QString& savedFile, const QString& title);
void WaitForRevisions();

// The "Revision Manager" dialog.
class backup : public QDialog {
    Q_OBJECT
public:
    backup(const WorkingDir& dir, Documents& docs, QWidget* parent = nullptr);

    QComboBox* list() const { return m_list; }
    const QStringList& paths() const { return m_paths; }

    void openThisVersion();
    void deleteAllRevisions();

private:
    const WorkingDir& m_dir;
    Documents& m_docs;
    QComboBox* m_list;
    QStringList m_paths;  // the revision file behind each entry
};
