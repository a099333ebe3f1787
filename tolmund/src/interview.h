#pragma once

#include "file.h"
#include "picture_copy.h"

#include <QString>

class CSplashPage;
class CWelcomePage;
class CTitlePage;
class CPicturePage;
class CParagraphPage;
class CLinksPage;
class CCompletePage;
class CEmailPage;
class CBulletsPage;

// The interview: owns the nine pages, shows them in sequence and writes the homepage through
// its file part.
class CInterview : public CFile {
public:
    CInterview();
    ~CInterview() override;

    // The whole interview, up to the summary or a cancel.
    void Run();
    // Makes the picture reachable from the page by its bare name; may drop it.
    void PreparePicture();
    // Writes the homepage; false after the user has been told of a failure.
    bool WritePage();

    CSplashPage* m_pSplash;
    CWelcomePage* m_pWelcome;
    CTitlePage* m_pTitle;
    CPicturePage* m_pPicture;
    CParagraphPage* m_pParagraph;
    CLinksPage* m_pLinks;
    CCompletePage* m_pComplete;
    CEmailPage* m_pEmail;
    CBulletsPage* m_pBullets;

    // How picture and page paths are split and compared.
    PathStyle m_pathStyle = PathStyle::Native();

private:
    void WriteLine(const QString& text, bool bEndOfLine = true);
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
};
