// Every page and dialog as assistive technology and the keyboard alone meet it.
#include <bullet_text_dlg.h>
#include <bullets_page.h>
#include <complete_page.h>
#include <email_page.h>
#include <email_tips_dlg.h>
#include <links_page.h>
#include <paragraph_page.h>
#include <picture_page.h>
#include <resource.h>
#include <splash_page.h>
#include <summary_dlg.h>
#include <testing/accessibility_walk.h>
#include <title_page.h>
#include <welcome_page.h>

#include <QTest>
#include <memory>

#include "support/tolmund_testing.h"

namespace {

// Runs the four accessibility walks over an open dialog and expects each to come back with
// nothing. Labels lacking an access key are the exception: they must equal unkeyedLabels exactly,
// order and repeats included, so a page that gains a key fails as surely as one that loses it.
// Joining a result into one string makes a failure print the offending controls.
void expectKeyboardComplete(QDialog& d, const QStringList& unkeyedLabels = {}) {
    SCOPED_TRACE(d.objectName().toStdString());
    EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(&d)), "");
    EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&d)), "");
    EXPECT_EQ(a11ywalk::labelsWithoutAccessKey(&d), unkeyedLabels);
    EXPECT_EQ(a11ywalk::joined(a11ywalk::tabOrderAgainstLayout(&d)), "");
}

TEST(KeyboardAccess, EveryPageNamesItsControlsAndKeys) {
    // CLinksPage is not in this list, because its row labels have no keys and the empty default
    // for unkeyedLabels would fail it; LinksPageKeysItsGroup walks it instead.
    std::vector<std::unique_ptr<CWizardPage>> pages;
    pages.push_back(std::make_unique<CSplashPage>());
    pages.push_back(std::make_unique<CWelcomePage>());
    pages.push_back(std::make_unique<CTitlePage>());
    pages.push_back(std::make_unique<CPicturePage>());
    pages.push_back(std::make_unique<CParagraphPage>());
    pages.push_back(std::make_unique<CBulletsPage>());
    pages.push_back(std::make_unique<CEmailPage>());
    pages.push_back(std::make_unique<CCompletePage>());
    for (auto& page : pages) {
        ScriptedPrompts script;
        script.dialog([](QDialog& d) {
            expectKeyboardComplete(d);
            return int(ID_PAGE_NEXT);
        });
        // DoModal blocks until the scripted step has closed the page, so the step has to be queued
        // beforehand. The same page object is then shown a second time for the Escape check.
        page->DoModal();
        // Escape from wherever the focus starts leaves the page as Cancel does.
        script.dialog([](QDialog& d) {
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
            return d.result();
        });
        EXPECT_EQ(page->DoModal(), IDCANCEL) << page->templateId();
    }
}

// Four rows share "Title:" and "URL:", too few letters for eight keys: the group's key leads
// to the first field, and the rows are told apart by their descriptions.
TEST(KeyboardAccess, LinksPageKeysItsGroup) {
    CLinksPage page;
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        QStringList rows;
        // Builds Title:, URL: four times over, eight entries in the row order the walk must
        // report.
        for (int i = 0; i < 4; ++i)
            rows << "Title:"
                 << "URL:";
        expectKeyboardComplete(d, rows);
        // QApplication::focusWidget() answers for the active window, so the dialog is made active
        // before the key is sent.
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Ctl<QWidget>(d, IDC_LINKS_TITLE1));
        return int(ID_PAGE_NEXT);
    });
    page.DoModal();
}

TEST(KeyboardAccess, EveryDialogNamesItsControlsAndKeys) {
    ScriptedPrompts script;
    auto walk = [](QDialog& d) {
        expectKeyboardComplete(d);
        return int(IDOK);
    };
    // Queues one walk for each of the three dialogs shown below; a fourth dialog would need a
    // fourth walk.
    script.dialog(walk).dialog(walk).dialog(walk);
    CBulletTextDlg bullet;
    bullet.DoModal();
    CEmailTipsDlg tips;
    tips.DoModal();
    CSummaryDlg summary;
    summary.DoModal();
}

TEST(KeyboardAccess, LabelKeyFocusesItsField) {
    CTitlePage page;
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Ctl<QWidget>(d, IDC_TITLE_SUBHEADING));
        return int(ID_PAGE_NEXT);
    });
    page.DoModal();
}

}  // namespace
