#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The user's answers, page by page, as the pages keep them for the whole interview and the
// page writer reads them.

struct TitleAnswers {
    bool m_bCenterHeadings = false;
    bool m_bHorizontalLine = false;
    QString m_strSubheading;
    QString m_strTitle;
};

struct PictureAnswers {
    QString m_strImage;
    bool m_bIncludePicture = false;
    bool m_bCenterPicture = false;
    // Where the picture the page shows lies; set when the page is written.
    QString m_strImageLocation;
};

struct ParagraphAnswers {
    bool m_bIncludeParagraph = false;
    QString m_strParagraph;  // line breaks as CR LF
    // The bytes of the last import and the text they were shown as, so that the page gets the
    // file's own bytes wherever the user left the text as it came.
    QByteArray m_importedBytes;
    QString m_strImported;

    // The paragraph as it goes into the page.
    QByteArray ParagraphBytes() const;
};

struct BulletAnswers {
    QString m_strListTitle;
    QStringList m_items;  // line breaks inside an item as CR LF
};

struct LinkAnswers {
    bool m_bIncludeFavorites = false;
    QString m_strLinkTitle1, m_strLinkURL1;
    QString m_strLinkTitle2, m_strLinkURL2;
    QString m_strLinkTitle3, m_strLinkURL3;
    QString m_strLinkTitle4, m_strLinkURL4;
};

struct EmailAnswers {
    QString m_strEmail;
    bool m_bIncludeEmail = false;
};
