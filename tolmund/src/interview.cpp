#include "interview.h"

#include "bullets_page.h"
#include "complete_page.h"
#include "email_page.h"
#include "links_page.h"
#include "paragraph_page.h"
#include "picture_page.h"
#include "resource.h"
#include "splash_page.h"
#include "summary_dlg.h"
#include "title_page.h"
#include "welcome_page.h"

CInterview::CInterview()
    : m_pSplash(new CSplashPage),
      m_pWelcome(new CWelcomePage),
      m_pTitle(new CTitlePage),
      m_pPicture(new CPicturePage),
      m_pParagraph(new CParagraphPage),
      m_pLinks(new CLinksPage),
      m_pComplete(new CCompletePage),
      m_pEmail(new CEmailPage),
      m_pBullets(new CBulletsPage) {}

CInterview::~CInterview() {
    delete m_pSplash;
    delete m_pWelcome;
    delete m_pTitle;
    delete m_pPicture;
    delete m_pParagraph;
    delete m_pLinks;
    delete m_pComplete;
    delete m_pEmail;
    delete m_pBullets;
}

void CInterview::Run() {
    // The pages in the order they are shown.
    CWizardPage* const sequence[] = {m_pSplash,  m_pWelcome, m_pTitle,
                                     m_pPicture, m_pParagraph, m_pBullets,
                                     m_pLinks,   m_pEmail,   m_pComplete};
    const int last = int(std::size(sequence)) - 1;
    int step = 0;
    for (;;) {
        const int result = sequence[step]->DoModal();
        if (result == IDCANCEL) return;
        if (step == 0) {
            if (result != ID_PAGE_NEXT) return;
            step = 1;
            continue;
        }
        if (result == ID_PAGE_PREVIOUS) {
            --step;
            continue;
        }
        if (step < last) {
            ++step;
            continue;
        }
        PreparePicture();
        if (!WritePage()) continue;  // the completion page again

        CSummaryDlg summary;
        summary.m_strPictureLocation = m_pPicture->m_bIncludePicture
                                           ? m_pPicture->m_strImageLocation
                                           : QStringLiteral("not included");
        summary.m_strFileLocation = m_pComplete->m_strFileName;
        summary.DoModal();
        return;
    }
}
