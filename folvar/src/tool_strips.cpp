// The two tool strips and the press-and-hold help of their buttons.
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "browser_link.h"
#include "button_pictures.h"
#include "frmFolvarin.h"

namespace {

// One picture button of the top strip. picture does double duty: untranslated it tells
// drawButtonPicture what to draw, translated it is the accessible name. down and up are the object
// names of the two labels that keep the drawn pictures.
struct ImageButton {
    const char* name;
    const char* picture;
    const char* down;
    const char* up;
    const char* help;
};

// Listed in strip order. Names must match the onClick calls in buildToolStrips letter for letter,
// as with the capital in ImgSave, because the lookup is exact.
const ImageButton kImageButtons[] = {
    {"imgNew", QT_TRANSLATE_NOOP("frmFolvarin", "New"), "ImgNewDown", "ImgNewUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Creates a new document.")},
    {"imgOpen", QT_TRANSLATE_NOOP("frmFolvarin", "Open"), "imgOpenDn", "imgOpenUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Opens a document.")},
    {"ImgSave", QT_TRANSLATE_NOOP("frmFolvarin", "Save"), "imgSaveDn", "imgSaveUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Saves the current document.")},
    {"imgPrint", QT_TRANSLATE_NOOP("frmFolvarin", "Print"), "imgPrintDn", "imgPrintUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Prints the current document.")},
    {"imgCut", QT_TRANSLATE_NOOP("frmFolvarin", "Cut"), "ImgCutDn", "imgCutUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Cut Text.")},
    {"imgCopy", QT_TRANSLATE_NOOP("frmFolvarin", "Copy"), "ImgCopyDn", "imgCopyUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Copy Text.")},
    {"imgPaste", QT_TRANSLATE_NOOP("frmFolvarin", "Paste"), "imgPasteDn", "imgPasteUp",
     QT_TRANSLATE_NOOP("frmFolvarin", "Paste Text.")},
};

// A button with a caption; name is also how the click handlers find it.
struct TextButton {
    const char* name;
    const char* caption;
    const char* help;  // nullptr: no status text
};

