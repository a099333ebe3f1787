/*
 * Turns the interview's answers into the bytes of one HTML page. Page runs the section writers in
 * the order their output appears, and each adds to m_page or, when its answer is absent or
 * switched off, leaves its section out. Text is encoded piece by piece, while an imported
 * paragraph may go in as its own bytes, so the charset can be settled only once the whole page
 * exists. Two byte offsets noted on the way, m_headStart and m_paragraphEnd, let DeclareCharset
 * place its tag and judge the encoding.
 */
#include "page_writer.h"

#include <text_files.h>

#include <algorithm>

#include "edit_text.h"
#include "resource.h"
#include "string_table.h"
#include "text_import.h"

// With no import, the text is encoded as WriteLine does it. With one, comparing the box with the
// text first shown tells whether the user changed anything.
QByteArray ParagraphAnswers::ParagraphBytes() const {
    if (m_importedBytes.isEmpty()) return EncodeText(m_strParagraph);
    // An untouched box gives the text back as it was shown; an edited one in the box's form.
    if (m_strParagraph == m_strImported) return m_importedBytes;
    return EncodeKeeping(m_strParagraph, m_importedBytes);
}

// Both m_page and m_paragraphEnd are reset first, so a second call does not build on the
// moved-from buffer or an old offset. DeclareCharset must come last because it looks at the bytes
// of all sections.
QByteArray CPageWriter::Page() {
    m_page.clear();
    m_paragraphEnd = -1;
    WriteHead();
    WritePicture();
    WriteParagraph();
    WriteBullets();
    WriteLinks();
    WriteEmail();
    WriteFooter();
    DeclareCharset();
    return std::move(m_page);
}

void CPageWriter::DeclareCharset() {
    // A browser reads a page that names no charset as windows-1252; an ASCII page reads the
    // same either way and stays as it always was.
    const bool ascii =
        std::all_of(m_page.cbegin(), m_page.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) return;
    // An import that reached its limit may stop inside a letter: that alone does not make a
    // UTF-8 page one of single-byte letters.
    QByteArray checked = m_page;
    // A value of -1 means that no import reached its limit, and the page is checked as it is.
    if (m_paragraphEnd >= 0) {
        // Only the copy loses the cut letter; the page keeps its bytes. With m_paragraphEnd at
        // 5000 and a cut of 2, the bytes at 4998 and 4999 are removed from the copy.
        const int cut = CutLetterAtEnd(m_page.left(m_paragraphEnd));
        checked.remove(m_paragraphEnd - cut, cut);
    }
    const QByteArray charset = IsUtf8(checked) ? "utf-8" : "windows-1252";
    // The tag becomes the first line inside HEAD, ahead of the title, so that a browser knows the
    // charset before it reads the user's text. The insertion moves everything behind it, so
    // m_paragraphEnd no longer fits the page afterwards.
    m_page.insert(m_headStart, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" +
                                   charset + "\">" + textfiles::crlf);
}

void CPageWriter::WriteLine(const QString& text, bool bEndOfLine) {
    WriteBytes(EncodeText(text), bEndOfLine);
}

// Takes bytes that are already encoded and adds them unchanged, which is what keeps an imported
// paragraph in its own encoding.
void CPageWriter::WriteBytes(const QByteArray& bytes, bool bEndOfLine) {
    m_page += bytes;
    if (bEndOfLine) m_page += textfiles::crlf;
}

// The blank line in front sets the hint apart for someone editing the page's source.
void CPageWriter::WriteSuggestion(const QString& text) {
    WriteLine(QString());
    WriteLine(QStringLiteral("<! ** ") + text + QStringLiteral(" ** >"));
}

