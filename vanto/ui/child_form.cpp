/*
 * Builds the window of one document: an edit box and a web preview that take turns in the same
 * area, between a strip of font and preview controls and a status bar. The Document works on the
 * edit box's text through an adapter, which is attached once the box exists and detached before
 * the window is torn down. Typing travels the other way, from the edit box and the event filter to
 * the Document's changed mark. Saving, downloading a link, the popup menu and closing are left to
 * others, who are told by signals. Each resize computes the positions of the controls afresh.
 */
#include "child_form.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "clock.h"
#include "edit_box.h"
#include "prompts.h"
#include "text_status.h"
#include "web_preview.h"

namespace {
// A status panel that shows as much of its text as fits, cut in the middle (the ends of a path
// say the most), with the whole text as its tooltip when cut.
class StatusPanel : public QLabel {
  public:
    using QLabel::QLabel;
    // Keeps the whole text apart from the label's own, which may be cut; reading a panel back has
    // to go through fullText().
    void setFullText(const QString& text) {
        m_full = text;
        refresh();
    }
    const QString& fullText() const { return m_full; }
    // Four average characters wide whatever the text is, so a long path can't force the window
    // wider.
    QSize minimumSizeHint() const override {
        return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        // How much fits depends on the width, so the cut is made again from the whole text.
        refresh();
    }

  private:
    void refresh() {
        // Takes the margin off both sides and 4 pixels of slack; this can go below zero in a tiny
        // panel, hence the clamp in the next line.
        const int room = contentsRect().width() - 2 * margin() - 4;
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(room, 0));
        setText(shown);
        setToolTip(shown == m_full ? QString() : m_full);
    }
    QString m_full;
};

int screenDpiX() {
    // Without a primary screen the usual 96 dots per inch stand in.
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(s->logicalDotsPerInchX()) : 96;
}
int screenDpiY() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(s->logicalDotsPerInchY()) : 96;
}
}  // namespace

// The edit box's document as the text of the window's Document.
class ChildForm::BoxText : public DocumentText {
  public:
    explicit BoxText(EditBox* box) : m_box(box) {}
    QByteArrayView bytesView() const override { return m_box->bytesView(); }
    void setBytes(const QByteArray& text) override { m_box->setBytes(text); }
    Result<void> loadFile(const QString& path) override { return m_box->loadFile(path); }
    void replace(qint64 start, qint64 length, const QByteArray& with) override {
        // The edit box refuses changes while read-only, even those made by the program, so the
        // state is lifted for the replacement and then put back as it was.
        const bool readOnly = m_box->isReadOnly();
        m_box->setReadOnly(false);
        m_box->selectBytes(start, length);
        m_box->replaceSelectionBytes(with);
        m_box->setReadOnly(readOnly);
    }

  private:
    EditBox* m_box;
};

// A twip is 1/1440 inch. At 96 dpi, 780 twips give 780 * 96 / 1440 = 52 pixels; the division drops
// fractions, so 100 twips give 6.
int ChildForm::twipsToPixelsX(int twips) { return twips * screenDpiX() / 1440; }
int ChildForm::twipsToPixelsY(int twips) { return twips * screenDpiY() / 1440; }

