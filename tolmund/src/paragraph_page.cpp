#include "paragraph_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "edit_text.h"
#include "messages.h"
#include "resource.h"
#include "string_table.h"
#include "text_import.h"

CParagraphPage::CParagraphPage()
    : CWizardPage(IDD_PARAGRAPH, QStringLiteral("CParagraphPage"),
                  tr("Add some text to your WEB page"), QStringLiteral("PARAGRAPH")) {}

void CParagraphPage::CreateControls(QWidget* area, QVBoxLayout* layout) {
    layout->addWidget(
        StaticText(tr("Would you like to add a paragraph of text to your WEB page? Perhaps you "
                      "might like to introduce yourself."),
                   area));
    auto* include = new QCheckBox(tr("Include a paragraph"), area);
    include->setObjectName(ControlName(IDC_PARAGRAPH_INCLUDE));
    layout->addWidget(include);
    auto* text = new QPlainTextEdit(area);
    text->setObjectName(ControlName(IDC_PARAGRAPH_TEXT));
    text->setAccessibleName(tr("Paragraph"));
    // Tab leaves the box, so the keyboard alone can reach the buttons below it.
    text->setTabChangesFocus(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setTabChangesFocus(true);
    layout->addWidget(text, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* import = new QPushButton(tr("&Import"), area);
    import->setObjectName(ControlName(IDC_PARAGRAPH_IMPORT));
    import->setAutoDefault(false);
    row->addWidget(import);
    layout->addLayout(row);
    QObject::connect(import, &QPushButton::clicked, area, [this] { OnImport(); });
}

void CParagraphPage::DoDataExchange(bool take) {
    auto* include = Control<QCheckBox>(IDC_PARAGRAPH_INCLUDE);
    auto* text = Control<QPlainTextEdit>(IDC_PARAGRAPH_TEXT);
    if (take) {
        m_bIncludeParagraph = include->isChecked();
        // An untouched box gives back the text exactly as it was set, line ends included.
        if (text->document()->isModified()) m_strParagraph = EditText(text);
    } else {
        include->setChecked(m_bIncludeParagraph);
        SetEditText(text, m_strParagraph);
    }
}

// A cancelled choice or an empty result from ReadTextFile leaves the earlier paragraph as it was.
// Otherwise the three text fields change together, because ParagraphBytes compares the paragraph
// with m_strImported to decide whether m_importedBytes still stands for it.
void CParagraphPage::OnImport() {
    const QString path = ChooseOpenFile(LoadString(IDS_TEXT_FILTER));
    if (path.isEmpty()) return;
    const QByteArray bytes = ReadTextFile(path);
    if (bytes.isEmpty()) return;
    m_importedBytes = bytes;
    m_strImported = DecodeText(bytes);
    m_strParagraph = m_strImported;
    m_bIncludeParagraph = true;
    UpdateData(false);
}
