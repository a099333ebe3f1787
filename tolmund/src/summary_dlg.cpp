#include "summary_dlg.h"

#include <prompts.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "page.h"
#include "resource.h"

CSummaryDlg::CSummaryDlg() {
    setObjectName(QStringLiteral("CSummaryDlg"));
    setWindowTitle(tr("Tolmund Summary"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setMinimumSize(DialogUnits(this, 216, 183));

    auto* root = new QVBoxLayout(this);
    auto* files = new QGroupBox(tr("File Locations"), this);
    auto* fl = new QVBoxLayout(files);
    const int indent = DialogUnits(this, 10, 0).width();
    fl->addWidget(StaticText(tr("A WEB page (HTML file) was created and is located at:"), files));
    m_pFile = StaticText(QString(), files);
    m_pFile->setObjectName(ControlName(IDC_SUMMARY_FILE));
    m_pFile->setContentsMargins(indent, 0, 0, 0);
    m_pFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fl->addWidget(m_pFile);
    fl->addWidget(StaticText(tr("A linked picture (if one was specified) is located at:"), files));
    m_pPicture = StaticText(QString(), files);
    m_pPicture->setObjectName(ControlName(IDC_SUMMARY_PICTURE));
    m_pPicture->setContentsMargins(indent, 0, 0, 0);
    m_pPicture->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fl->addWidget(m_pPicture);
    root->addWidget(files);

    auto* next = new QGroupBox(tr("What Next?"), this);
    auto* nl = new QVBoxLayout(next);
    nl->addWidget(
        StaticText(tr("Now that you've created an HTML file you can view it with your favoriate "
                      "WEB browser (such as NetScape or Mosaic). If you want to have your "
                      "homepage viewed by others on the Internet you'll have to upload it to a "
                      "system that is running a WEB server."),
                   next));
    root->addWidget(next);

    AddCentredOk(this, root);
}

// The labels are set on each call, so a reused dialog shows the current strings. An empty picture
// location leaves that line blank under its caption.
int CSummaryDlg::DoModal() {
    m_pFile->setText(m_strFileLocation);
    m_pPicture->setText(m_strPictureLocation);
    return prompts::exec(*this);
}
