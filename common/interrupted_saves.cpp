/*
 * Goes through the interrupted writes that textfiles lists and settles them one at a time. A
 * Yes/No prompt names the file and its backup; Yes tries to restore, another answer discards the
 * record, and a restore that fails is reported before the loop moves on to the next write.
 */
#include "interrupted_saves.h"

#include <QCoreApplication>
#include <QDir>

#include "prompts.h"
#include "text_files.h"

void offerInterruptedSaves(QWidget* parent) {
    for (const textfiles::InterruptedWrite& w : textfiles::interruptedWrites()) {
        const QString target = QDir::toNativeSeparators(w.target);
        const QString backup = QDir::toNativeSeparators(w.backup);
        // Both paths go in with one arg call, so a "%2" inside the first path is not taken for the
        // place of the second.
        const auto answer = prompts::current().message(
            parent,
            QCoreApplication::translate(
                "InterruptedSaves",
                "Saving %1 was interrupted. Its previous text is kept in %2.\r\n\r\n"
                "Restore the previous text? No deletes the kept copy.")
                .arg(target, backup),
            prompts::defaultTitle(), prompts::Icon::Question, prompts::Buttons::YesNo);
        if (answer != prompts::Answer::Yes) {
            textfiles::discardInterrupted(w);
            continue;
        }
        const Result<void> restored = textfiles::restoreInterrupted(w);
        if (!restored) {
            const Failure& error = restored.failure();
            prompts::current().message(
                parent,
                QCoreApplication::translate("InterruptedSaves",
                                            "%1 could not be restored; its previous text is still "
                                            "in %2.\r\n\r\n%3 %4")
                    .arg(target, backup, error.description)
                    .arg(error.number),
                prompts::defaultTitle(), prompts::Icon::Exclamation, prompts::Buttons::Ok);
        }
    }
}
