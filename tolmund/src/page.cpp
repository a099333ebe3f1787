/*
 * Supplies the shared look and the life cycle of the interview's pages. DoModal builds a fresh
 * window on the stack, lets the derived page add its controls, fills them from the answers and
 * runs the window until a button handler calls EndDialog. Previous and Next read the controls back
 * first; cancelling does not. The code passed to EndDialog becomes DoModal's result, by which the
 * caller picks the next step. m_pWnd ties these steps together and is set only while DoModal runs.
 */
#include "page.h"

#include <keyboard_access.h>
#include <prompts.h>

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bitmap_button.h"
#include "resource.h"

QString ControlName(int id) { return QString::number(id); }

QFont DialogFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return f;
}

// Converts by the font's average letter width and its height, a quarter of the one and an eighth
// of the other making a unit. If the 52 letters take 312 pixels and the height is 13, baseX is
// (312 / 26 + 1) / 2 = 6 and baseY is 13, so 7 by 7 units give 44 / 4 = 11 by 95 / 8 = 11 pixels.
// The added 2 and 4 round to the nearest pixel.
QSize DialogUnits(const QWidget* window, int x, int y) {
    QFontMetrics fm(window ? window->font() : DialogFont());
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = fm.height();
    return QSize((x * baseX + 2) / 4, (y * baseY + 4) / 8);
}

QLabel* StaticText(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

void AddCentredOk(QDialog* dialog, QVBoxLayout* root) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QCoreApplication::translate("CWizardPage", "OK"), dialog);
    ok->setObjectName(ControlName(IDOK));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    root->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
}

QLabel* StaticLine(const QString& text, QWidget* parent) {
    QLabel* label = StaticText(text, parent);
    label->setWordWrap(false);
    return label;
}

CPageWindow::CPageWindow() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Set before anything is measured, since DialogUnits takes its sizes from this window's font.
    setFont(DialogFont());
}

namespace {
// The word each page's picture shows, for a screen reader in the user's language.
[[maybe_unused]] const char* const kPictureWords[] = {
    QT_TRANSLATE_NOOP("Pictures", "BULLETS"), QT_TRANSLATE_NOOP("Pictures", "COMPLETE"),
    QT_TRANSLATE_NOOP("Pictures", "EMAIL"),   QT_TRANSLATE_NOOP("Pictures", "INTRO"),
    QT_TRANSLATE_NOOP("Pictures", "LINKS"),   QT_TRANSLATE_NOOP("Pictures", "PARAGRAPH"),
    QT_TRANSLATE_NOOP("Pictures", "PICTURE"), QT_TRANSLATE_NOOP("Pictures", "TITLE"),
    QT_TRANSLATE_NOOP("Pictures", "WELCOME")};
}  // namespace

// The page's handler ends the window through done(), not reject(), so this does not call itself
// again.
void CPageWindow::reject() {
    if (onCancel)
        onCancel();
    else
        done(IDCANCEL);
}

CWizardPage::CWizardPage(int templateId, QString className, QString caption, QString picture,
                         Frame frame)
    : m_nTemplate(templateId),
      m_strClassName(std::move(className)),
      m_strCaption(std::move(caption)),
      m_strPicture(std::move(picture)),
      m_frame(frame) {}

CWizardPage::~CWizardPage() = default;

int CWizardPage::DoModal() {
    CPageWindow wnd;
    QWidget* area = nullptr;
    QVBoxLayout* layout = nullptr;
    m_pWnd = &wnd;
    // Declared after wnd and so destroyed before it: window() and Control() already give null when
    // the window and its controls go away.
    struct Reset {
        CPageWindow*& p;
        ~Reset() { p = nullptr; }
    } reset{m_pWnd};
    // The order matters: BuildFrame makes the area and layout the page fills, BuildButtons appends
    // to the frame's root layout, the tab order needs every control in place, and OnInitDialog
    // finds the controls by name.
    BuildFrame(wnd, area, layout);
    CreateControls(area, layout);
    BuildButtons(wnd);
    orderTabsByLayout(&wnd);
    OnInitDialog();
    return prompts::exec(wnd);
}

