/*
 * Builds the page for the personal links and moves its values between the controls and the
 * answers. CreateControls names each control after its resource id, and DoDataExchange finds it
 * again by that name, so the two id lists must agree. The answers outlive the window, which is why
 * they are copied in when it opens and out when it is left.
 */
#include "links_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "resource.h"

CLinksPage::CLinksPage()
    : CWizardPage(IDD_LINKS, QStringLiteral("CLinksPage"),
                  tr("Add links to your favorite locations on the WEB"), QStringLiteral("LINKS")) {}

void CLinksPage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(
        StaticText(tr("How about adding a link or two to your homepage? You can also include "
                      "some of Tolmund's favorite links."),
                   area));
    auto* group = new QGroupBox(tr("Personal &Links"), area);
    auto* form = new QFormLayout(group);
    // Eight rows fit the page only closely spaced.
    form->setVerticalSpacing(DialogUnits(area->window(), 0, 1).height());
    // Titles and URLs alternate, and the loop below relies on it: an even index is a title, an odd
    // one the URL of the same link. Index 5 is the URL of link 5 / 2 + 1 = 3.
    const int ids[8] = {IDC_LINKS_TITLE1, IDC_LINKS_URL1, IDC_LINKS_TITLE2, IDC_LINKS_URL2,
                        IDC_LINKS_TITLE3, IDC_LINKS_URL3, IDC_LINKS_TITLE4, IDC_LINKS_URL4};
    for (int i = 0; i < 8; ++i) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(ControlName(ids[i]));
        // Four rows share each caption; the description tells the pairs apart.
        edit->setAccessibleDescription(tr("Personal link %1").arg(i / 2 + 1));
        form->addRow(i % 2 == 0 ? tr("Title:") : tr("URL:"), edit);
        // A small gap follows the URL rows at 1, 3 and 5; the last row, 7, needs none.
        if (i % 2 == 1 && i < 7)
            form->addItem(new QSpacerItem(0, DialogUnits(area->window(), 0, 3).height()));
    }
    layout->addWidget(group);
    auto* favorites = new QCheckBox(tr("Include Tolmund's favorite links"), area);
    favorites->setObjectName(ControlName(IDC_LINKS_FAVORITES));
    layout->addWidget(favorites);
    layout->addStretch(1);
}

void CLinksPage::DoDataExchange(bool take) {
    struct Field {
        int id;
        QString* value;
    };
    // The pointers lead straight into this page's answers, so one loop serves both directions.
    const Field fields[8] = {
        {IDC_LINKS_TITLE1, &m_strLinkTitle1}, {IDC_LINKS_URL1, &m_strLinkURL1},
        {IDC_LINKS_TITLE2, &m_strLinkTitle2}, {IDC_LINKS_URL2, &m_strLinkURL2},
        {IDC_LINKS_TITLE3, &m_strLinkTitle3}, {IDC_LINKS_URL3, &m_strLinkURL3},
        {IDC_LINKS_TITLE4, &m_strLinkTitle4}, {IDC_LINKS_URL4, &m_strLinkURL4}};
    for (const Field& f : fields) {
        // Control looks in the window now shown, so the exchange must run while DoModal has it up.
        auto* edit = Control<QLineEdit>(f.id);
        if (take)
            *f.value = edit->text();
        else
            edit->setText(*f.value);
    }
    auto* favorites = Control<QCheckBox>(IDC_LINKS_FAVORITES);
    if (take)
        m_bIncludeFavorites = favorites->isChecked();
    else
        favorites->setChecked(m_bIncludeFavorites);
}