// Most of these names are also entries of the tag table, through which connectTagButtons wires
// them; cmdHR and cmdFontOption have no entry there.
const TextButton kTopButtons[] = {
    {"cmdBold", "B", QT_TRANSLATE_NOOP("frmFolvarin", "Bold tags.")},
    {"cmdItalic", "i", QT_TRANSLATE_NOOP("frmFolvarin", "Italic tags.")},
    {"cmdUnderline", "u", QT_TRANSLATE_NOOP("frmFolvarin", "Underline tags.")},
    {"cmdBreak", QT_TRANSLATE_NOOP("frmFolvarin", "Break"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Insert a line break in the document.")},
    {"cmdHR", QT_TRANSLATE_NOOP("frmFolvarin", "HR"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Insert a horizontal rule in the document.")},
    {"cmdCenter", QT_TRANSLATE_NOOP("frmFolvarin", "Center"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Center tags.")},
    {"cmdFontOption", QT_TRANSLATE_NOOP("frmFolvarin", "Font Options"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Changes fonts Size, Color, and Face options.")},
    {"cmdPre", QT_TRANSLATE_NOOP("frmFolvarin", "PRE"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Preformatted text tags.")},
    {"cmdP", "P", nullptr},
    {"cmdAlign", QT_TRANSLATE_NOOP("frmFolvarin", "Align"), nullptr},
};

const TextButton kRightButtons[] = {
    {"SScmdLink", QT_TRANSLATE_NOOP("frmFolvarin", "Link"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Links a URL to the selected text in the document.")},
    {"SScmdImage", QT_TRANSLATE_NOOP("frmFolvarin", "Image"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Adds images to the document.")},
    {"cmdAnchor", QT_TRANSLATE_NOOP("frmFolvarin", "Anchor"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Creates an Anchor in the document.")},
    {"cmdEmbed", QT_TRANSLATE_NOOP("frmFolvarin", "Embed"),
     QT_TRANSLATE_NOOP("frmFolvarin",
                       "Embeds a file into the document - Shockwave, Java, AVI files, etc.")},
};

// The order is fixed: buildToolStrips assigns these by index to m_command1, m_cmdReload and
// m_cmdUpdateBrowser.
const TextButton kBrowserButtons[] = {
    {"Command1", QT_TRANSLATE_NOOP("frmFolvarin", "&Launch"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Launches Web browser.")},
    {"cmdReload", QT_TRANSLATE_NOOP("frmFolvarin", "&Reload"),
     QT_TRANSLATE_NOOP("frmFolvarin", "Saves document and reloads Web browser with saved file.")},
    {"cmdUpdateBrowser", QT_TRANSLATE_NOOP("frmFolvarin", "&Update"),
     QT_TRANSLATE_NOOP("frmFolvarin",
                       "Updates Web browser with current active Folvarin document.")},
};

// Dynamic properties set on the buttons, so that one eventFilter can serve them all without a
// table of its own: the help text, and the labels with the pressed and released pictures.
const char* const kHelpProperty = "folvarPressText";
const char* const kDownProperty = "folvarDownPicture";
const char* const kUpProperty = "folvarUpPicture";

// Makes the button but neither lays it out nor installs the event filter; the caller has to do
// both, or the press help stays silent.
QPushButton* textButton(QWidget* parent, const TextButton& b) {
    auto* button = new QPushButton(QCoreApplication::translate("frmFolvarin", b.caption), parent);
    button->setObjectName(QLatin1String(b.name));
    // The commands work on the document, which keeps the focus.
    button->setFocusPolicy(Qt::NoFocus);
    // Without help the property stays unset, and eventFilter takes that as a sign to ignore the
    // button.
    if (b.help) {
        button->setProperty(kHelpProperty, QCoreApplication::translate("frmFolvarin", b.help));
        button->setAccessibleDescription(QCoreApplication::translate("frmFolvarin", b.help));
    }
    return button;
}

}  // namespace

// Builds the top strip, then the right one, and connects the clicks last, since onClick can only
// find buttons that already exist. The handlers read m_browser when clicked, not here.
void frmFolvarin::buildToolStrips() {
    auto* top = new QToolBar(this);
    top->setObjectName(QStringLiteral("Picture1"));
    top->setMovable(false);
    top->setFloatable(false);
    // Keeps the strip out of the context menu in which a main window offers its tool bars for
    // hiding.
    top->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, top);

    for (const ImageButton& b : kImageButtons) {
        auto* button = new QToolButton(top);
        button->setObjectName(QLatin1String(b.name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setProperty(kHelpProperty, QCoreApplication::translate("frmFolvarin", b.help));
        // The hidden companions that hold the pressed and released pictures.
        const QString kind = QString::fromLatin1(b.picture);
        auto* down = new QLabel(top);
        down->setObjectName(QLatin1String(b.down));
        down->setPixmap(drawButtonPicture(kind, true));
        down->hide();
        auto* up = new QLabel(top);
        up->setObjectName(QLatin1String(b.up));
        up->setPixmap(drawButtonPicture(kind, false));
        up->hide();
        // Stored as QObject pointers because eventFilter reads back exactly that type and then
        // casts to QLabel. The labels belong to the same strip as the button.
        button->setProperty(kDownProperty, QVariant::fromValue<QObject*>(down));
        button->setProperty(kUpProperty, QVariant::fromValue<QObject*>(up));
        button->setIcon(QIcon(up->pixmap()));
        button->setIconSize(up->pixmap().size());
        button->setToolTip(QCoreApplication::translate("frmFolvarin", b.help));
        button->setAccessibleName(tr(b.picture));
        button->setAccessibleDescription(QCoreApplication::translate("frmFolvarin", b.help));
        top->addWidget(button);
        // Needed for both the status text and the change of picture while the button is held.
        button->installEventFilter(this);
    }
    top->addSeparator();
    for (const TextButton& b : kTopButtons) {
        QPushButton* button = textButton(top, b);
        QFont f = button->font();
        if (qstrcmp(b.name, "cmdBold") == 0) {
            f.setFamily(QStringLiteral("Times New Roman"));
            f.setStyleHint(QFont::Serif);
            f.setBold(true);
            // The one-letter captions show their effect; read out, they need the word.
            button->setAccessibleName(tr("Bold"));
        } else if (qstrcmp(b.name, "cmdItalic") == 0) {
            f.setItalic(true);
            button->setAccessibleName(tr("Italic"));
        } else if (qstrcmp(b.name, "cmdUnderline") == 0) {
            f.setUnderline(true);
            button->setAccessibleName(tr("Underline"));
        }
        button->setFont(f);
        // As wide as the caption needs, so the whole strip fits a normal window.
        const int textWidth = QFontMetrics(f).horizontalAdvance(button->text());
        // f already has its bold or italic style, so the width measured is that of the caption as
        // drawn. A caption 40 pixels wide gives 58; one of 8 would give 26 and is raised to 28.
        button->setFixedWidth(std::max(textWidth + 18, 28));
        top->addWidget(button);
        button->installEventFilter(this);
    }

    auto* right = new QToolBar(this);
    right->setObjectName(QStringLiteral("Picture3"));
    right->setMovable(false);
    right->setFloatable(false);
    right->toggleViewAction()->setVisible(false);
    addToolBar(Qt::RightToolBarArea, right);
    auto* panel = new QWidget(right);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    int row = 0;
    for (const TextButton& b : kRightButtons) {
        QPushButton* button = textButton(panel, b);
        // Spans both columns, which exist for the headings further down.
        grid->addWidget(button, row++, 0, 1, 2);
        button->installEventFilter(this);
    }
    for (int h = 1; h <= 6; ++h) {
        const QByteArray name = "cmdH" + QByteArray::number(h);
        const QString caption = QStringLiteral("H%1").arg(h);
        auto* button = new QPushButton(caption, panel);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty(kHelpProperty, tr("Heading %1 tags.").arg(h));
        // Two headings to a row: H1 and H2 share the first, and H5 gets row offset 2, column 0.
        // With four buttons above, that is grid row 6.
        grid->addWidget(button, row + (h - 1) / 2, (h - 1) % 2);
        button->installEventFilter(this);
    }
    // Steps past the three heading rows, so the browser group lands below them.
    row += 3;
    auto* group = new QGroupBox(tr("Browser"), panel);
    group->setObjectName(QStringLiteral("Frame1"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    QPushButton* browser[3];
    for (int i = 0; i < 3; ++i) {
        browser[i] = textButton(group, kBrowserButtons[i]);
        // The browser buttons start out disabled; the members set below keep them within reach of
        // the window.
        browser[i]->setEnabled(false);
        groupLayout->addWidget(browser[i]);
        browser[i]->installEventFilter(this);
    }
    m_command1 = browser[0];
    m_cmdReload = browser[1];
    m_cmdUpdateBrowser = browser[2];
    grid->addWidget(group, row++, 0, 1, 2);
    // row is now the empty one under the group; it takes all spare height and keeps the controls
    // together at the top.
    grid->setRowStretch(row, 1);
    right->addWidget(panel);

    // The commands of the image buttons and the browser group; the tag buttons are wired by
    // the tag commands.
    auto onClick = [this](const char* name, auto slot) {
        // A name that is not found is skipped. Searching for the common base class covers tool
        // buttons and push buttons alike.
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(name)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    onClick("imgNew", [this] { newDocumentWithTemplate(); });
    onClick("imgOpen", [this] { openDocument(); });
    onClick("ImgSave", [this] { saveDocument(activeDocument()); });
    onClick("imgPrint", [this] { printDocument(); });
    // Cut, copy and paste are passed on as the classic key strokes Shift+Delete, Ctrl+Insert and
    // Shift+Insert.
    onClick("imgCut", [this] { sendEditKey(Qt::Key_Delete, Qt::ShiftModifier); });
    onClick("imgCopy", [this] { sendEditKey(Qt::Key_Insert, Qt::ControlModifier); });
    onClick("imgPaste", [this] { sendEditKey(Qt::Key_Insert, Qt::ShiftModifier); });
    onClick("Command1", [this] { m_browser->launch(); });
    onClick("cmdReload", [this] { m_browser->reload(); });
    onClick("cmdUpdateBrowser", [this] { m_browser->update(); });
}

// Watches without consuming: every event goes on to the base class, so buttons still click as
// usual. It serves the strip buttons and the background of the document area.
bool frmFolvarin::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A quick second press arrives as a double click instead of a press, so it has to be listed
    // too, or the help would be missing for it.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        watched->property(kHelpProperty).isValid()) {
        // Any mouse button held on a button shows its help; releasing clears it.
        const bool pressed = type != QEvent::MouseButtonRelease;
        if (pressed)
            statusBar()->showMessage(watched->property(kHelpProperty).toString());
        else
            statusBar()->clearMessage();
        // Only the picture buttons are tool buttons; push buttons get the status text alone.
        if (auto* tool = qobject_cast<QToolButton*>(watched)) {
            auto* picture = qobject_cast<QLabel*>(
                watched->property(pressed ? kDownProperty : kUpProperty).value<QObject*>());
            // Without a label the icon stays as it is.
            if (picture) tool->setIcon(QIcon(picture->pixmap()));
        }
    } else if (m_mdi && watched == m_mdi->viewport() && type == QEvent::MouseButtonRelease) {
        // The cast relies on the event type tested just above. The File menu opens when the right
        // button is released, at the screen position that popup expects.
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) m_fileMenu->popup(me->globalPosition().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}
