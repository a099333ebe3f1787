/*
 * Puts the program's message boxes and file choosers in one place, all passed to the current
 * prompts object with the modal window as owner. The choosers first turn the bar-separated filter
 * into the form Qt takes. The save chooser also asks about replacing a file and loops until it has
 * a usable name or a cancel.
 */
#include "messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

QWidget* MessageOwner() {
    // The pages and dialogs are modal, so the one shown now heads the modal stack, whichever
    // window the window system counts as active.
    return QApplication::activeModalWidget();
}

void ShowWarning(const QString& text, const QString& caption) {
    prompts::current().message(MessageOwner(), text, caption, prompts::Icon::Exclamation,
                               prompts::Buttons::Ok);
}

prompts::Answer AskQuestion(const QString& text, const QString& caption) {
    return prompts::current().message(MessageOwner(), text, caption, prompts::Icon::Question,
                                      prompts::Buttons::YesNoCancel);
}

bool AskYesNo(const QString& text, const QString& caption) {
    // Any answer other than Yes counts as No.
    return prompts::current().message(MessageOwner(), text, caption, prompts::Icon::Question,
                                      prompts::Buttons::YesNo) == prompts::Answer::Yes;
}

// As an example, "Text (*.txt)|*.txt|All|*.*||" becomes "Text (*.txt);;All (*.*)": the first
// display text already ends in its pattern, the second gets it appended, and the empty pair stops
// the loop.
QString ChooserFilter(const QString& filter) {
    // Pairs of display text and pattern separated by bars, the list ended by an empty pair.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Testing i + 1 leaves out a trailing display text that has no pattern.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& display = parts[i];
        // Qt separates patterns by spaces, so "*.gif;*.jpg" turns into "*.gif *.jpg".
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (display.isEmpty() && pattern.isEmpty()) break;
        // The display text usually names the pattern already; the dialogs match it without
        // regard to case.
        if (display.endsWith(QLatin1Char(')')) &&
            display.section(QLatin1Char('('), -1)
                    .chopped(1)
                    .compare(pattern, Qt::CaseInsensitive) == 0)
            out << display;
        else
            out << display + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString ChooseOpenFile(const QString& filter) {
    return prompts::current().openFileName(MessageOwner(),
                                           QCoreApplication::translate("Messages", "Open"),
                                           QString(), ChooserFilter(filter));
}

QString ChooseSaveFile(const QString& filter, const QString& initialName) {
    QString start = initialName;
    for (;;) {
        QString chosen = prompts::current().saveFileName(
            MessageOwner(), QCoreApplication::translate("Messages", "Save As"), start,
            ChooserFilter(filter));
        // A cancel and a name not yet in use both return at once; only an existing file leads to
        // the question.
        if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return chosen;
        const QString question = QCoreApplication::translate(
                                     "Messages", "%1 already exists.\nDo you want to replace it?")
                                     .arg(chosen);
        if (prompts::current().message(MessageOwner(), question,
                                       QCoreApplication::translate("Messages", "Confirm Save As"),
                                       prompts::Icon::Exclamation,
                                       prompts::Buttons::YesNo) == prompts::Answer::Yes)
            return chosen;
        // After a refusal the chooser opens again at the name just refused, not at the initial
        // one.
        start = chosen;
    }
}