void CPageWriter::WriteHead() {
    const TitleAnswers& page = m_answers.title;
    // The fallback serves both the TITLE tag and the H1 heading, so neither is ever empty.
    const QString title =
        page.m_strTitle.isEmpty() ? QStringLiteral("A Tolmund-created Homepage") : page.m_strTitle;
    const QString rule = LoadString(IDS_BANNER_1);
    WriteLine(QStringLiteral("<HTML>"));
    WriteLine(rule);
    WriteLine(LoadString(IDS_BANNER_2));
    WriteLine(rule);
    WriteLine(LoadString(IDS_BANNER_3));
    WriteLine(LoadString(IDS_BANNER_4));
    WriteLine(LoadString(IDS_BANNER_5));
    WriteLine(rule);
    WriteLine(QStringLiteral("<HEAD>"));
    // Taken right after the line end of the HEAD line, as a count of bytes. It stays valid because
    // the later writers only append.
    m_headStart = m_page.size();
    WriteLine(QStringLiteral("<TITLE>"), false);
    WriteLine(title, false);
    WriteLine(QStringLiteral("</TITLE>"));
    WriteLine(QStringLiteral("</HEAD>"));
    WriteLine(QStringLiteral("<BODY>"));
    // Opened and closed under the same flag; the two tests must stay alike or the tag is left
    // unbalanced.
    if (page.m_bCenterHeadings) WriteLine(QStringLiteral("<CENTER>"));
    WriteLine(QString());
    WriteLine(QStringLiteral("<H1>") + title + QStringLiteral("</H1>"));
    WriteLine(QString());
    // Without a subheading the hint about H3 goes too, as it would refer to nothing.
    if (!page.m_strSubheading.isEmpty()) {
        WriteSuggestion(
            QStringLiteral("Suggestion: If you want less emphasis here you can use H3 instead"));
        WriteLine(QStringLiteral("<H2>") + page.m_strSubheading + QStringLiteral("</H2>"));
    }
    WriteLine(QString());
    if (page.m_bHorizontalLine) WriteLine(QStringLiteral("<HR>"));
    if (page.m_bCenterHeadings) WriteLine(QStringLiteral("</CENTER>"));
}

void CPageWriter::WritePicture() {
    const PictureAnswers& page = m_answers.picture;
    // The interview's PreparePicture runs before this and clears the flag when the user declines
    // the copy or it fails. Otherwise it has cut m_strImage down to the bare file name, so the
    // link works only while page and image share a directory.
    if (!page.m_bIncludePicture) return;
    WriteLine(QString());
    if (page.m_bCenterPicture) WriteLine(QStringLiteral("<CENTER>"));
    WriteSuggestion(
        QStringLiteral("Note: if you move this file you'll have to move the image file as well."));
    WriteLine(QStringLiteral("<IMG SRC=\"") + page.m_strImage +
              QStringLiteral("\" alt=\"[IMAGE]\">"));
    if (page.m_bCenterPicture) WriteLine(QStringLiteral("</CENTER>"));
}

void CPageWriter::WriteParagraph() {
    const ParagraphAnswers& page = m_answers.paragraph;
    if (!page.m_bIncludeParagraph) return;
    WriteLine(QString());
    WriteSuggestion(QStringLiteral(
        "Suggestion: If you ever need preformatted text use the PRE and /PRE tags."));
    WriteLine(QStringLiteral("<P>"));
    WriteBytes(page.ParagraphBytes(), false);
    // Noted before the line end is added, so that a letter cut off by the limit lies directly in
    // front of the offset. The size tested is that of the import, even if the text was edited
    // since.
    if (page.m_importedBytes.size() >= kTextImportLimit) m_paragraphEnd = m_page.size();
    // Empty bytes with the default argument: this ends the paragraph's last line.
    WriteBytes({});
}

void CPageWriter::WriteBullets() {
    const BulletAnswers& page = m_answers.bullets;
    // With no items the list title is left out as well.
    if (page.m_items.isEmpty()) return;
    if (!page.m_strListTitle.isEmpty()) {
        WriteLine(QStringLiteral("<H3>") + page.m_strListTitle + QStringLiteral("</H3>"));
        WriteLine(QString());
    }
    WriteSuggestion(
        QStringLiteral("Suggestion: You can add additional bullet items by copying the examples."));
    WriteLine(QStringLiteral("<UL>"));
    for (const QString& item : page.m_items) WriteLine(QStringLiteral("<LI>") + item);
    WriteLine(QStringLiteral("</UL>"));
}