// Hands back area and layout, both owned by wnd through Qt's parent chain, for CreateControls to
// fill.
void CWizardPage::BuildFrame(CPageWindow& wnd, QWidget*& area, QVBoxLayout*& layout) {
    wnd.setObjectName(m_strClassName);
    wnd.setWindowTitle(m_strCaption);
    wnd.onCancel = [this] { OnCancel(); };
    // Every page has the frame's size, so the window does not jump from page to page; the
    // controls of each page are laid out to fit it.
    wnd.setFixedSize(DialogUnits(&wnd, 280, 232));

    auto* root = new QVBoxLayout(&wnd);
    const QSize margin = DialogUnits(&wnd, 7, 7);
    root->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());

    auto* picture = new CBitmapButton(m_strPicture, &wnd);
    picture->setObjectName(ControlName(IDC_PAGE_PICTURE));
    picture->setFocusPolicy(Qt::NoFocus);
    picture->LoadBitmaps();
    // The picture's word is itself the translation key; without a translation the word is used as
    // it stands.
    picture->setAccessibleName(
        QCoreApplication::translate("Pictures", m_strPicture.toUtf8().constData()));

    area = new QWidget(&wnd);
    layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);

    // The splash page has its picture centred above the controls; the other frames put it at their
    // left.
    if (m_frame == Frame::Splash) {
        root->addWidget(picture, 0, Qt::AlignHCenter | Qt::AlignTop);
        root->addWidget(area, 1);
    } else {
        auto* top = new QHBoxLayout;
        top->addWidget(picture, 0, Qt::AlignTop);
        top->addSpacing(margin.width());
        top->addWidget(area, 1);
        root->addLayout(top, 1);
    }
}

void CWizardPage::BuildButtons(CPageWindow& wnd) {
    // The cast holds because BuildFrame has given the window a QVBoxLayout, so that must have run
    // before.
    auto* root = static_cast<QVBoxLayout*>(wnd.layout());
    const QSize margin = DialogUnits(&wnd, 7, 7);
    auto* line = new QFrame(&wnd);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Buttons appear from left to right in the order of these calls.
    auto button = [&](int id, const QString& text) {
        auto* b = new QPushButton(text, &wnd);
        b->setObjectName(ControlName(id));
        b->setMinimumWidth(DialogUnits(&wnd, 50, 0).width());
        buttons->addWidget(b);
        return b;
    };
    if (m_frame != Frame::Splash) {
        QPushButton* previous = button(IDC_PREVIOUS, tr("< &Previous"));
        QObject::connect(previous, &QPushButton::clicked, &wnd, [this] { OnPrevious(); });
    }
    QPushButton* next = button(IDC_NEXT, m_frame == Frame::Splash ? tr("&Begin >") : tr("&Next >"));
    QObject::connect(next, &QPushButton::clicked, &wnd, [this] { OnNext(); });
    buttons->addSpacing(margin.width());
    // On the completion page Next stays visible but disabled, and Done takes the place of Cancel;
    // Escape and the close box still cancel.
    if (m_frame == Frame::Complete) {
        next->setEnabled(false);
        QPushButton* done = button(IDC_DONE, tr("Done"));
        done->setDefault(true);
        QObject::connect(done, &QPushButton::clicked, &wnd, [this] { OnDone(); });
    } else {
        next->setDefault(true);
        QPushButton* cancel = button(IDCANCEL, tr("Cancel"));
        QObject::connect(cancel, &QPushButton::clicked, &wnd, [this] { OnCancel(); });
    }
    root->addLayout(buttons);
}

void CWizardPage::OnInitDialog() { UpdateData(false); }

// The controls are read while m_pWnd is still set, so going back keeps what was typed.
void CWizardPage::OnPrevious() {
    UpdateData(true);
    EndDialog(ID_PAGE_PREVIOUS);
}

void CWizardPage::OnNext() {
    UpdateData(true);
    EndDialog(ID_PAGE_NEXT);
}

// Leaves the window open; Done has an effect only in a page that overrides this.
void CWizardPage::OnDone() {}

// Without UpdateData, changes made since the window opened are not taken into the answers.
void CWizardPage::OnCancel() { EndDialog(IDCANCEL); }

// Does nothing when no window is shown.
void CWizardPage::EndDialog(int code) {
    if (m_pWnd) m_pWnd->done(code);
}
