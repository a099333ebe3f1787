/*
 * Shows closing advice, asks for the output file's name and starts the final step. The name is
 * kept in m_strFileName and exchanged with the edit box by DoDataExchange. Done reads the box,
 * insists on a name and then runs m_onFinish, whose answer decides how the page ends. Select fills
 * in the name from a file dialog instead.
 */
#include "complete_page.h"

#include <keyboard_access.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages.h"
#include "resource.h"
#include "string_table.h"

CCompletePage::CCompletePage()
    : CWizardPage(IDD_COMPLETE, QStringLiteral("CCompletePage"), tr("Interview complete"),
                  QStringLiteral("COMPLETE"), Frame::Complete) {}

void CCompletePage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    // The strings are only marked for translation here; tr(line) looks them up in the loop.
    // Shorter blocks are filled up with nullptr, which the loop skips.
    const char* const blocks[3][5] = {
        {QT_TR_NOOP("All done! After saving your information"),
         QT_TR_NOOP("you'll be all set to view your new homepage"),
         QT_TR_NOOP("with your favorite WEB browser."), nullptr, nullptr},
        {QT_TR_NOOP("Most HTML documents on PCs carry"),
         QT_TR_NOOP("the file extension HTM. However, you'll"),
         QT_TR_NOOP("find that HTML documents on Unix and"),
         QT_TR_NOOP("MAC systems carry the full HTML extension."), nullptr},
        {QT_TR_NOOP("If you eventually copy your homepage"),
         QT_TR_NOOP("to a Unix WEB server system you might"),
         QT_TR_NOOP("consider making sure it's renamed to"),
         QT_TR_NOOP("have a lower-case name and carry the"), QT_TR_NOOP("HTML extension.")}};
    for (const auto& block : blocks) {
        for (const char* line : block)
            if (line) layout->addWidget(StaticLine(tr(line), area));
        layout->addSpacing(DialogUnits(area->window(), 0, 5).height());
    }
    auto* label = new QLabel(tr("&File name:"), area);
    auto* name = new QLineEdit(area);
    name->setObjectName(ControlName(IDC_COMPLETE_FILENAME));
    nameByLabel(label, name);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(name, 1);
    auto* select = new QPushButton(tr("&Select"), area);
    select->setObjectName(ControlName(IDC_COMPLETE_SELECT));
    // Enter in the name field must not open the file dialog.
    select->setAutoDefault(false);
    row->addWidget(select);
    layout->addLayout(row);
    layout->addStretch(1);
    QObject::connect(select, &QPushButton::clicked, area, [this] { OnSelect(); });
}

void CCompletePage::DoDataExchange(bool take) {
    auto* name = Control<QLineEdit>(IDC_COMPLETE_FILENAME);
    if (take)
        m_strFileName = name->text();
    else
        name->setText(m_strFileName);
}

// A name picked with Select is already in m_strFileName and is therefore kept.
void CCompletePage::OnPrevious() {
    // A name typed since the page opened is dropped on purpose.
    EndDialog(ID_PAGE_PREVIOUS);
}

void CCompletePage::OnDone() {
    // The box has to be read before the test, or a name just typed would be missed.
    UpdateData(true);
    if (m_strFileName.isEmpty()) {
        ShowWarning(LoadString(IDS_NO_FILE_NAME), LoadString(IDS_NO_FILE_NAME_CAPTION));
        // The page stays open so that a name can be entered.
        return;
    }
    // Without a callback the page simply counts as done; with one, true gives ID_PAGE_DONE and
    // false ID_PAGE_AGAIN.
    EndDialog(m_onFinish && !m_onFinish() ? ID_PAGE_AGAIN : ID_PAGE_DONE);
}

void CCompletePage::OnSelect() {
    const QString name =
        ChooseSaveFile(LoadString(IDS_HTML_FILTER), QStringLiteral("homepage.htm"));
    // No name was chosen, so both the stored name and the text in the box stay as they were.
    if (name.isEmpty()) return;
    m_strFileName = name;
    // Writes the chosen name over whatever was typed in the box.
    UpdateData(false);
}
