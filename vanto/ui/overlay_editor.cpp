/*
 * Edits the text of one overlay, or the global variables, previews what the text expands to and
 * saves it. The editor and the read-only preview lie on top of each other in a stack; showPreview
 * runs the interpreter on the unsaved text and hidePreview returns to editing. m_running is true
 * during that run, and closing, saving and a second preview are refused until it ends. saveOverlay
 * writes the overlay file first and the group afterwards, and gives a new overlay its ID only once
 * its file has been written.
 */
#include "overlay_editor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "edit_box.h"
#include "embedded_overlay.h"
#include "keyboard_access.h"
#include "main_overlay_host.h"
#include "overlay_files.h"
#include "overlay_interpreter.h"
#include "overlay_ui.h"
#include "prompts.h"
#include "saving.h"
#include "session.h"
#include "window_util.h"

using overlayui::BusyCursor;

namespace {

// One entry of the variable list: name is what the combo box shows, text is what gets inserted
// into the editor.
struct TemplateEntry {
    const char* name;
    const char* text;
};

// The order is significant: a row of the combo box is used directly as an index into templates(),
// which is built from this same table. The names are only marked for translation here; tr()
// translates them when the list is filled.
const TemplateEntry kTemplates[] = {
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert Global Variable"), "$G$[*variablename*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Make Global Variable For This Vanto Session"),
     "$E$[*comment(name1:value1)(name2:value2)*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Display a message"), "$M$[*Message Text*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "User-Selected Editor Text"), "$T$"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Time"), "$I$"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Date"), "$D$"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "List of Items"),
     "$L$[*Question to ask(Option1:Return1)(Option2:Return2)*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Yes / No Question"),
     "$Y$[*YN Question to ask(Yes:Return1)(No:Return2)*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "User-Entered String"), "$S$[*Question to ask*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert Another Overlay At This Point"),
     "$N$[*Overlay ID of Overlay To Insert*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert A Remote File At This Point"),
     "$R$[*description of file(username:site_username)(password:)(host:host_name)"
     "(dir:dir_with_file)(file:remote_filename)*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert a Local File At This Point"),
     "$K$[*filename*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert A Variable From The Stack"),
     "$Z$[*Stack Position Number*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert Data From A URL"), "$U$[*URL*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert A TimeStamp"), "$H$"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Insert The Entire Editor Text"), "$P$"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Save The File Locally After Overlay Is Applied"),
     "$B$[*filename*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Save The File Remotely After Overlay Is Applied"),
     "$W$[*description of file(username:site_username)(password:)(host:host_name)"
     "(dir:dir_to_put_file)(file:remote_filename)*]"},
    {QT_TRANSLATE_NOOP("OverlayEditorDialog", "Mail This Document After Overlay Is Applied"),
     "$Q$[*group name(email1:subject1)(email2:subject2)*]"},
};

// Pairs the letter between the dollar signs of a directive with the title shown while it is
// processed.
struct ProgressEntry {
    char code;
    const char* title;
};

