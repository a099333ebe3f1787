#include "string_table.h"

#include <QCoreApplication>

#include "resource.h"

namespace {

// Read as Latin-1. Up to 46 characters fit the banner: the opening mark and the lead-in of
// IDS_BANNER_5 take 7 of the 53 columns before the closing mark.
const char* const kHomePage = "https://example.com/";

// A banner line: "<!", the text, blanks up to column 53 and ">" as the 54th character.
QString bannerLine(const QString& text) {
    // leftJustified pads but doesn't cut, so a text of more than 51 characters pushes the closing
    // mark to the right. IDS_BANNER_4 has 42 characters, 44 with the opening mark, and gets 9
    // blanks.
    return (QStringLiteral("<!") + text).leftJustified(53, QLatin1Char(' ')) + QLatin1Char('>');
}

}  // namespace

QString HomePageAddress() { return QString::fromLatin1(kHomePage); }

// The messages and file filters are translated; the lines written into the page are not, so a
// page reads the same whoever made it.
QString LoadString(int id) {
    switch (id) {
        case IDS_GIF_FILTER:
            return QCoreApplication::translate("StringTable", "GIF images (*.GIF)|*.gif||");
        case IDS_WRITE_ERROR:
            return QCoreApplication::translate(
                "StringTable",
                "An error was encountered writing to the file specified in the completion "
                "screen. Please enter another file name as well as check disk space and "
                "permissions.");
        case IDS_WRITE_ERROR_CAPTION:
            return QCoreApplication::translate("StringTable", "Error writing to specified file");
        case IDS_FAVORITE_1:
            return QStringLiteral("World Wide Web Consortium|https://www.w3.org/");
        case IDS_FAVORITE_2:
            return QStringLiteral("HTML Living Standard|https://html.spec.whatwg.org/");
        case IDS_FAVORITE_3:
            return QStringLiteral("MDN Web Docs|https://developer.mozilla.org/");
        case IDS_FAVORITE_4:
            return QStringLiteral("Wikipedia|https://www.wikipedia.org/");
        case IDS_FAVORITE_5:
            return QStringLiteral("Internet Archive|https://archive.org/");
        case IDS_FAVORITE_6:
            return QStringLiteral("Project Gutenberg|https://www.gutenberg.org/");
        case IDS_FAVORITE_7:
            return QStringLiteral("OpenStreetMap|https://www.openstreetmap.org/");
        case IDS_FAVORITE_8:
            return QStringLiteral("Internet Engineering Task Force|https://www.ietf.org/");
        case IDS_HOME_LINK:
            return QStringLiteral("Tolmund Version 1.1|") + HomePageAddress();
        case IDS_BANNER_1:
            return bannerLine(QString(51, QLatin1Char('=')));
        case IDS_BANNER_2:
            return bannerLine(QStringLiteral("      This page was created by Tolmund"));
        case IDS_BANNER_3:
            return bannerLine(QStringLiteral(" For additional Tolmund information you"));
        case IDS_BANNER_4:
            return bannerLine(QStringLiteral(" can stop by our homepage which is located"));
        case IDS_BANNER_5:
            return bannerLine(QStringLiteral(" at: ") + HomePageAddress());
        case IDS_CREDIT:
            return QStringLiteral("Written with Tolmund, the homepage interview.");
        case IDS_NO_FILE_NAME:
            return QCoreApplication::translate(
                "StringTable",
                "You need to enter a valid file name into which your new WEB page HTML codes "
                "will be written. Use the \"select\" button to locate an appropriate name.");
        case IDS_NO_FILE_NAME_CAPTION:
            return QCoreApplication::translate("StringTable",
                                               "An entry is required for the file name field.");
        case IDS_NO_IMAGE_NAME:
            return QCoreApplication::translate(
                "StringTable",
                "You marked the checkbox indicating your desire to have a picture included but "
                "haven't entered anything in the name field. Do you want to continue anyway?");
        case IDS_NO_IMAGE_NAME_CAPTION:
            return QCoreApplication::translate("StringTable",
                                               "Expected entry for image file name not found");
        case IDS_HTML_FILTER:
            return QCoreApplication::translate("StringTable", "HTML Files (*.HTM)|*.htm||");
        case IDS_COPY_IMAGE:
            return QCoreApplication::translate(
                "StringTable",
                "Some WEB viewers can't resolve DOS pathnames properly. Is it ok to make a copy "
                "of the image file you selected and place it in the same directory as your WEB "
                "page?");
        case IDS_COPY_IMAGE_CAPTION:
            return QCoreApplication::translate("StringTable", "Create Copy of Image File");
        case IDS_EMAIL_LEAD:
            return QStringLiteral("You can reach me by e-mail at: ");
        case IDS_TEXT_FILTER:
            return QCoreApplication::translate("StringTable", "Text Files (*.TXT)|*.txt||");
        default:
            return {};
    }
}
