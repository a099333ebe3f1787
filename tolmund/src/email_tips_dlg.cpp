/*
 * Shows tips on turning the member IDs of three mail services into e-mail addresses. The
 * constructor goes through a local table and builds one group box for each entry, with the icon
 * beside the text, and puts the OK button below them. DoModal only runs the finished dialog, which
 * takes no input.
 */
#include "email_tips_dlg.h"

#include <prompts.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "artwork.h"
#include "page.h"
#include "resource.h"

CEmailTipsDlg::CEmailTipsDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("CEmailTipsDlg"));
    setWindowTitle(tr("E-Mail Address Tips"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setMinimumSize(DialogUnits(this, 280, 231));

    struct Tip {
        const char* service;
        int icon;
        const char* text;
    };
    // The text is marked for translation here and translated in the loop, while service names are
    // shown as they stand. A further tip needs a larger array bound; the loop adapts by itself.
    const Tip tips[3] = {
        {"CompuServe", IDI_COMPUSERVE,
         QT_TR_NOOP(
             "A CompuServe member ID is two numbers separated by a comma, such as 71234,567. "
             "Write the comma as a period and add the service's domain: 71234.567@compuserve.com")},
        {"MCI Mail", IDI_MCIMAIL,
         QT_TR_NOOP(
             "An MCI Mail address is a number such as 123-4567. Leave out the dash and add the "
             "service's domain: 1234567@mcimail.com")},
        {"Prodigy", IDI_PRODIGY,
         QT_TR_NOOP("A Prodigy member ID is a code of letters and digits such as ABCD12A. Write it "
                    "in lower "
                    "case and add the service's domain: abcd12a@prodigy.com")},
    };

    auto* root = new QVBoxLayout(this);
    for (const Tip& tip : tips) {
        auto* group = new QGroupBox(QString::fromLatin1(tip.service), this);
        auto* row = new QHBoxLayout(group);
        auto* icon = new QLabel(group);
        // The icon number makes each label's object name distinct.
        icon->setObjectName(QStringLiteral("icon%1").arg(tip.icon));
        icon->setPixmap(QPixmap::fromImage(LoadIcon(tip.icon)));
        // Keeps the icon level with the first line when the text beside it wraps.
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
        row->addWidget(StaticText(tr(tip.text), group), 1);
        root->addWidget(group);
    }
    AddCentredOk(this, root);
}

int CEmailTipsDlg::DoModal() { return prompts::exec(*this); }
