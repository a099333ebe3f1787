/*
 * Asks for an e-mail address and whether the homepage should carry a link to it. Both answers are
 * inherited members that DoDataExchange copies to and from the controls. The Samples button opens
 * a modal dialog of address tips, which returns nothing to the page.
 */
#include "email_page.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "email_tips_dlg.h"
#include "resource.h"

CEmailPage::CEmailPage()
    : CWizardPage(IDD_EMAIL, QStringLiteral("CEmailPage"),
                  tr("Provide users with a way to send you e-mail"), QStringLiteral("EMAIL")) {}

void CEmailPage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(StaticText(tr("How about providing an e-mail link on your homepage?"), area));
    layout->addWidget(
        StaticText(tr("It's an easy way to allow users to contact you if they have questions or "
                      "simply want to correspond."),
                   area));
    layout->addWidget(
        StaticText(tr("If you elect to place an e-mail link on your homepage, Tolmund will "
                      "utilize the \"mailto:\" keyword of HTML. Most WEB browswers recognize "
                      "this feature."),
                   area));
    auto* label = new QLabel(tr("Enter your &e-mail address below."), area);
    auto* email = new QLineEdit(area);
    email->setObjectName(ControlName(IDC_EMAIL_ADDRESS));
    nameByLabel(label, email);
    layout->addWidget(label);
    layout->addWidget(email);
    layout->addWidget(StaticText(tr("(for example: jane.doe@example.com)"), area));

    auto* row = new QHBoxLayout;
    auto* include = new QCheckBox(tr("Include e-mail link"), area);
    include->setObjectName(ControlName(IDC_EMAIL_INCLUDE));
    // The stretch gives the check box the spare width and keeps Samples at the right edge.
    row->addWidget(include, 1);
    auto* samples = new QPushButton(tr("Samples"), area);
    samples->setObjectName(ControlName(IDC_EMAIL_SAMPLES));
    // Enter in the address field must not open the tips.
    samples->setAutoDefault(false);
    row->addWidget(samples);
    layout->addLayout(row);
    layout->addStretch(1);

    QObject::connect(samples, &QPushButton::clicked, area, [area] {
        // The dialog lives on the stack: DoModal returns only once it is closed, and it is
        // destroyed before the window that owns it.
        CEmailTipsDlg tips(area->window());
        tips.DoModal();
    });
}

// The address and the tick are stored independently, so an address is kept while the link is
// switched off. A further control needs a line in both branches, or its value would travel one way
// only.
void CEmailPage::DoDataExchange(bool take) {
    auto* email = Control<QLineEdit>(IDC_EMAIL_ADDRESS);
    auto* include = Control<QCheckBox>(IDC_EMAIL_INCLUDE);
    if (take) {
        m_strEmail = email->text();
        m_bIncludeEmail = include->isChecked();
    } else {
        email->setText(m_strEmail);
        include->setChecked(m_bIncludeEmail);
    }
}
