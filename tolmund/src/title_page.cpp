#include "title_page.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "resource.h"

CTitlePage::CTitlePage()
    : CWizardPage(IDD_TITLE, QStringLiteral("CTitlePage"), tr("Select a Title for your WEB page"),
                  QStringLiteral("TITLE")) {}

void CTitlePage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    for (const char* text : {"Most all WEB pages have a title. Use",
                             "this screen to enter both a title and an", "an optional subtitle."})
        layout->addWidget(StaticLine(QString::fromLatin1(text), area));
    layout->addSpacing(DialogUnits(area->window(), 0, 8).height());

    auto edit = [&](int id, const QString& label) {
        auto* l = new QLabel(label, area);
        auto* e = new QLineEdit(area);
        e->setObjectName(ControlName(id));
        nameByLabel(l, e);
        layout->addWidget(l);
        layout->addWidget(e);
    };
    edit(IDC_TITLE_TITLE, tr("&Title (and document heading):"));
    edit(IDC_TITLE_SUBHEADING, tr("&Subheading (optional):"));
    layout->addSpacing(DialogUnits(area->window(), 0, 6).height());

    auto* hrule = new QCheckBox(tr("Include a horizontal line after headings"), area);
    hrule->setObjectName(ControlName(IDC_TITLE_HRULE));
    layout->addWidget(hrule);
    auto* center = new QCheckBox(tr("Center headings on page"), area);
    center->setObjectName(ControlName(IDC_TITLE_CENTER));
    layout->addWidget(center);
    auto* note = StaticText(tr("(using NetScape enhancements)"), area);
    note->setIndent(DialogUnits(area->window(), 12, 0).width());
    layout->addWidget(note);
    layout->addStretch(1);
}

void CTitlePage::OnInitDialog() {
    // Both are offered on every visit, whatever was chosen before.
    m_bHorizontalLine = true;
    m_bCenterHeadings = true;
    CWizardPage::OnInitDialog();
}

void CTitlePage::DoDataExchange(bool take) {
    auto* title = Control<QLineEdit>(IDC_TITLE_TITLE);
    auto* subheading = Control<QLineEdit>(IDC_TITLE_SUBHEADING);
    auto* hrule = Control<QCheckBox>(IDC_TITLE_HRULE);
    auto* center = Control<QCheckBox>(IDC_TITLE_CENTER);
    if (take) {
        m_strTitle = title->text();
        m_strSubheading = subheading->text();
        m_bHorizontalLine = hrule->isChecked();
        m_bCenterHeadings = center->isChecked();
    } else {
        title->setText(m_strTitle);
        subheading->setText(m_strSubheading);
        hrule->setChecked(m_bHorizontalLine);
        center->setChecked(m_bCenterHeadings);
    }
}
