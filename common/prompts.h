#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// Every message, question, input box and standard dialog goes through this seam, so tests can
// answer them from a script and check the exact texts shown.
namespace prompts {

enum class Icon { None, Information, Exclamation, Critical, Question };
// YesNoToAll: Yes, Yes to All, No, No to All, for one of several files.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoToAll };
enum class Answer { Ok, Cancel, Yes, No, YesToAll, NoToAll };

class Prompts {
  public:
    virtual ~Prompts() = default;
    // A message box; returns the button pressed.
    virtual Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                           Buttons buttons) = 0;
    // A one-line input box; Cancel gives the empty text.
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title,
                          const QString& defaultAnswer) = 0;
    // The file dialogs return the empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter) = 0;
    // The same with the filter entry chosen when the dialog opens; by default that choice is
    // dropped and the plain form above is asked.
    virtual QString openFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                          const QString& filter, const QString& selectedFilter) {
        (void)selectedFilter;
        return openFileName(parent, title, dir, filter);
    }
    virtual QString saveFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                          const QString& filter, const QString& selectedFilter) {
        (void)selectedFilter;
        return saveFileName(parent, title, dir, filter);
    }
    // The open dialog with further folders offered among its places; by default they are
    // dropped and the plain form is asked.
    virtual QString openFileNameWithPlaces(QWidget* parent, const QString& title,
                                           const QString& dir, const QString& filter,
                                           const QStringList& places) {
        (void)places;
        return openFileName(parent, title, dir, filter);
    }
    // The same taking several files; by default the one-file form.
    virtual QStringList openFileNamesWithPlaces(QWidget* parent, const QString& title,
                                                const QString& dir, const QString& filter,
                                                const QStringList& places) {
        const QString one = openFileNameWithPlaces(parent, title, dir, filter, places);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    // An existing folder; the empty text when cancelled, and by default.
    virtual QString folderName(QWidget* parent, const QString& title, const QString& dir,
                               const QStringList& places) {
        (void)parent, (void)title, (void)dir, (void)places;
        return {};
    }
    // An input box whose text is masked (a password); by default the plain input box.
    virtual QString secretInput(QWidget* parent, const QString& prompt, const QString& title) {
        return input(parent, prompt, title, QString());
    }
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    // Runs one of the program's own modal dialogs; returns QDialog::exec's result.
    virtual int exec(QDialog& dialog) = 0;
};

// The prompts in force; the Qt implementation unless a test installed its own.
Prompts& current();
// Installs p (not owned); nullptr goes back to the Qt implementation.
void install(Prompts* p);
// The title of a box whose caller gives none: the program's name (the application name until
// set). Kept apart from the display name, which the window system would add to every caption.
void setDefaultTitle(const QString& title);
QString defaultTitle();

// Short forms used all over the programs.
void show(const QString& text, const QString& title = {}, Icon icon = Icon::None);
bool askYesNo(const QString& text, const QString& title = {});
QString ask(const QString& prompt, const QString& title = {}, const QString& defaultAnswer = {});
QString askSecret(const QString& prompt, const QString& title = {});
int exec(QDialog& dialog);

// The "File Changed" question before a save writes over a file someone else changed: Overwrite,
// Save As or Cancel, asked as one of the program's own dialogs (exec). Cancel, the safe answer,
// is also the one for Enter and Escape.
enum class ChangedFileChoice { Overwrite, SaveAs, Cancel };
ChangedFileChoice askChangedFile(QWidget* parent, const QString& question);

// The text as the real dialogs show it: a CR alone breaks the line as CR LF does (the toolkit's
// labels would show it as a blank).
QString shownText(const QString& text);

// The real dialogs.
class QtPrompts : public Prompts {
  public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                   Buttons buttons) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultAnswer) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override;
    QString openFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                  const QString& filter, const QString& selectedFilter) override;
    QString saveFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                  const QString& filter, const QString& selectedFilter) override;
    QString openFileNameWithPlaces(QWidget* parent, const QString& title, const QString& dir,
                                   const QString& filter, const QStringList& places) override;
    QStringList openFileNamesWithPlaces(QWidget* parent, const QString& title, const QString& dir,
                                        const QString& filter, const QStringList& places) override;
    QString folderName(QWidget* parent, const QString& title, const QString& dir,
                       const QStringList& places) override;
    QString secretInput(QWidget* parent, const QString& prompt, const QString& title) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    int exec(QDialog& dialog) override;
};

}  // namespace prompts
