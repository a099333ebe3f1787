#include "interview.h"

#include <text_files.h>

#include <QCoreApplication>

#include "bullets_page.h"
#include "complete_page.h"
#include "email_page.h"
#include "links_page.h"
#include "messages.h"
#include "page_writer.h"
#include "paragraph_page.h"
#include "picture_page.h"
#include "resource.h"
#include "splash_page.h"
#include "string_table.h"
#include "summary_dlg.h"
#include "title_page.h"
#include "welcome_page.h"
#include "window_util.h"

CInterview::CInterview()
    : m_pSplash(std::make_unique<CSplashPage>()),
      m_pWelcome(std::make_unique<CWelcomePage>()),
      m_pTitle(std::make_unique<CTitlePage>()),
      m_pPicture(std::make_unique<CPicturePage>()),
      m_pParagraph(std::make_unique<CParagraphPage>()),
      m_pLinks(std::make_unique<CLinksPage>()),
      m_pComplete(std::make_unique<CCompletePage>()),
      m_pEmail(std::make_unique<CEmailPage>()),
      m_pBullets(std::make_unique<CBulletsPage>()) {}

CInterview::~CInterview() {
    // The pages go in the order they were made.
    m_pSplash.reset();
    m_pWelcome.reset();
    m_pTitle.reset();
    m_pPicture.reset();
    m_pParagraph.reset();
    m_pLinks.reset();
    m_pComplete.reset();
    m_pEmail.reset();
    m_pBullets.reset();
}

void CInterview::Run() {
    // The pages in the order they are shown.
    CWizardPage* const sequence[] = {m_pSplash.get(),  m_pWelcome.get(),   m_pTitle.get(),
                                     m_pPicture.get(), m_pParagraph.get(), m_pBullets.get(),
                                     m_pLinks.get(),   m_pEmail.get(),     m_pComplete.get()};
    const int last = int(std::size(sequence)) - 1;
    // The page is written while the completion page is still shown, so that the picture
    // question and a write failure stand over it.
    m_pComplete->m_onFinish = [this] {
        PreparePicture();
        return WritePage();
    };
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
        if (result == ID_PAGE_AGAIN) continue;  // the write failed: the completion page again

        CSummaryDlg summary;
        summary.m_strPictureLocation =
            m_pPicture->m_bIncludePicture
                ? m_pPicture->m_strImageLocation
                : QCoreApplication::translate("CInterview", "not included");
        summary.m_strFileLocation = m_pComplete->m_strFileName;
        summary.DoModal();
        return;
    }
}

bool CInterview::WritePage() {
    bool written;
    {
        const WaitCursor busy;
        const QByteArray page =
            CPageWriter({*m_pTitle, *m_pPicture, *m_pParagraph, *m_pBullets, *m_pLinks, *m_pEmail})
                .Page();
        // Written whole or not at all: a failure leaves a file of that name as it was.
        written = textfiles::writeWhole(m_pComplete->m_strFileName, page, false).ok();
    }
    if (!written) ShowWarning(LoadString(IDS_WRITE_ERROR), LoadString(IDS_WRITE_ERROR_CAPTION));
    return written;
}

void CInterview::PreparePicture() {
    CPicturePage& picture = *m_pPicture;
    if (!picture.m_bIncludePicture) return;

    // After a failed write the picture name is already the bare name of a picture placed
    // beside that page; work from where the picture really lies.
    QString image = picture.m_strImage;
    const PathParts placed = SplitPath(picture.m_strImageLocation, m_pathStyle);
    if (!picture.m_strImageLocation.isEmpty() &&
        SplitPath(image, m_pathStyle).directoryPart().isEmpty() && image == placed.filePart())
        image = picture.m_strImageLocation;

    const PathParts imageParts = SplitPath(image, m_pathStyle);
    QString imageDir = imageParts.directoryPart();
    QString pageDir = SplitPath(m_pComplete->m_strFileName, m_pathStyle).directoryPart();
    if (m_pathStyle.ignoreCase) {
        imageDir = imageDir.toLower();
        pageDir = pageDir.toLower();
    }
    if (imageDir == pageDir) {
        picture.m_strImageLocation = image;
        picture.m_strImage = imageParts.filePart();
        return;
    }
    if (!AskYesNo(LoadString(IDS_COPY_IMAGE), LoadString(IDS_COPY_IMAGE_CAPTION))) {
        picture.m_bIncludePicture = false;
        return;
    }
    const QString destination = pageDir + imageParts.filePart();
    if (!CopyBinaryFile(image, destination)) {
        picture.m_bIncludePicture = false;
        return;
    }
    picture.m_strImage = imageParts.filePart();
    picture.m_strImageLocation = destination;
}