ChildForm::ChildForm(const Document::Services& services, QWidget* parent)
    : QWidget(parent), m_document(new Document(services, this)) {
    // An accepted close deletes the window, so code that keeps a pointer to it across an event
    // loop needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_strip = new QWidget(this);
    auto* stripLayout = new QGridLayout(m_strip);
    stripLayout->setContentsMargins(2, 0, 2, 0);
    stripLayout->setVerticalSpacing(0);
    m_slider = new QSlider(Qt::Horizontal, m_strip);
    m_slider->setRange(1, 50);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(4);
    m_slider->setValue(12);
    m_slider->setToolTip(tr("Font size"));
    m_slider->setAccessibleName(tr("Font size"));
    m_mono = new QCheckBox(QStringLiteral("Monospace Font"), m_strip);
    m_previewBox = new QCheckBox(QStringLiteral("Preview"), m_strip);
    m_slider->setMinimumWidth(kSliderMinWidth);
    // The grid is still empty here, which is what lets this first call past the early return in
    // arrangeStrip().
    arrangeStrip(false);

    textbox = new EditBox(this);
    textbox->setObjectName(QStringLiteral("textbox"));
    textbox->setAccessibleName(tr("Document text"));
    textbox->setTextFont(QStringLiteral("Arial"), 12);
    // A double-click selects a whole blank-delimited token, so HREF="x"> comes out whole.
    QByteArray word;
    // Covers 0x21 to 0x7e, the printable ASCII characters without the blank.
    for (int c = 0x21; c < 0x7f; ++c) word.append(char(c));
    textbox->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, 0UL, word.constData());
    // Key and input method events reach the box itself, but mouse events reach its viewport, so
    // eventFilter() has to watch both.
    textbox->installEventFilter(this);
    textbox->viewport()->installEventFilter(this);
    setFocusProxy(textbox);
    m_boxText = std::make_unique<BoxText>(textbox);
    m_document->attach(m_boxText.get());
    connect(m_document, &Document::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_document, &Document::wasSaved, this, &ChildForm::documentSaved);

    m_preview = new WebPreview(this);
    m_preview->hide();
    m_preview->setAccessibleName(m_previewBox->text());
    connect(m_preview, &WebPreview::retrievalStarted, this, [this] {
        // Saved before the progress texts overwrite it, to be put back when the retrieval ends or
        // is cancelled.
        m_rememberedPanel = panel(1);
        setPanel(1, QStringLiteral("Getting Document..."));
    });
    connect(m_preview, &WebPreview::progressText, this,
            [this](const QString& t) { setPanel(1, t); });
    connect(m_preview, &WebPreview::retrievalEnded, this, [this] {
        setPanel(1, QStringLiteral("Finished getting document"));
        const QString back = m_rememberedPanel;
        // The finished text stays for a second, and the old one returns only if nothing else was
        // written to the panel meanwhile. With this as context, the call is dropped if the window
        // is gone by then.
        QTimer::singleShot(1000, this, [this, back] {
            if (panel(1) == QLatin1String("Finished getting document")) setPanel(1, back);
        });
    });
    connect(m_preview, &WebPreview::failed, this, [](const QString& e) {
        prompts::show(QStringLiteral("There has been an error.\r\n\r\n") + e);
    });
    // A cancelled preview gives the text back, as it was.
    connect(m_preview, &WebPreview::cancelled, this, [this] {
        setPanel(1, m_rememberedPanel);
        // Unticking the box runs previewToggled(false), which hides the preview and shows the text
        // again.
        m_previewBox->setChecked(false);
    });

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new StatusPanel(m_status);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        // The first panel gets three times the stretch of each other one. Callers count panels
        // from 1, the array from 0.
        m_status->addWidget(m_panels[i], i == 0 ? 3 : 1);
    }
    m_textStatus = new EditorStatus(textbox);
    m_fields = new StatusFields(m_status);
    m_fields->follow(m_textStatus);
    m_status->addPermanentWidget(m_fields);
    m_clock = new QTimer(this);
    auto tick = [this] { setPanel(4, chance::now().time().toString(QStringLiteral("h:mm AP"))); };
    connect(m_clock, &QTimer::timeout, this, tick);
    m_clock->start(1000);
    // Fills the clock panel at once instead of leaving it blank until the first timeout.
    tick();

    connect(textbox, &EditBox::userChanged, m_document, &Document::markChanged);
    // Connected after the slider got its starting value, so setting that value doesn't run
    // applyFontChoice().
    connect(m_slider, &QSlider::valueChanged, this, &ChildForm::applyFontChoice);
    connect(m_mono, &QCheckBox::toggled, this, &ChildForm::applyFontChoice);
    connect(m_previewBox, &QCheckBox::toggled, this, &ChildForm::previewToggled);

    setMinimumSize(twipsToPixelsX(kMinWidthTwips), twipsToPixelsY(kMinHeightTwips));
}

// Members are destroyed before the base class deletes the child objects, so without this the
// document could outlive the text adapter it points to.
ChildForm::~ChildForm() {
    // The box goes before the document: the document may not reach for its text meanwhile.
    m_document->attach(nullptr);
}

void ChildForm::setCaption(const QString& c) {
    m_document->setTitle(c);
    setWindowTitle(c);
}

// Numbers outside 1 to 4 give an empty string here and are ignored by setPanel().
QString ChildForm::panel(int n) const {
    return n >= 1 && n <= 4 ? static_cast<StatusPanel*>(m_panels[n - 1])->fullText() : QString();
}

void ChildForm::setPanel(int n, const QString& text) {
    if (n >= 1 && n <= 4) static_cast<StatusPanel*>(m_panels[n - 1])->setFullText(text);
}

// A notice covers the ordinary panels for ten seconds; the fields added as permanent widgets stay
// visible.
void ChildForm::showNotice(const QString& text) {
    if (text.isEmpty())
        m_status->clearMessage();
    else
        m_status->showMessage(text, 10000);
}

// Both marks are needed: the document's is what eventFilter() tests, the box's stops edits that
// don't come from the keyboard.
void ChildForm::makeNonEditable() {
    m_document->makeNonEditable();
    textbox->setReadOnly(true);
}

void ChildForm::applyFontChoice() {
    // Only the check box changes the family. A slider move keeps the current one and changes just
    // the size.
    if (sender() == m_mono)
        m_family =
            m_mono->isChecked() ? QStringLiteral("Courier New") : QStringLiteral("MS Sans Serif");
    textbox->setTextFont(m_family, m_slider->value());
}

void ChildForm::previewToggled(bool on) {
    if (!on) {
        m_preview->hide();
        textbox->show();
        textbox->setFocus();
        return;
    }
    QString url = m_document->previewUrl();
    if (url.isEmpty()) {
        url = prompts::ask(QStringLiteral("Please type the URL for this document. Vantrel will "
                                          "save the document if necessary and then display it in "
                                          "a Web Preview window."),
                           QStringLiteral("Enter URL"), QStringLiteral("http://"));
        // Leaving here, before the save request, means that giving no address saves nothing.
        if (url.isEmpty()) return;
    }
    if (!m_document->isSaved()) emit saveRequested();
    m_document->setPreviewUrl(url);
    textbox->hide();
    m_preview->show();
    // fromUserInput() adds a scheme when the address was typed without one.
    m_preview->fetch(QUrl::fromUserInput(url));
}

void ChildForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void ChildForm::layoutControls() {
    const int w = width();
    const int h = height();
    if (!m_status->isVisible() && isVisible()) m_status->show();
    const int statusH = m_status->sizeHint().height();
    const int stripH = std::max(m_strip->sizeHint().height(), twipsToPixelsY(780) - 4);
    const int top = twipsToPixelsY(780);
    const int textW = w - twipsToPixelsX(100);
    // At 96 dpi, with a height of 400, a status bar of 22 and a strip of 48, this gives 400 - 22 -
    // 48 - 30 = 300. The text then runs from 52 to 352, leaving a gap above the status bar at 378.
    const int textH = h - statusH - stripH - twipsToPixelsY(450);
    // Too narrow for the slider and both boxes side by side: "Monospace Font" goes below,
    // within the strip's height, so nothing is cut.
    const int oneRow =
        kSliderMinWidth + m_mono->sizeHint().width() + m_previewBox->sizeHint().width() + 24;
    arrangeStrip(w < oneRow);
    m_strip->setGeometry(0, 0, w, stripH);
    m_slider->setMaximumWidth(std::max(0, w - twipsToPixelsX(100)));
    m_status->setGeometry(0, h - statusH, w, statusH);
    if (textW <= 0 || textH <= 0) {
        // The layout cannot be computed: the fallback of the whole window below the strip.
        const int fallbackTop = twipsToPixelsY(840);
        textbox->setGeometry(0, fallbackTop, w, h);
        m_preview->setGeometry(0, fallbackTop, w, h);
        return;
    }
    textbox->setGeometry(0, top, textW, textH);
    m_preview->setGeometry(0, top, textW, textH);
}

void ChildForm::arrangeStrip(bool twoRows) {
    auto* grid = static_cast<QGridLayout*>(m_strip->layout());
    // Called on each resize, so the grid is rebuilt only when the arrangement really changes.
    if (grid->count() > 0 && twoRows == m_stripTwoRows) return;
    m_stripTwoRows = twoRows;
    for (QWidget* c : {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_mono),
                       static_cast<QWidget*>(m_previewBox)})
        grid->removeWidget(c);
    // Stretch belongs to the columns and survives removing the widgets, so it is cleared before
    // the new arrangement sets its own.
    for (int col = 0; col < 3; ++col) grid->setColumnStretch(col, 0);
    if (twoRows) {
        // The wider box gets a row of its own; the slider shares the first with "Preview".
        grid->addWidget(m_slider, 0, 0);
        grid->addWidget(m_previewBox, 0, 1);
        grid->addWidget(m_mono, 1, 0, 1, 2);
        grid->setColumnStretch(0, 1);
    } else {
        grid->addWidget(m_slider, 0, 0);
        grid->addWidget(m_mono, 0, 1);
        grid->addWidget(m_previewBox, 0, 2);
        grid->setColumnStretch(0, 1);
    }
}

bool ChildForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textbox) {
        if (event->type() == QEvent::KeyPress) {
            m_document->markChanged();
            // Returning true keeps the key from the edit box; in a non-editable document this
            // holds for cursor keys too.
            if (m_document->isNonEditable()) return true;
        } else if (event->type() == QEvent::InputMethod && m_document->isNonEditable()) {
            // Composed text can arrive without a key press, so it needs its own test.
            return true;
        }
    } else if (watched == textbox->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            // An exact comparison: Ctrl with Shift or Alt is left to the edit box. The click that
            // opens the popup is swallowed, so it doesn't move the caret.
            if (me->modifiers() == Qt::ControlModifier) {
                emit popupRequested(me->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Look at the selection once the edit box has made it.
            QTimer::singleShot(0, this, &ChildForm::checkHrefSelection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Offers a download when the double-clicked token is a complete link attribute.
// HREF="docs/a.html"> yields docs/a.html, while HREF="a.html">Home doesn't match, because the
// selection must end with the quote and bracket.
void ChildForm::checkHrefSelection() {
    const QString sel = QString::fromLocal8Bit(textbox->selectedBytes());
    static const QRegularExpression href(
        QStringLiteral("^HREF=\"(.*)\">$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = href.match(sel);
    if (!m.hasMatch()) return;
    const QString name = m.captured(1);
    if (prompts::askYesNo(QStringLiteral("Download the file ") + name +
                          QStringLiteral(" from the last current directory?")))
        emit hrefRequested(name);
}

void ChildForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The text says which document it is, as the caption does.
    if (event->type() == QEvent::WindowTitleChange)
        textbox->setAccessibleDescription(windowTitle());
}

void ChildForm::closeEvent(QCloseEvent* event) {
    // Accepted first, so that a receiver of the signal can still call ignore() to keep the window
    // open. The event lives only during this call, so receivers must not hold on to it.
    event->accept();
    emit closeRequested(event);
}
