#pragma once

#include <QByteArray>
#include <QDialog>

class ChildForm;
class Documents;
class QCheckBox;
class QLineEdit;

// The "Replace" dialog.
class ReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ReplaceDialog(const QString& lastSearch, QWidget* parent = nullptr);
    QLineEdit* theold;
    QLineEdit* thenew;
    QCheckBox* inall;

  private:
    void ok();
};

// Find, Replace, Affix To All and Append To All over the open documents.
class TextTools {
  public:
    explicit TextTools(Documents& docs) : m_docs(docs) {}

    void Find();
    // Find again for the last search text, without the question (Find when there is none).
    void FindNext();
    void Replace();
    void AffixToAll();
    void AppendToAll();

    // How the clipboard text is quoted in the Affix and Append questions.
    static QString shownClipboard(const QString& text);

  private:
    void addToAll(bool before);
    void findAfterCaret(ChildForm* form, const QByteArray& needle);

    Documents& m_docs;
    QByteArray m_last;  // the last search text of the run
};
