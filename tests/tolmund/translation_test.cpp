// The interview in German, and in English where no translation applies.
#include <bullets_page.h>
#include <complete_page.h>
#include <email_page.h>
#include <links_page.h>
#include <paragraph_page.h>
#include <picture_page.h>
#include <resource.h>
#include <testing/accessibility_walk.h>
#include <title_page.h>
#include <translations.h>
#include <welcome_page.h>

#include <QLocale>
#include <QPushButton>
#include <functional>
#include <memory>

#include "support/tolmund_testing.h"

namespace {

using Make = std::function<std::unique_ptr<CWizardPage>()>;
// Gives back a recipe and not a page, so that showPage can install the locale before the page
// object exists.
template <class Page>
Make make() {
    return [] { return std::make_unique<Page>(); };
}

struct Shown {
    QString title, next;
};

// Shows one page under one locale and hands back its captions. The scripted callback copies them
// while the dialog is up, because DoModal returns only once the dialog has been answered.
Shown showPage(const Make& maker, const QLocale& locale) {
    translations::install(QStringLiteral("tolmund"), locale);
    Shown shown;
    std::unique_ptr<CWizardPage> page = maker();
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        shown.title = d.windowTitle();
        // A page without this button leaves next empty and fails nothing here; only the English
        // test looks at it.
        if (auto* next = d.findChild<QPushButton*>(ControlName(IDC_NEXT)))
            shown.next = next->text();
        // The translated captions keep every control named and every access key single.
        EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(&d)), "");
        EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&d)), "");
        // Answers the dialog as the Next button would, which lets DoModal return.
        return int(ID_PAGE_NEXT);
    });
    page->DoModal();
    // The translation is installed for the whole application, so it is taken out before the next
    // call brings its own.
    translations::remove();
    return shown;
}

TEST(TolmundTranslation, PagesInGerman) {
    const std::pair<Make, const char*> pages[] = {
        {make<CWelcomePage>(), "Willkommen"},
        {make<CTitlePage>(), "Ein Titel für Ihre WEB-Seite"},
        {make<CPicturePage>(), "Ein Bild für Ihre Seite"},
        {make<CParagraphPage>(), "Etwas Text für Ihre WEB-Seite"},
        {make<CBulletsPage>(), "Eine Aufzählung für Ihre Homepage"},
        {make<CLinksPage>(), "Links zu Ihren Lieblingsorten im WEB"},
        {make<CEmailPage>(), "Eine Möglichkeit, Ihnen E-Mail zu schicken"},
        {make<CCompletePage>(), "Interview abgeschlossen"},
    };
    for (const auto& [maker, title] : pages) {
        SCOPED_TRACE(title);
        const Shown shown = showPage(maker, QLocale(QLocale::German, QLocale::Germany));
        // QString reads the char literal as UTF-8, so the umlauts match only while this source is
        // stored as UTF-8.
        EXPECT_EQ(shown.title, title);
    }
}

TEST(TolmundTranslation, EnglishWithoutATranslation) {
    // French stands for a locale without a translation: it must give the same text as C and US
    // English.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const Shown shown = showPage(make<CTitlePage>(), locale);
        EXPECT_EQ(shown.title, "Select a Title for your WEB page");
        EXPECT_EQ(shown.next, "&Next >");
    }
}

}  // namespace
