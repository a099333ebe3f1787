#pragma once

#include <QString>
#include <memory>

#include "picture_copy.h"

class CSplashPage;
class CWelcomePage;
class CTitlePage;
class CPicturePage;
class CParagraphPage;
class CLinksPage;
class CCompletePage;
class CEmailPage;
class CBulletsPage;

// The interview: owns the nine pages, shows them in sequence and writes the homepage the
// page writer makes of their answers.
class CInterview {
  public:
    CInterview();
    ~CInterview();
    CInterview(const CInterview&) = delete;
    CInterview& operator=(const CInterview&) = delete;

    // The whole interview, up to the summary or a cancel.
    void Run();
    // Makes the picture reachable from the page by its bare name; may drop it.
    void PreparePicture();
    // Writes the homepage; false after the user has been told of a failure.
    bool WritePage();

    std::unique_ptr<CSplashPage> m_pSplash;
    std::unique_ptr<CWelcomePage> m_pWelcome;
    std::unique_ptr<CTitlePage> m_pTitle;
    std::unique_ptr<CPicturePage> m_pPicture;
    std::unique_ptr<CParagraphPage> m_pParagraph;
    std::unique_ptr<CLinksPage> m_pLinks;
    std::unique_ptr<CCompletePage> m_pComplete;
    std::unique_ptr<CEmailPage> m_pEmail;
    std::unique_ptr<CBulletsPage> m_pBullets;

    // How picture and page paths are split and compared.
    PathStyle m_pathStyle = PathStyle::Native();
};