// Searched from the top by progressTitle. A letter that is not listed is no error: the
// interpreter's own text is then shown.
const ProgressEntry kProgress[] = {
    {'M', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Displaying Message")},
    {'E', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Making Global Variables")},
    {'G', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Obtaining Global Variable")},
    {'N', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Another Overlay")},
    {'R', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting A Remote File")},
    {'K', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Opening Local File")},
    {'U', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting URL")},
    {'L', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Showing List")},
    {'Y', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Displaying Yes/No Question")},
    {'S', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Asking Freetext Question")},
    {'T', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Selected Text")},
    {'P', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Entire Document")},
    {'I', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Time")},
    {'H', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Timestamp")},
    {'D', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Inserting Date")},
    {'Z', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Obtaining Stack Variable")},
    {'B', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Saving file locally")},
    {'W', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Saving File Remotely")},
    {'Q', QT_TRANSLATE_NOOP("OverlayEditorDialog", "Mailing File")},
};

}  // namespace

// Built once, on the first call, in the order of kTemplates, so that a row of the combo box finds
// its text here.
const QList<QByteArray>& OverlayEditorDialog::templates() {
    static const QList<QByteArray> list = [] {
        QList<QByteArray> l;
        for (const auto& t : kTemplates) l << QByteArray(t.text);
        return l;
    }();
    return list;
}

// Turns the interpreter's progress text into a window title. Text that fits neither known form is
// returned unchanged.
QString OverlayEditorDialog::progressTitle(const QString& progress) {
    // The interpreter names a directive as "Processing Directive $X$".
    static const QString prefix = QStringLiteral("Processing Directive $");
    // The text must be the prefix plus exactly two characters, the letter and the closing dollar
    // sign. "Processing Directive $M$" passes, the letter M is read right after the prefix, and
    // the title becomes "Displaying Message".
    if (progress.size() == prefix.size() + 2 && progress.startsWith(prefix) &&
        progress.endsWith(QLatin1Char('$'))) {
        const QChar code = progress.at(prefix.size());
        for (const auto& p : kProgress)
            if (code == QLatin1Char(p.code)) return tr(p.title);
    }
    // Each message of a mail directive: "Mailing File To: " and the recipient.
    static const QString mailingTo = QStringLiteral("Mailing File To: ");
    if (progress.startsWith(mailingTo))
        return tr("Mailing File To: ") + progress.mid(mailingTo.size());
    return progress;
}

// Builds the window for both modes. When variables are edited the given id is ignored and the
// fixed name of the variables file is used; otherwise an empty id stands for an overlay that has
// not been saved yet, and saveOverlay then asks for a title.
OverlayEditorDialog::OverlayEditorDialog(Session& session, OverlayGroup& group, Mode mode,
                                         const QByteArray& id, const QByteArray& text,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_manager(group),
      m_mode(mode),
      m_id(mode == Mode::EditVariables ? QByteArray("00000000.var") : id) {
    setObjectName(QStringLiteral("newoverlay"));
    m_title = mode == Mode::EditVariables ? tr("Edit Global Variables") : tr("Overlay Editor");
    setWindowTitle(m_title);

    overlay = new EditBox(this);
    overlay->setObjectName(QStringLiteral("overlay"));
    overlay->setAccessibleName(m_title);
    overlay->setBytes(text);
    // Mouse events go to the viewport of the text box and key events to the box itself, which is
    // why the editor needs a filter on both.
    overlay->viewport()->installEventFilter(this);
    // Esc belongs to Cancel, not to the text boxes.
    overlay->installEventFilter(this);
    expansion = new EditBox(this);
    expansion->setObjectName(QStringLiteral("expansion"));
    expansion->setReadOnly(true);
    expansion->setAccessibleName(tr("Preview"));
    expansion->installEventFilter(this);
    overlay->setMinimumSize(560, 320);
    // Editor and preview share one place, with one of them visible at a time. The editor is added
    // first and is therefore the one shown at the start.
    auto* textStack = new QStackedLayout;
    textStack->addWidget(overlay);
    textStack->addWidget(expansion);

    templateList = new QComboBox(this);
    templateList->setObjectName(QStringLiteral("templateList"));
    templateLabel =
        labelFor(tr("Select a &variable to insert in the overlay editor:"), templateList);
    for (const auto& t : kTemplates) templateList->addItem(tr(t.name));
    // Nothing is preselected, so the list shows no entry until the user picks one; insertTemplate
    // returns to this state after each choice.
    templateList->setCurrentIndex(-1);

    idFrame = new QGroupBox(tr("Overlay ID"), this);
    idFrame->setObjectName(QStringLiteral("idFrame"));
    auto* idHint = new QLabel(tr("Click on the overlay ID to copy it to the clipboard."), idFrame);
    idHint->setWordWrap(true);
    idLabel = new QLabel(overlayui::display(m_id), idFrame);
    idLabel->setObjectName(QStringLiteral("overlayId"));
    idLabel->setCursor(Qt::PointingHandCursor);
    QFont idFont = idLabel->font();
    idFont.setBold(true);
    idLabel->setFont(idFont);
    idLabel->installEventFilter(this);
    // Space, Enter or Ctrl+C copy it too, for whoever cannot click.
    idLabel->setFocusPolicy(Qt::StrongFocus);
    idLabel->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border-color: "
                       "palette(highlight); }"));
    idLabel->setAccessibleName(idFrame->title());
    idLabel->setAccessibleDescription(idHint->text());
    auto* idLayout = new QVBoxLayout(idFrame);
    idLayout->addWidget(idHint);
    idLayout->addWidget(idLabel);

    stackList = new QListWidget(this);
    stackList->setObjectName(QStringLiteral("stackList"));
    stackLabel = labelFor(tr("Variable &Stack:"), stackList);
    // Enter or Space on an entry tells its position, as a click does.
    stackList->installEventFilter(this);

    showPreviewButton = new QPushButton(tr("Show Preview"), this);
    showPreviewButton->setObjectName(QStringLiteral("showPreview"));
    hidePreviewButton = new QPushButton(tr("Hide Preview"), this);
    hidePreviewButton->setObjectName(QStringLiteral("hidePreview"));
    saveButton = new QPushButton(
        mode == Mode::EditVariables ? tr("Update Variables") : tr("Save Overlay"), this);
    saveButton->setObjectName(QStringLiteral("save"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    smallFont = new QCheckBox(tr("Small Font"), this);
    smallFont->setObjectName(QStringLiteral("smallFont"));
    // Buttons in a QDialog are auto-default, so Enter could press one of them. With this off,
    // Enter in the lists cannot save or cancel by accident.
    for (QPushButton* b : {showPreviewButton, hidePreviewButton, saveButton, cancelButton})
        b->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(idFrame);
    side->addWidget(stackLabel);
    side->addWidget(stackList, 1);
    side->addStretch(0);
    side->addWidget(smallFont);
    side->addWidget(showPreviewButton);
    side->addWidget(hidePreviewButton);
    side->addWidget(saveButton);
    side->addWidget(cancelButton);
    auto* sideBox = new QWidget(this);
    sideBox->setLayout(side);
    sideBox->setFixedWidth(220);

    auto* top = new QHBoxLayout;
    top->addLayout(textStack, 1);
    top->addWidget(sideBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(templateLabel);
    layout->addWidget(templateList);

    // The window opens in its editing state, and showPreview brings these three out. For global
    // variables the template list, the ID and the preview button are hidden as well, since that
    // mode offers no preview.
    stackLabel->hide();
    stackList->hide();
    hidePreviewButton->hide();
    if (mode == Mode::EditVariables) {
        templateLabel->hide();
        templateList->hide();
        idFrame->hide();
        showPreviewButton->hide();
    }
    // Needs the check box and both text boxes, so it comes after they are made. This first call
    // also uses up the opening font size.
    applyFont();
    // Hidden widgets do not count in the size hint, so this follows the hiding above. The size is
    // at least 820 by 470 and then stays fixed, also when the preview brings out the stack list.
    setFixedSize(sizeHint().expandedTo(QSize(820, 470)));
    orderTabsByLayout(this);

    // activated comes only from a choice by the user, so the setCurrentIndex(-1) at the end of
    // insertTemplate does not call it again.
    connect(templateList, &QComboBox::activated, this, &OverlayEditorDialog::insertTemplate);
    connect(showPreviewButton, &QPushButton::clicked, this, &OverlayEditorDialog::showPreview);
    connect(hidePreviewButton, &QPushButton::clicked, this, &OverlayEditorDialog::hidePreview);
    connect(saveButton, &QPushButton::clicked, this, &OverlayEditorDialog::saveOverlay);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(smallFont, &QCheckBox::toggled, this, &OverlayEditorDialog::applyFont);
    connect(stackList, &QListWidget::itemClicked, this, &OverlayEditorDialog::stackClicked);
    m_textStack = textStack;
}

OverlayEditorDialog::~OverlayEditorDialog() = default;

// The base class handles the event first; centring here repeats each time the window is shown.
void OverlayEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreMidpointOnScreen(this);
}

// Sets the same font in editor and preview. The first call, from the constructor with the box
// unticked, gives 11.25 points; after that m_fontChosen is set, and the check box switches between
// 8 and 11.
void OverlayEditorDialog::applyFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    if (smallFont->isChecked())
        f.setPointSize(8);
    else if (m_fontChosen)
        f.setPointSize(11);
    else
        f.setPointSizeF(11.25);  // the size the window opens with
    m_fontChosen = true;
    overlay->setFont(f);
    expansion->setFont(f);
}

void OverlayEditorDialog::insertTemplate(int index) {
    if (index >= 0 && index < templates().size()) {
        const qint64 caret = overlay->caretPos();
        // An empty selection at the caret makes the replacement a pure insertion, so text the user
        // had selected is not overwritten. The caret is then put back in front of the new text:
        // with the caret at 5, "$T$" fills bytes 5 to 7 and the caret is at 5 again.
        overlay->selectBytes(caret, 0);
        overlay->replaceSelectionBytes(templates().at(index));
        overlay->setCaretPos(caret);
    }
    templateList->setCurrentIndex(-1);
    overlay->setFocus();
}

// Runs the overlay as it stands in the editor, saved or not, and shows the resulting text and
// variable stack. The window is switched to its preview state and emptied first, so results of an
// earlier run are not on view while the new one works.
void OverlayEditorDialog::showPreview() {
    if (m_running) return;
    stackLabel->show();
    stackList->show();
    hidePreviewButton->show();
    showPreviewButton->hide();
    templateLabel->hide();
    templateList->hide();
    m_textStack->setCurrentWidget(expansion);
    stackList->clear();
    expansion->setBytes({});

    // The interpreter names each directive as it goes; this window shows it as its title.
    struct TitleProgress : ProgressView {
        explicit TitleProgress(OverlayEditorDialog& editor) : window(editor) {}
        void showProgress(const QString& text) override {
            window.setWindowTitle(progressTitle(text));
        }
        OverlayEditorDialog& window;
    } title(*this);
    // Sends the interpreter's progress to title until this function returns. It is declared after
    // title and so destroyed before it, which means the host does not keep a reference to an
    // object that is gone.
    const MainOverlayHost::ShowingProgress showing(m_session.overlayHost(), title);
    // A run may wait on the network with events flowing; the window must outlive it.
    m_running = true;
    // The buttons are disabled for the user's eye; the m_running tests in reject, saveOverlay and
    // stackClicked also stop calls that do not come from a button, such as Esc.
    for (QPushButton* b : {hidePreviewButton, saveButton, cancelButton}) b->setEnabled(false);
    OverlayContext context = m_session.overlayContext();
    const OverlayResult result =
        RunOverlay(context, overlay->bytes(), kSaveSelection.toByteArray(), false);
    for (QPushButton* b : {hidePreviewButton, saveButton, cancelButton}) b->setEnabled(true);
    m_running = false;
    // The last progress text would otherwise stay in the title bar.
    setWindowTitle(m_title);

    for (const QByteArray& entry : result.stack) stackList->addItem(overlayui::display(entry));
    expansion->setBytes(result.text);
}

// Cancel and Esc both end here. During a preview they are ignored, because RunOverlay has yet to
// return into showPreview, which goes on using this window.
void OverlayEditorDialog::reject() {
    if (!m_running) QDialog::reject();
}

// Reverses what showPreview changed. The edited text was never touched, so bringing the editor
// back to the front is enough. The mode is asked so that editing variables does not bring out
// controls the constructor hid.
void OverlayEditorDialog::hidePreview() {
    stackLabel->hide();
    stackList->hide();
    hidePreviewButton->hide();
    m_textStack->setCurrentWidget(overlay);
    showPreviewButton->setVisible(m_mode != Mode::EditVariables);
    templateLabel->setVisible(m_mode != Mode::EditVariables);
    templateList->setVisible(m_mode != Mode::EditVariables);
}

void OverlayEditorDialog::stackClicked(QListWidgetItem* item) {
    if (m_running || !item) return;
    // Positions count from 0 in the order the interpreter returned the stack, so the top entry of
    // the list is reported as 0.
    prompts::show(tr("This variable is at position # ") + QString::number(stackList->row(item)));
}

void OverlayEditorDialog::copyId() {
    // A new overlay has no ID before its first save, and the clipboard is then left as it is.
    if (!m_id.isEmpty()) QGuiApplication::clipboard()->setText(overlayui::display(m_id));
}

// Gives the child widgets their extra keys and clicks. Returning true stops the event there;
// false, or the call of the base class at the end, lets the widget handle it as usual.
bool OverlayEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the text box does. Only Esc without modifiers is taken.
    if ((watched == overlay || watched == expansion) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    if (watched == idLabel && event->type() == QEvent::MouseButtonRelease) {
        copyId();
        return false;
    }
    if (watched == stackList && event->type() == QEvent::KeyPress && stackList->currentItem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            stackClicked(stackList->currentItem());
            return true;
        }
    }
    if (watched == idLabel && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Space ||
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            copyId();
            return true;
        }
    }
    if (watched == overlay->viewport()) {
        // The press has moved the caret; the position is told when the button is let go.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            // Compared for equality, so Ctrl together with another modifier does not count. The
            // flag is remembered until the button is released, and the release is still passed on
            // to the box after the message.
            m_ctrlPress = me->modifiers() == Qt::ControlModifier;
        } else if (event->type() == QEvent::MouseButtonRelease && m_ctrlPress) {
            m_ctrlPress = false;
            prompts::show(tr("The cursor is at position ") + QString::number(overlay->caretPos()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Saves and closes the window. Each return before accept() leaves the editor open with its text,
// whether the user declined a question or a step failed. The group is made sure of before the
// title is asked for, so the user does not type one in vain.
void OverlayEditorDialog::saveOverlay() {
    if (m_running) return;
    // The overlay file keeps what it is given, and every page it is applied to would carry it.
    if (m_mode != Mode::EditVariables && !mayPublishPasswords(*overlay, this)) return;
    const WorkingDir& dir = m_session.workingDir();
    // A working copy: m_id is set only after the file has been written. If writing fails for a new
    // overlay, m_id is still empty and the next attempt asks for a title again.
    QByteArray id = m_id;
    QByteArray title;
    const bool fresh = id.isEmpty();
    if (fresh) {
        if (!m_manager.ensureGroup(tr("the overlay has not been saved"))) return;
        const QString answer =
            prompts::ask(tr("Please type in a title for this overlay."), {}, tr("Overlay Title"));
        if (answer.isEmpty()) return;
        title = overlayui::oneLine(answer);
        id = overlayfiles::newOverlayId(dir);
        // An empty result means no ID is free, and nothing has been written at that point.
        if (id.isEmpty()) {
            prompts::show(
                tr("There is no free overlay ID left in the overlay directory, so the overlay has "
                   "not been saved."),
                {}, prompts::Icon::Exclamation);
            return;
        }
    }

    BusyCursor busy;
    if (const auto written = overlayfiles::writeOverlay(dir, id, overlay->bytes()); !written) {
        const Failure& error = written.failure();
        // The busy cursor is given up before the message, which waits for the user.
        busy.release();
        prompts::show(overlayui::problem(tr("There was a problem saving the overlay file."),
                                         error.description),
                      {}, prompts::Icon::Exclamation);
        return;  // the editor stays open with the text
    }
    if (fresh) {
        // From now on this overlay has its ID, also if the group file cannot be written.
        m_id = id;
        idLabel->setText(overlayui::display(id));
        // Only a new overlay is added to the group. One that already had an ID would otherwise be
        // listed twice.
        m_manager.appendOverlay(title, id);
    }
    busy.release();
    m_manager.writeGroup();
    busy.acquire();
    // The session holds the variables in memory, so after their file has been written they are
    // loaded again. Without this, overlays would go on using the old values.
    if (id == "00000000.var")
        m_session.variables().LoadGlobalVariables(overlayfiles::variablesFile(dir));
    busy.release();
    accept();
}
