#include "welcome_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "resource.h"

CWelcomePage::CWelcomePage()
    : CWizardPage(IDD_WELCOME, QStringLiteral("CWelcomePage"), tr("Welcome"),
                  QStringLiteral("INTRO")) {}

void CWelcomePage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(StaticText(tr("Welcome to Tolmund:"), area, Qt::AlignHCenter));
    layout->addWidget(StaticText(QStringLiteral("Harrowby"), area, Qt::AlignHCenter));
    layout->addSpacing(DialogUnits(area->window(), 0, 6).height());
    for (const char* text :
         {"With this tool you can quickly and easily create your own homepage for use on the "
          "World Wide WEB.",
          "Tolmund will ask you a few simple questions and then create a file containing HTML "
          "-- which is short for Hypertext Markup Language.",
          "You can view the file that Tolmund creates using Mosaic or Netscape (or other capable "
          "browser) and make it available on your WEB server so that anyone on the Internet can "
          "view it.",
          "Press the \"next\" button below to begin."}) {
        layout->addWidget(StaticText(QString::fromLatin1(text), area));
    }
    layout->addStretch(1);
}