void CPageWriter::WriteLinks() {
    const LinkAnswers& page = m_answers.links;
    // A link needs both its title and its URL; a half-filled pair is skipped without a trace in
    // the page.
    const auto link = [this](const QString& title, const QString& url) {
        if (title.isEmpty() || url.isEmpty()) return;
        WriteLine(QStringLiteral("<A HREF=\"") + url + QStringLiteral("\">") + title +
                  QStringLiteral("</A><BR>"));
    };
    if (!page.m_strLinkTitle1.isEmpty() || !page.m_strLinkTitle2.isEmpty()) {
        WriteLine(QString());
        WriteLine(QStringLiteral("<H3>Favorite Links</H3>"));
    }
    if (!page.m_strLinkTitle1.isEmpty() && !page.m_strLinkURL1.isEmpty())
        WriteSuggestion(QStringLiteral(
            "Suggestion: Add additional links simply by copying the examples below."));
    link(page.m_strLinkTitle1, page.m_strLinkURL1);
    link(page.m_strLinkTitle2, page.m_strLinkURL2);
    link(page.m_strLinkTitle3, page.m_strLinkURL3);
    link(page.m_strLinkTitle4, page.m_strLinkURL4);
    if (page.m_bIncludeFavorites) {
        WriteLine(QString());
        WriteSuggestion(
            QStringLiteral("Suggestion: You can delete this if you no longer want them."));
        WriteFavoriteLinks();
    }
}

void CPageWriter::WriteFavoriteLinks() {
    WriteLine(QString());
    WriteLine(QStringLiteral("<H3>Tolmund's Favorite Links</H3>"));
    for (int entry : {IDS_FAVORITE_1, IDS_FAVORITE_2, IDS_FAVORITE_3, IDS_FAVORITE_4,
                      IDS_FAVORITE_5, IDS_FAVORITE_6, IDS_FAVORITE_7, IDS_FAVORITE_8})
        WriteFavoriteLink(entry);
}

// Splits the entry at its first bar: "Title|target" has it at 5, giving left(5) as the title and
// mid(6) as the target. Later bars stay in the target. Without a bar the whole text is the title
// and the HREF is empty.
void CPageWriter::WriteFavoriteLink(int entry) {
    const QString text = LoadString(entry);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString title = bar < 0 ? text : text.left(bar);
    const QString url = bar < 0 ? QString() : text.mid(bar + 1);
    WriteLine(QStringLiteral("<A HREF=\"") + url + QStringLiteral("\">") + title +
              QStringLiteral("</A><BR>"));
}

void CPageWriter::WriteEmail() {
    const EmailAnswers& page = m_answers.email;
    // The line, the hint and the lead text are all dropped when there is no address to show.
    if (!page.m_bIncludeEmail || page.m_strEmail.isEmpty()) return;
    WriteLine(QString());
    WriteLine(QStringLiteral("<HR>"));
    WriteSuggestion(QStringLiteral(
        "Most browsers recognize the mailto: tag. If not, users still see your address."));
    // No line end here, so the address follows the lead text on the same line.
    WriteLine(LoadString(IDS_EMAIL_LEAD), false);
    // The address is written twice, as the mailto target and as the visible text, so it can be
    // read even where the link does not work.
    WriteLine(QStringLiteral("<a href=\"mailto:") + page.m_strEmail + QStringLiteral("\">") +
              page.m_strEmail + QStringLiteral("</a>"));
}

// Written for every page, as it also closes the BODY and HTML tags that WriteHead opened.
void CPageWriter::WriteFooter() {
    WriteLine(QString());
    WriteLine(QStringLiteral("<HR>"));
    WriteLine(QStringLiteral("This page was created using "));
    // This string goes through the same splitting as the favourites, so it needs the same title,
    // bar and target form.
    WriteFavoriteLink(IDS_HOME_LINK);
    WriteLine(QStringLiteral("<I>") + LoadString(IDS_CREDIT) + QStringLiteral("</I>"));
    WriteLine(QStringLiteral("</BODY>"));
    WriteLine(QStringLiteral("</HTML>"));
}
