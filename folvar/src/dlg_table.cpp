/*
 * Lets the user size a table, fill its cells and insert the whole as HTML. The count fields drive
 * Grid1 through sizeChanged(), and the grid holds the cell texts. Cells are not edited in place:
 * txtTable edits the current one, with cellTextChanged() copying from box to grid and
 * currentCellChanged() from grid to box. ok() inserts what markup() assembles, one BuildRow() per
 * grid row. The constructor needs its connections made before it sets the first counts, as those
 * signals size the grid.
 */
#include "dlg_table.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int kMinColumnTwips = 600;

// A twip is 1/1440 inch. Multiplying first keeps the precision: 600 twips at 96 dpi is 57600 /
// 1440 = 40 pixels, whereas 600 / 1440 alone would be 0.
int twipsToPixels(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

// The whole number a Rows or Columns field holds, or 0 when it holds none that can be used.
int countIn(const QLineEdit* field) {
    bool ok = false;
    // So " 12 " gives 12, while "", "0", "-3" and "2.5" all give 0.
    const int n = field->text().trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 0;
}

// Selects a number box's text when it takes the focus, so that what is typed replaces the
// number instead of joining it. A click places the cursor after the focus came, hence the
// later selection.
class SelectOnFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The zero timer runs once the events now being handled are done. Passing the field as
        // context drops the call if the field is deleted before then.
        if (event->type() == QEvent::FocusIn)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
        // The event is only observed here and passed on, so the field still gets its focus.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

frmTable::frmTable(QWidget* parent, TagInserter insert)
    : QDialog(parent), m_insert(std::move(insert)) {
    setObjectName("frmTable");
    makeElementDialog(this, tr("Table"));

    // One filter, owned by the dialog, serves all the short fields.
    auto* selectOnFocus = new SelectOnFocus(this);
    auto shortField = [this, selectOnFocus](const char* name) {
        auto* f = named(new QLineEdit(this), name);
        // Three characters cap the row and column counts at 999.
        f->setMaxLength(3);
        f->setMaximumWidth(60);
        f->installEventFilter(selectOnFocus);
        return f;
    };
    lblFirst = named(new QLabel(tr("Select Number of Rows and Columns FIRST!"), this), "lblFirst");
    txtRows = shortField("txtRows");
    txtCols = shortField("txtCols");
    txtCaption = named(new QLineEdit(this), "txtCaption");
    optTop = named(new QRadioButton(tr("Top"), this), "optTop");
    optBottom = named(new QRadioButton(tr("Bottom"), this), "optBottom");
    chkHeaderRow = named(new QCheckBox(tr("Header row"), this), "chkHeaderRow");
    txtCellPadding = shortField("txtCellPadding");
    txtCellSpacing = shortField("txtCellSpacing");
    txtBorderWidth = shortField("txtBorderWidth");
    txtWidth = shortField("txtWidth");
    Grid1 = named(new QTableWidget(this), "Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->horizontalHeader()->setDefaultSectionSize(twipsToPixels(this, kMinColumnTwips));
    Grid1->setMinimumSize(360, 160);
    Grid1->setAccessibleName(tr("Table cells"));
    txtTable = named(new QLineEdit(this), "txtTable");
    hsbWidth = named(new QScrollBar(Qt::Horizontal, this), "hsbWidth");
    // In twips; at 96 dpi this runs from 40 to 266 pixels.
    hsbWidth->setRange(kMinColumnTwips, 4000);
    hsbWidth->setPageStep(100);
    hsbWidth->setValue(kMinColumnTwips);
    // Its label's key and Tab reach it, and the arrow keys then set the width.
    hsbWidth->setFocusPolicy(Qt::StrongFocus);
    cmdOk = named(new QPushButton(tr("&OK"), this), "cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblFirst, 0, 0, 1, 4);
    grid->addWidget(labelFor(tr("&Rows:"), txtRows), 1, 0);
    grid->addWidget(txtRows, 1, 1);
    grid->addWidget(labelFor(tr("Co&lumns:"), txtCols), 1, 2);
    grid->addWidget(txtCols, 1, 3);
    grid->addWidget(labelFor(tr("Ca&ption:"), txtCaption), 2, 0);
    grid->addWidget(txtCaption, 2, 1, 1, 3);
    grid->addWidget(optTop, 3, 1);
    grid->addWidget(optBottom, 3, 2);
    grid->addWidget(chkHeaderRow, 3, 3);
    grid->addWidget(labelFor(tr("Cell Pa&dding:"), txtCellPadding), 4, 0);
    grid->addWidget(txtCellPadding, 4, 1);
    grid->addWidget(labelFor(tr("Cell &Spacing:"), txtCellSpacing), 4, 2);
    grid->addWidget(txtCellSpacing, 4, 3);
    grid->addWidget(labelFor(tr("&Border Width:"), txtBorderWidth), 5, 0);
    grid->addWidget(txtBorderWidth, 5, 1);
    grid->addWidget(labelFor(tr("Table &Width:"), txtWidth), 5, 2);
    grid->addWidget(txtWidth, 5, 3);
    grid->addWidget(Grid1, 6, 0, 1, 4);
    grid->addWidget(labelFor(tr("&InputTable Data Here:"), txtTable), 7, 0);
    grid->addWidget(txtTable, 7, 1, 1, 3);
    grid->addWidget(labelFor(tr("Column Widt&h:"), hsbWidth), 8, 0);
    grid->addWidget(hsbWidth, 8, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 9, 0, 1, 4);

    connect(txtRows, &QLineEdit::textChanged, this, [this] { sizeChanged(txtRows, true); });
    connect(txtCols, &QLineEdit::textChanged, this, [this] { sizeChanged(txtCols, false); });
    connect(txtTable, &QLineEdit::textChanged, this, &frmTable::cellTextChanged);
    connect(Grid1, &QTableWidget::currentCellChanged, this, &frmTable::currentCellChanged);
    connect(hsbWidth, &QScrollBar::valueChanged, this, &frmTable::columnWidthChanged);
    connect(cmdOk, &QPushButton::clicked, this, &frmTable::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // These two calls size the grid through sizeChanged(). After the first there are rows but no
    // columns, so a current cell can be set only after the second.
    txtRows->setText("2");
    txtCols->setText("2");
    Grid1->setCurrentCell(0, 0);
    fixDialogSize(this);
    orderTabsByLayout(this);
}

frmTable* frmTable::open(QWidget* parent, const TagInserter& insert) {
    static QPointer<frmTable> one;
    return openElementDialog(one, parent, insert);
}

// Runs at each change of a count field. Lowering a count discards the cells beyond it with their
// text; raising it adds empty ones.
void frmTable::sizeChanged(QLineEdit* field, bool rows) {
    const int n = countIn(field);
    if (n == 0) {
        // Setting the text runs this again with a count that can be used. Selected, the "1" is
        // replaced by the next key: Backspace and then 3 give 3, not 13.
        field->setText("1");
        field->selectAll();
        return;
    }
    if (rows)
        Grid1->setRowCount(n);
    else
        Grid1->setColumnCount(n);
    // The text box and the width bar act on the current cell, so without one their input would go
    // nowhere.
    if (Grid1->currentRow() < 0 || Grid1->currentColumn() < 0) Grid1->setCurrentCell(0, 0);
}

void frmTable::cellTextChanged(const QString& text) {
    const int r = Grid1->currentRow();
    const int c = Grid1->currentColumn();
    if (r < 0 || c < 0) return;
    QTableWidgetItem* item = Grid1->item(r, c);
    // Cells get an item only when text is first entered; until then a missing item stands for an
    // empty cell. The grid takes ownership in setItem().
    if (!item) {
        item = new QTableWidgetItem;
        Grid1->setItem(r, c, item);
    }
    item->setText(text);
}

void frmTable::currentCellChanged(int row, int column) {
    // The box shows the cell it fills: empty for a new cell, never the last cell's text.
    const QTableWidgetItem* item = row >= 0 && column >= 0 ? Grid1->item(row, column) : nullptr;
    // Without the blocker, setText() would run cellTextChanged() and write the text back, so that
    // merely visiting an empty cell could create an item for it.
    const QSignalBlocker quiet(txtTable);
    txtTable->setText(item ? item->text() : QString());
}

// Changes only the column on screen; markup() does not read these widths. The bar is not moved
// when another column becomes current.
void frmTable::columnWidthChanged(int twips) {
    const int c = Grid1->currentColumn();
    if (c >= 0) Grid1->setColumnWidth(c, twipsToPixels(this, twips));
}

QString frmTable::BuildRow(int r) const {
    // Only the first row can be a header row, and then all its cells are TH.
    const QString cell = r == 0 && chkHeaderRow->isChecked() ? "TH" : "TD";
    QString row = "<TR>";
    for (int c = 0; c < Grid1->columnCount(); ++c) {
        const QTableWidgetItem* item = Grid1->item(r, c);
        row += "<" + cell + ">" + (item ? item->text() : QString()) + "</" + cell + ">";
    }
    return row + "</TR>";
}

// Gives an empty string when the counts cannot be used, which ok() takes as nothing to insert.
QString frmTable::markup() const {
    const int rows = countIn(txtRows);
    const int cols = countIn(txtCols);
    // sizeChanged() normally keeps fields and grid equal. The check makes sure that the rows
    // written are exactly those the grid has.
    if (rows == 0 || cols == 0 || rows != Grid1->rowCount() || cols != Grid1->columnCount())
        return {};
    QString out = "<TABLE";
    const std::pair<const char*, QLineEdit*> attributes[] = {{" CELLPADDING=", txtCellPadding},
                                                             {" CELLSPACING=", txtCellSpacing},
                                                             {" BORDER=", txtBorderWidth},
                                                             {" WIDTH=", txtWidth}};
    // Values are written bare, so padding "5" gives CELLPADDING=5, and an empty field leaves its
    // attribute out.
    for (auto [attribute, field] : attributes)
        if (!field->text().isEmpty()) out += attribute + field->text();
    out += ">\r\n";
    if (!txtCaption->text().isEmpty()) {
        out += "<CAPTION";
        // Top writes no ALIGN, as does no choice, because a caption stands above the table by
        // default in HTML.
        if (optBottom->isChecked()) out += " ALIGN=BOTTOM";
        out += ">" + txtCaption->text() + "</CAPTION>\r\n";
    }
    for (int r = 0; r < rows; ++r) out += BuildRow(r) + "\r\n";
    return out + "</TABLE>";
}

// The complete table goes out as one string with no closing part. The fields and grid are left as
// they were.
void frmTable::ok() {
    const QString text = markup();
    if (!text.isEmpty()) m_insert(text, {});
}
