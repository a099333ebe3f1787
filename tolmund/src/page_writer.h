#pragma once

#include <QByteArray>
#include <QString>

#include "answers.h"

// The answers a homepage is made of.
struct HomepageAnswers {
    const TitleAnswers& title;
    const PictureAnswers& picture;
    const ParagraphAnswers& paragraph;
    const BulletAnswers& bullets;
    const LinkAnswers& links;
    const EmailAnswers& email;
};

// Turns the answers into the homepage, section by section, every line ended by CR LF.
class CPageWriter {
  public:
    explicit CPageWriter(const HomepageAnswers& answers) : m_answers(answers) {}

    // The whole page.
    QByteArray Page();

  private:
    void WriteLine(const QString& text, bool bEndOfLine = true);
    void WriteBytes(const QByteArray& bytes, bool bEndOfLine = true);
    void WriteSuggestion(const QString& text);
    void WriteHead();
    void WritePicture();
    void WriteParagraph();
    void WriteBullets();
    void WriteLinks();
    void WriteFavoriteLinks();
    void WriteFavoriteLink(int entry);
    void WriteEmail();
    void WriteFooter();
    void DeclareCharset();

    const HomepageAnswers& m_answers;
    QByteArray m_page;
    qsizetype m_headStart = 0;      // just after the <HEAD> line
    qsizetype m_paragraphEnd = -1;  // after a paragraph from an import cut at its limit
};
