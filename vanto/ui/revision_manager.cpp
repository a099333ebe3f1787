/*
 * Reads the index in the revision directory into a combo box, then opens the chosen revision as an
 * untitled document or deletes the files in that directory. The constructor fills the box and
 * m_paths in step, so one row number serves both. The index is read, and the files are listed for
 * deletion, after a call to WaitForRevisions, and that order must be kept.
 */
#include "revision_manager.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "child_form.h"
#include "documents.h"
#include "keyboard_access.h"
#include "notices.h"
#include "prompts.h"
#include "raw_text.h"
#include "revisions.h"
#include "text_files.h"
#include "window_util.h"

RevisionManagerDialog::RevisionManagerDialog(const WorkingDir& dir, Documents& docs,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_dir(dir),
      m_docs(docs) {
    setObjectName(QStringLiteral("backup"));
    setWindowTitle(tr("Revision Manager"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("list"));
    layout->addWidget(labelFor(tr("&Current Backups:"), m_list));
    m_list->setMinimumWidth(420);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(tr("Open This Version"), this);
    open->setObjectName(QStringLiteral("open"));
    open->setDefault(true);
    auto* del = new QPushButton(tr("Delete All Revisions"), this);
    del->setObjectName(QStringLiteral("deleteAll"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(open);
    buttons->addWidget(del);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(open, &QPushButton::clicked, this, &RevisionManagerDialog::openThisVersion);
    connect(del, &QPushButton::clicked, this, &RevisionManagerDialog::deleteAllRevisions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    WaitForRevisions();
    if (auto lines = textfiles::readLines(dir.path(QStringLiteral("revision\\revision.zvn")))) {
        for (qsizetype i = 0; i + 1 < lines->size(); i += 2) {
            m_list->addItem(rawtext::display(rawtext::decode(lines->at(i))));
            m_paths << rawtext::decode(lines->at(i + 1));
        }
    }
    // Adding the first item makes it current, so the choice is cleared to make the user pick one.
    m_list->setCurrentIndex(-1);
    keepCentred(this);
}

void RevisionManagerDialog::openThisVersion() {
    const int i = m_list->currentIndex();
    if (i < 0 || i >= m_paths.size()) {
        prompts::show(tr("You do not have a version selected."));
        return;
    }
    if (ChildForm* form = OpenLocalDocument(m_docs, m_paths[i])) {
        form->setCaption(tr("Untitled - Restored ") + m_list->itemText(i));
        // The empty location keeps a later save from going to the revision file, and marking the
        // document changed shows that the restored text is not saved yet.
        m_docs.setLocation(form, QString());
        form->document().markChanged();
    }
    accept();
}

void RevisionManagerDialog::deleteAllRevisions() {
    if (!prompts::askYesNo(tr("Are you sure you want to clear the entire list of revisions?"))) {
        reject();
        return;
    }
    WaitForRevisions();
    QDir dir(m_dir.path(QStringLiteral("revision")));
    QString failure;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        // A file that is already gone does not count as a failure. The loop goes on after an
        // error, and the last one is reported.
        if (!f.remove() && f.exists()) failure = f.errorString();
    }
    if (!failure.isEmpty())
        prompts::show(tr("There was an error clearing the revision history.") +
                      QStringLiteral("\r\n\r\n") + failure);
    accept();
}
