/*
 * Declares the dialog that opens or deletes stored revisions; row i of its combo box belongs to
 * element i of the path list.
 */
#pragma once

#include <QDialog>
#include <QStringList>

#include "working_dir.h"

class Documents;
class QComboBox;

// The "Revision Manager" dialog.
class RevisionManagerDialog : public QDialog {
    Q_OBJECT
  public:
    RevisionManagerDialog(const WorkingDir& dir, Documents& docs, QWidget* parent = nullptr);

    QComboBox* list() const { return m_list; }
    const QStringList& paths() const { return m_paths; }

    void openThisVersion();
    void deleteAllRevisions();

  private:
    // Held by reference, so both must outlive the dialog.
    const WorkingDir& m_dir;
    Documents& m_docs;
    QComboBox* m_list;
    QStringList m_paths;  // the revision file behind each entry
};
