#include "picture_page.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages.h"
#include "resource.h"
#include "string_table.h"

CPicturePage::CPicturePage()
    : CWizardPage(IDD_PICTURE, QStringLiteral("CPicturePage"),
                  tr("Select a picture to include on your page"), QStringLiteral("PICTURE")) {}

void CPicturePage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(StaticText(tr("Want to snaz-up your WEB page?"), area));
    layout->addWidget(
        StaticText(tr("One way to do that is to include a picture. The standard image format on "
                      "the WEB is GIF, although some viewers also read JPEG images."),
                   area));
    layout->addWidget(
        StaticText(tr("It's a good idea to avoid including extremely large images They take a "
                      "very long time to download using modems."),
                   area));
    layout->addSpacing(DialogUnits(area->window(), 0, 6).height());

    auto* include = new QCheckBox(tr("Include picture on page"), area);
    include->setObjectName(ControlName(IDC_PICTURE_INCLUDE));
    layout->addWidget(include);
    auto* center = new QCheckBox(tr("Center picture on page"), area);
    center->setObjectName(ControlName(IDC_PICTURE_CENTER));
    layout->addWidget(center);

    auto* label = new QLabel(tr("&Image location:"), area);
    auto* image = new QLineEdit(area);
    image->setObjectName(ControlName(IDC_PICTURE_IMAGE));
    nameByLabel(label, image);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(image, 1);
    auto* locate = new QPushButton(tr("&Locate"), area);
    locate->setObjectName(ControlName(IDC_PICTURE_LOCATE));
    locate->setAutoDefault(false);
    row->addWidget(locate);
    layout->addLayout(row);
    layout->addStretch(1);

    QObject::connect(include, &QCheckBox::clicked, area, [this] { OnIncludePicture(); });
    QObject::connect(locate, &QPushButton::clicked, area, [this] { OnLocate(); });
}

void CPicturePage::DoDataExchange(bool take) {
    auto* include = Control<QCheckBox>(IDC_PICTURE_INCLUDE);
    auto* center = Control<QCheckBox>(IDC_PICTURE_CENTER);
    auto* image = Control<QLineEdit>(IDC_PICTURE_IMAGE);
    if (take) {
        m_bIncludePicture = include->isChecked();
        m_bCenterPicture = center->isChecked();
        m_strImage = image->text();
    } else {
        include->setChecked(m_bIncludePicture);
        center->setChecked(m_bCenterPicture);
        image->setText(m_strImage);
    }
}

void CPicturePage::OnIncludePicture() {
    UpdateData(true);
    Control<QLineEdit>(IDC_PICTURE_IMAGE)->setEnabled(m_bIncludePicture);
    Control<QPushButton>(IDC_PICTURE_LOCATE)->setEnabled(m_bIncludePicture);
}

// The first UpdateData keeps the centering choice, which the last one would otherwise overwrite
// with an older value. Choosing a file also turns the picture on; cancelling changes neither the
// name nor that choice.
void CPicturePage::OnLocate() {
    UpdateData(true);
    const QString path = ChooseOpenFile(LoadString(IDS_GIF_FILTER));
    if (path.isEmpty()) return;
    m_strImage = path;
    m_bIncludePicture = true;
    UpdateData(false);
}

// An included picture without a file name needs a Yes to go on; another answer keeps the page
// open. With the box unchecked an empty name raises no question, since the order of the tests
// skips AskQuestion.
void CPicturePage::OnNext() {
    UpdateData(true);
    if (m_bIncludePicture && m_strImage.isEmpty() &&
        AskQuestion(LoadString(IDS_NO_IMAGE_NAME), LoadString(IDS_NO_IMAGE_NAME_CAPTION)) !=
            prompts::Answer::Yes)
        return;
    EndDialog(ID_PAGE_NEXT);
}
