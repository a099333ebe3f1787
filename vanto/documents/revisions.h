#pragma once

#include <QByteArray>
#include <QStringList>
#include <memory>

#include "working_dir.h"

// Writes one revision of text under title: a dated copy in revision\ and its index entry.
// Failures are not reported; the save that asked for it already happened.
// The file is written in the background, in the order of the calls; WaitForRevisions returns
// once every revision asked for is on disk.
void WriteRevision(const WorkingDir& dir, const QByteArray& text, const QString& title);
void WaitForRevisions();

// A revision of a save written from the save's own bytes while the page is written. Nothing
// of it is on disk under its name, nor in the index, unless keep() is called once the page is
// saved. text must stay unchanged until keep() or the destructor returns.
class RevisionDraft {
  public:
    RevisionDraft(const WorkingDir& dir, QByteArrayView text, const QString& title);
    ~RevisionDraft();  // drops what was written unless kept
    RevisionDraft(const RevisionDraft&) = delete;
    RevisionDraft& operator=(const RevisionDraft&) = delete;
    // Waits for the writing, then puts the revision in place after those asked for earlier.
    void keep();

  private:
    struct State;
    std::unique_ptr<State> m;
};
