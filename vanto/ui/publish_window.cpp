/*
 * Manages a list of sites and brings a local and a server folder into line by upload, download or
 * mirror. compare logs on, lists both sides and leaves the result in m_files and m_comparedSite;
 * act plans tasks from m_files, runs them, writes the site's record and updates the table. The
 * transfer connections start while the listing still runs and wait in m_pending until act takes
 * them. m_comparedSite is an index into m_sites.sites, or -1 without a valid comparison, and act
 * refuses to run for another site. setBusy works out from this state which controls are usable.
 */
#include "publish_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "drive_passwords.h"
#include "keyboard_access.h"
#include "net_prompt_questions.h"
#include "net_questions.h"
#include "progress_window.h"
#include "prompts.h"
#include "raw_text.h"
#include "remote_drive_table.h"
#include "session.h"
#include "window_util.h"

namespace {

QString title() { return QCoreApplication::translate("PublishSiteWindow", "Publish Site"); }

// The states' words as the documents layer gives them, shown in the user's language.
[[maybe_unused]] const char* const kStateWords[] = {
    QT_TRANSLATE_NOOP("PublishSiteWindow", "new here"),
    QT_TRANSLATE_NOOP("PublishSiteWindow", "new there"),
    QT_TRANSLATE_NOOP("PublishSiteWindow", "changed here"),
    QT_TRANSLATE_NOOP("PublishSiteWindow", "changed there"),
    QT_TRANSLATE_NOOP("PublishSiteWindow", "changed on both sides"),
    QT_TRANSLATE_NOOP("PublishSiteWindow", "same"),
};

// The words from stateWords are the key for the translation, so they must match the list above
// letter for letter; a word missing there is shown untranslated.
QString shownState(SiteFile::State state) {
    return QCoreApplication::translate("PublishSiteWindow", stateWords(state).toUtf8().constData());
}

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, a focused button would become the dialog's default. Enter is meant to go to
    // the button that setDefault marked.
    b->setAutoDefault(false);
    return b;
}

QString shownPath(const QByteArray& path) { return rawtext::display(rawtext::decode(path)); }

// An unknown side gives an empty cell, so it cannot be mistaken for a file of 0 bytes.
QString sizeText(const FileSide& s) { return s.known() ? QLocale().toString(s.size) : QString(); }

QString timeText(const FileSide& s) {
    // A negative time counts as unknown; without the check it would appear as a date before 1970.
    if (!s.known() || s.time < 0) return {};
    return QDateTime::fromSecsSinceEpoch(s.time).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Description "Web", user "u" and site "host" give "Web (u@host)"; without a description the entry
// is "u@host", and without a user as well just "host".
QString driveEntry(const RemoteDriveTable& drives, int i) {
    const QString d = drives.descriptionlist[i];
    const QString who = drives.usernamelist[i].isEmpty()
                            ? drives.sitelist[i]
                            : drives.usernamelist[i] + QLatin1Char('@') + drives.sitelist[i];
    return d.isEmpty() ? who : d + QStringLiteral(" (") + who + QLatin1Char(')');
}

QString secondsText(qint64 ms) {
    // Rounded up, so that 0 s is not shown while milliseconds are left: 1 ms gives 1 s, and 59500
    // ms gives 60, shown as "1 min 0 s".
    const qint64 s = (ms + 999) / 1000;
    if (s < 60) return QCoreApplication::translate("PublishSiteWindow", "%1 s").arg(s);
    return QCoreApplication::translate("PublishSiteWindow", "%1 min %2 s").arg(s / 60).arg(s % 60);
}

}  // namespace

// ---- SiteDialog ----------------------------------------------------------------------------

SiteDialog::SiteDialog(const PublishSite& site, const RemoteDriveTable& drives, QWidget* parent)
    : QDialog(parent), m_site(site), m_drives(drives) {
    setObjectName(QStringLiteral("siteform"));
    setWindowTitle(tr("Site"));
    auto line = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    name = line("name", site.name);
    localFolder = line("localFolder", site.localFolder);
    remoteFolder = line("remoteFolder", site.remoteFolder);
    drive = new QComboBox(this);
    drive->setObjectName(QStringLiteral("drive"));
    // The drive's index in the table travels as item data, where site() reads it back.
    for (int i = 0; i < drives.count(); ++i) drive->addItem(driveEntry(drives, i), i);
    const int mapped = mappedDriveFor(drives, site.driveSite, site.driveUser);
    if (mapped >= 0) drive->setCurrentIndex(mapped);
    leaveOut = new QPlainTextEdit(site.leaveOut.join(QLatin1Char('\n')), this);
    leaveOut->setObjectName(QStringLiteral("leaveOut"));
    connections = new QSpinBox(this);
    connections->setObjectName(QStringLiteral("connections"));
    // The range comes before the value because QSpinBox clamps to the range in force: a stored 0
    // comes up as 1.
    connections->setRange(1, PublishSite::MaxConnections);
    connections->setValue(site.connections);
    // Tab leaves the patterns as it leaves every other field.
    leaveOut->setTabChangesFocus(true);

    auto* form = new QFormLayout;
    form->addRow(labelFor(tr("&Name:"), name), name);
    form->addRow(labelFor(tr("&Local folder:"), localFolder), localFolder);
    form->addRow(labelFor(tr("&Drive:"), drive), drive);
    form->addRow(labelFor(tr("&Server folder:"), remoteFolder), remoteFolder);
    form->addRow(labelFor(tr("Leave &out (one a line):"), leaveOut), leaveOut);
    form->addRow(labelFor(tr("&Connections at once:"), connections), connections);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SiteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SiteDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(buttons);
    orderTabsByLayout(this);
}

PublishSite SiteDialog::site() const {
    // Starting from the site given to the constructor keeps whatever this form does not show, and
    // also the old drive when the box offers none.
    PublishSite s = m_site;
    s.name = name->text().trimmed();
    s.localFolder = localFolder->text().trimmed();
    s.remoteFolder = remoteFolder->text().trimmed();
    // An invalid QVariant converts to 0, which would pass for the first drive; -1 keeps an empty
    // box apart from it.
    const int i = drive->currentData().isValid() ? drive->currentData().toInt() : -1;
    if (m_drives.valid(i)) {
        s.driveSite = m_drives.sitelist[i];
        s.driveUser = m_drives.usernamelist[i];
    }
    s.leaveOut.clear();
    // Blank lines are dropped and the patterns trimmed: the lines " *.bak ", "" and "tmp" become
    // "*.bak" and "tmp".
    for (const QString& p : leaveOut->toPlainText().split(QLatin1Char('\n')))
        if (!p.trimmed().isEmpty()) s.leaveOut << p.trimmed();
    s.connections = connections->value();
    return s;
}

// Checks the values as site() returns them, so a name made of spaces counts as empty. The first
// gap found is reported and the form stays open; an empty server folder is let through.
void SiteDialog::accept() {
    const PublishSite s = site();
    QString missing;
    if (s.name.isEmpty())
        missing = tr("Please give the site a name.");
    else if (s.localFolder.isEmpty())
        missing = tr("Please enter the local folder of the site.");
    else if (s.driveSite.isEmpty())
        missing = tr("Please map a remote drive for the site first.");
    if (!missing.isEmpty()) {
        prompts::show(missing, tr("Site"), prompts::Icon::Exclamation);
        return;
    }
    QDialog::accept();
}

// ---- ConflictDialog ------------------------------------------------------------------------

ConflictDialog::ConflictDialog(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("conflictform"));
    setWindowTitle(tr("Changed on Both Sides"));
    auto* text = new QLabel(
        tr("%1 was changed here and on the server since it was last published.").arg(path), this);
    text->setWordWrap(true);
    forAll = new QCheckBox(tr("Do the same for &every conflict"), this);
    forAll->setObjectName(QStringLiteral("forAll"));
    keepHere = button(this, tr("Keep &This Side's"), "keepHere");
    keepThere = button(this, tr("Keep the &Server's"), "keepThere");
    skip = button(this, tr("S&kip"), "skip");
    // Enter overwrites nothing.
    skip->setDefault(true);
    // The buttons reach Accepted only through here, after choice is set. Esc ends in Rejected
    // instead, which act takes as a wish to stop the whole action.
    auto pick = [this](ConflictChoice c) {
        choice = c;
        QDialog::accept();
    };
    connect(keepHere, &QPushButton::clicked, this, [pick] { pick(ConflictChoice::KeepHere); });
    connect(keepThere, &QPushButton::clicked, this, [pick] { pick(ConflictChoice::KeepThere); });
    connect(skip, &QPushButton::clicked, this, [pick] { pick(ConflictChoice::Skip); });
    auto* row = new QHBoxLayout;
    row->addWidget(keepHere);
    row->addWidget(keepThere);
    row->addWidget(skip);
    auto* v = new QVBoxLayout(this);
    v->addWidget(text);
    v->addWidget(forAll);
    v->addLayout(row);
    orderTabsByLayout(this);
}

// ---- PublishSiteWindow -------------------------------------------------------------------------

PublishSiteWindow::PublishSiteWindow(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("publishform"));
    setWindowTitle(title());
    sitelist = new QListWidget(this);
    sitelist->setObjectName(QStringLiteral("sitelist"));
    addButton = button(this, tr("&Add..."), "addButton");
    editButton = button(this, tr("&Edit..."), "editButton");
    removeButton = button(this, tr("&Remove"), "removeButton");
    compareButton = button(this, tr("&Compare"), "compareButton");
    // Enter on the chosen site compares it.
    compareButton->setDefault(true);
    counts = new QLabel(this);
    counts->setObjectName(QStringLiteral("counts"));
    note = new QLabel(this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    hideSame = new QCheckBox(tr("&Hide \"same\""), this);
    hideSame->setObjectName(QStringLiteral("hideSame"));
    // Ticked before toggled is connected further down, so showFiles does not run while the window
    // is half built.
    hideSame->setChecked(true);
    table = new QTableWidget(0, Columns, this);
    table->setObjectName(QStringLiteral("table"));
    // The labels must stand in the order of the column values, because showFiles places its cells
    // by those numbers.
    table->setHorizontalHeaderLabels({tr("Include"), tr("File"), tr("State"), tr("Size here"),
                                      tr("Time here"), tr("Size there"), tr("Time there")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(Path, QHeaderView::Stretch);
    uploadButton = button(this, tr("&Upload"), "uploadButton");
    downloadButton = button(this, tr("&Download"), "downloadButton");
    mirrorButton = button(this, tr("&Mirror to Server"), "mirrorButton");
    progressText = new QLabel(this);
    progressText->setObjectName(QStringLiteral("progressText"));
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("bar"));
    // The bar counts in thousandths, the unit in which showProgress sets it.
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setAccessibleName(tr("Progress"));
    cancelButton = button(this, tr("Cancel"), "cancelButton");
    closeButton = button(this, tr("Close"), "closeButton");

    auto* siteButtons = new QVBoxLayout;
    for (QPushButton* b : {addButton, editButton, removeButton, compareButton})
        siteButtons->addWidget(b);
    siteButtons->addStretch();
    auto* sites = new QVBoxLayout;
    sites->addWidget(labelFor(tr("&Sites:"), sitelist));
    sites->addWidget(sitelist, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(sites, 1);
    top->addLayout(siteButtons);
    auto* status = new QHBoxLayout;
    status->addWidget(labelFor(tr("&Files:"), table));
    status->addWidget(counts, 1);
    // The bridge tells no label relation for item views: their own names say what they hold.
    sitelist->setAccessibleName(tr("Sites"));
    table->setAccessibleName(tr("Compared files"));
    status->addWidget(hideSame);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {uploadButton, downloadButton, mirrorButton}) actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(closeButton);
    auto* progress = new QHBoxLayout;
    progress->addWidget(progressText, 1);
    progress->addWidget(bar, 1);
    progress->addWidget(cancelButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(status);
    v->addWidget(note);
    v->addWidget(table, 3);
    v->addLayout(actions);
    v->addLayout(progress);
    orderTabsByLayout(this);

    connect(addButton, &QPushButton::clicked, this, &PublishSiteWindow::addSite);
    connect(editButton, &QPushButton::clicked, this, &PublishSiteWindow::editSite);
    connect(removeButton, &QPushButton::clicked, this, &PublishSiteWindow::removeSite);
    connect(compareButton, &QPushButton::clicked, this, &PublishSiteWindow::compare);
    connect(uploadButton, &QPushButton::clicked, this, [this] { act(SiteAction::Upload); });
    connect(downloadButton, &QPushButton::clicked, this, [this] { act(SiteAction::Download); });
    connect(mirrorButton, &QPushButton::clicked, this, [this] { act(SiteAction::Mirror); });
    connect(cancelButton, &QPushButton::clicked, this, &PublishSiteWindow::cancel);
    connect(closeButton, &QPushButton::clicked, this, &PublishSiteWindow::reject);
    connect(hideSame, &QCheckBox::toggled, this, &PublishSiteWindow::showFiles);
    // The newly selected site may or may not be the compared one, so the buttons are worked out
    // again. The list is disabled during a run, so the user cannot end the busy state this way.
    connect(sitelist, &QListWidget::currentRowChanged, this, [this] { setBusy(false); });
    connect(sitelist, &QListWidget::itemDoubleClicked, this, &PublishSiteWindow::editSite);
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the tick column carries an index into m_files. Storing the tick there lets it
        // survive the rebuilding of the table when hideSame is toggled.
        if (item->column() != Include) return;
        const int i = item->data(Qt::UserRole).toInt();
        if (i >= 0 && i < m_files.size()) m_files[i].include = item->checkState() == Qt::Checked;
    });

    // A failed read is reported, but the window still opens with whatever m_sites holds.
    if (!m_sites.read(m_session.workingDir()))
        prompts::show(tr("The site file %1 could not be read.")
                          .arg(PublishSites::filePath(m_session.workingDir())),
                      title(), prompts::Icon::Exclamation);
    showSites();
    resize(860, 600);
}

PublishSiteWindow::~PublishSiteWindow() = default;

// Gives the current row as an index into m_sites.sites, or -1. The upper bound matters while the
// list widget still shows a site that has already left m_sites.
int PublishSiteWindow::selected() const {
    const int row = sitelist->currentRow();
    return row >= 0 && row < m_sites.sites.size() ? row : -1;
}

void PublishSiteWindow::showSites() {
    // Read before clear(), which loses the current row. If the last of 3 sites was removed, 2 is
    // clamped to 1; with no current row, -1 becomes 0.
    const int keep = sitelist->currentRow();
    sitelist->clear();
    for (const PublishSite& s : m_sites.sites) sitelist->addItem(s.name);
    if (!m_sites.sites.isEmpty())
        sitelist->setCurrentRow(std::clamp(keep, 0, int(m_sites.sites.size()) - 1));
    setBusy(false);
}

// Sets the controls from three facts: whether a run is on, whether a site is selected, and whether
// that site is the compared one. Calling it with false also refreshes the buttons after a change
// of selection or of m_comparedSite, which must be set beforehand.
void PublishSiteWindow::setBusy(bool on) {
    m_busy = on;
    const bool site = selected() >= 0;
    const bool compared = site && m_comparedSite == selected();
    for (QPushButton* b : {addButton, closeButton}) b->setEnabled(!on);
    for (QPushButton* b : {editButton, removeButton, compareButton}) b->setEnabled(!on && site);
    for (QPushButton* b : {uploadButton, downloadButton, mirrorButton})
        b->setEnabled(!on && compared);
    sitelist->setEnabled(!on);
    table->setEnabled(!on);
    cancelButton->setEnabled(on);
}

// After a failure m_sites keeps the change, so the next save tries to write it again.
bool PublishSiteWindow::saveSites() {
    QString error;
    if (m_sites.write(m_session.workingDir(), &error)) return true;
    prompts::show(tr("The site file %1 could not be written: %2")
                      .arg(PublishSites::filePath(m_session.workingDir()), error),
                  title(), prompts::Icon::Exclamation);
    return false;
}

void PublishSiteWindow::addSite() {
    PublishSite fresh;
    SiteDialog dialog(fresh, m_session.driveTable(), this);
    if (prompts::exec(dialog) != QDialog::Accepted) return;
    // Appending leaves the indexes of the other sites alone, so a comparison already made stays
    // valid.
    m_sites.sites << dialog.site();
    saveSites();
    showSites();
    // showSites has put the selection back on the old row; this moves it to the new site.
    sitelist->setCurrentRow(int(m_sites.sites.size()) - 1);
}

void PublishSiteWindow::editSite() {
    const int i = selected();
    if (i < 0) return;
    SiteDialog dialog(m_sites.sites[i], m_session.driveTable(), this);
    if (prompts::exec(dialog) != QDialog::Accepted) return;
    const PublishSite edited = dialog.site();
    const WorkingDir& dir = m_session.workingDir();
    // The record follows the site to its new name.
    if (edited.name != m_sites.sites[i].name)
        QFile::rename(SiteState::filePath(dir, m_sites.sites[i].name),
                      SiteState::filePath(dir, edited.name));
    m_sites.sites[i] = edited;
    // An edit may change the folders, the drive or the patterns, so connections and comparison
    // made with the old values are dropped. m_files is cleared along with m_comparedSite, so that
    // the table shows nothing outdated.
    dropConnections();
    m_comparedSite = -1;
    m_files.clear();
    showFiles();
    saveSites();
    showSites();
}

void PublishSiteWindow::removeSite() {
    const int i = selected();
    if (i < 0) return;
    if (!prompts::askYesNo(
            tr("Remove the site %1? Its files stay where they are.").arg(m_sites.sites[i].name),
            title()))
        return;
    // The record's path is built from the site's name, so the file is removed while the entry
    // still exists.
    QFile::remove(SiteState::filePath(m_session.workingDir(), m_sites.sites[i].name));
    m_sites.sites.removeAt(i);
    dropConnections();
    // Removing an entry shifts the ones after it: with site 2 compared and site 0 removed, index 2
    // would mean another site or none. The comparison is therefore dropped whichever site was
    // removed.
    m_comparedSite = -1;
    m_files.clear();
    showFiles();
    saveSites();
    showSites();
}

std::optional<SiteLogon> PublishSiteWindow::logonFor(const PublishSite& site) {
    const RemoteDriveTable& drives = m_session.driveTable();
    // A site names its drive by site and user, not by table index, so the drive is looked up anew
    // here; the mapping may have changed since the site was saved.
    const int i = mappedDriveFor(drives, site.driveSite, site.driveUser);
    if (i < 0) {
        prompts::show(tr("The drive %1 of the site %2 is not mapped. Please map it "
                         "again or edit the site.")
                          .arg(site.driveSite, site.name),
                      title(), prompts::Icon::Exclamation);
        return std::nullopt;
    }
    return SiteLogon{drives.sitelist[i], drives.usernamelist[i],
                     storedPasswordFor(drives, site.driveSite, site.driveUser), 30000};
}

void PublishSiteWindow::compare() {
    const int i = selected();
    // The busy check keeps a second compare from replacing m_lister while the first still uses it.
    if (i < 0 || m_busy) return;
    const PublishSite site = m_sites.sites[i];
    m_logon = logonFor(site);
    if (!m_logon) return;
    SiteState state;
    const QString statePath = SiteState::filePath(m_session.workingDir(), site.name);
    if (!state.read(statePath))
        prompts::show(tr("The record of the last publish, %1, could not be read; the "
                         "files are compared by size and time.")
                          .arg(statePath),
                      title(), prompts::Icon::Exclamation);
    // Ends connections left from an earlier compare and, with them, QuietQuestions, so that the
    // new log-on can ask its questions again.
    dropConnections();
    // Must exist before compareSite gets its callback, since startConnections reads the password
    // from it.
    m_lister = std::make_unique<FtpSiteRemote>(*m_logon);
    m_cancelled = false;
    setBusy(true);
    progressText->setText(tr("Listing %1...").arg(site.name));
    WaitCursor busy;
    // The transfers' connections log on while the listings run.
    m_comparison = compareSite(site, *m_lister, state, [&] { startConnections(site); });
    progressText->clear();
    m_files = m_comparison.files;
    // Only a successful comparison names its site; -1 keeps act from working on a failed one, even
    // if m_files has entries. It is set before setBusy(false), which reads it to enable Upload,
    // Download and Mirror.
    m_comparedSite = m_comparison.ok() ? i : -1;
    // The callback may have started connections before the listing failed. act would not take them
    // over, so they end here.
    if (!m_comparison.ok()) dropConnections();
    setBusy(false);
    showFiles();
    if (!m_comparison.ok())
        prompts::show(m_cancelled ? tr("The compare was cancelled.") : m_comparison.error, title(),
                      prompts::Icon::Exclamation);
}

void PublishSiteWindow::showFiles() {
    // Indexed by state with Same as the highest value. A state numbered above Same would be
    // counted past the end of the array and left out of the loop below.
    int count[SiteFile::Same + 1] = {};
    for (const SiteFile& f : m_files) ++count[f.state];
    QStringList parts;
    for (int s = SiteFile::NewHere; s <= SiteFile::Same; ++s)
        parts << QStringLiteral("%1: %2").arg(shownState(SiteFile::State(s))).arg(count[s]);
    // A comparison of two empty folders still shows its zero counts; the label is blank only with
    // no files and no valid comparison.
    counts->setText(m_files.isEmpty() && m_comparedSite < 0 ? QString()
                                                            : parts.join(QStringLiteral(", ")));
    QString why;
    if (m_comparedSite >= 0 && m_comparison.guessed)
        why =
            tr("There is no record of an earlier publish for some files: they "
               "were judged by size and time alone (within a minute).");
    if (m_comparedSite >= 0 && m_comparison.remoteMissing)
        why += (why.isEmpty() ? QString() : QStringLiteral(" ")) +
               tr("The server folder does not exist yet; Upload makes it.");
    note->setText(why);
    // Filling in the items would otherwise emit itemChanged and run the tick handler while the
    // rows are being built.
    const QSignalBlocker block(table);
    table->setRowCount(0);
    int row = 0;
    for (int i = 0; i < m_files.size(); ++i) {
        const SiteFile& f = m_files[i];
        if (hideSame->isChecked() && f.state == SiteFile::Same) continue;
        table->insertRow(row);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(f.include ? Qt::Checked : Qt::Unchecked);
        // The index into m_files, not the row: with file 0 hidden as "same", row 0 carries index
        // 1.
        tick->setData(Qt::UserRole, i);
        table->setItem(row, Include, tick);
        const QString cells[] = {shownPath(f.path), shownState(f.state), sizeText(f.local),
                                 timeText(f.local), sizeText(f.remote),  timeText(f.remote)};
        // cells begins with the Path column, hence c - Path; its order has to follow the header
        // labels.
        for (int c = Path; c < Columns; ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c - Path]));
        ++row;
    }
}

void PublishSiteWindow::showProgress(const SyncProgress& p) {
    QString text = tr("%1 of %2 files, %3")
                       .arg(p.filesDone)
                       .arg(p.filesTotal)
                       .arg(ProgressWindow::bytesText(p.bytesDone, p.bytesTotal));
    // A negative msLeft means that there is no estimate, and the phrase is left out.
    if (p.msLeft >= 0) text += tr(", about %1 left").arg(secondsText(p.msLeft));
    progressText->setText(text);
    // Bytes drive the bar when there are any to move: 5,000,000 of 20,000,000 give 250. Otherwise
    // the files count, 3 of 4 giving 750, and with neither the bar stays at 0 without a division
    // by zero.
    bar->setValue(p.bytesTotal > 0 ? int(p.bytesDone * 1000 / p.bytesTotal)
                                   : (p.filesTotal ? p.filesDone * 1000 / p.filesTotal : 0));
}

// Builds one line of counts and, after a blank line, a line for each outcome that needs
// explaining. act cuts the text at the first line break for progressText, so the counts must stay
// on a single line.
QString PublishSiteWindow::summaryOf(const QList<SyncOutcome>& outcomes) const {
    int sent = 0, fetched = 0, removed = 0, skipped = 0, failed = 0;
    QStringList lines;
    for (const SyncOutcome& o : outcomes) {
        if (o.result == SyncOutcome::Done) {
            (o.task.kind == SyncTask::Upload     ? sent
             : o.task.kind == SyncTask::Download ? fetched
                                                 : removed)++;
            // Sent, but the server keeps something besides that the user should know of.
            if (!o.reason.isEmpty())
                lines << QStringLiteral("%1 %2: %3")
                             .arg(tr("Sent"), shownPath(o.task.path), o.reason);
            continue;
        }
        (o.result == SyncOutcome::Failed ? failed : skipped)++;
        lines << QStringLiteral("%1 %2: %3")
                     .arg(o.result == SyncOutcome::Failed ? tr("Failed") : tr("Skipped"),
                          shownPath(o.task.path), o.reason);
    }
    // Three uploads done and one failed read "Sent 3, downloaded 0, deleted 0, skipped 0, failed
    // 1.", followed by the line for the failed file.
    QString head = tr("Sent %1, downloaded %2, deleted %3, skipped %4, failed %5.")
                       .arg(sent)
                       .arg(fetched)
                       .arg(removed)
                       .arg(skipped)
                       .arg(failed);
    if (lines.isEmpty()) return head;
    return head + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"));
}

void PublishSiteWindow::act(SiteAction action) {
    const int i = selected();
    // An action needs a finished comparison of this very site. m_logon and m_lister are tested as
    // well because startConnections uses both without a check.
    if (i < 0 || i != m_comparedSite || m_busy || !m_logon || !m_lister) return;
    const PublishSite site = m_sites.sites[i];
    // Conflicts: one question each, unless the user answers for all of them.
    std::optional<ConflictChoice> forAll;
    bool stop = false;
    // Answers planSite's question about a conflict. Closing a dialog sets stop, and later
    // conflicts are then skipped without asking; planSite still finishes, and act gives up before
    // a task has run. An answer given for every conflict is kept in forAll and returned from then
    // on.
    auto resolve = [&](const SiteFile& f) {
        if (forAll) return *forAll;
        if (stop) return ConflictChoice::Skip;
        ConflictDialog ask(shownPath(f.path), this);
        if (prompts::exec(ask) != QDialog::Accepted) {
            stop = true;
            return ConflictChoice::Skip;
        }
        if (ask.forAll->isChecked()) forAll = ask.choice;
        return ask.choice;
    };
    const SitePlan plan = planSite(m_files, action, resolve);
    if (stop) return;
    if (action == SiteAction::Mirror) {
        QStringList doomed;
        // Taken from the finished plan, so the user is shown the very files that the run would
        // delete.
        for (const SyncTask& t : plan.tasks)
            if (t.kind == SyncTask::Remove) doomed << shownPath(t.path);
        // Declining leaves m_pending in place, so a later action can still use those connections.
        if (!doomed.isEmpty() && !confirmMirror(doomed, this)) return;
    }
    // No tasks can mean that nothing was ticked or that everything was skipped; in the second case
    // the summary gives the reasons.
    if (plan.tasks.isEmpty()) {
        m_summary = summaryOf(plan.skipped);
        prompts::show(plan.skipped.isEmpty() ? tr("No file is ticked for this.") : m_summary,
                      title());
        return;
    }
    // compare provides connections for one action. A second action after the same compare finds
    // m_pending empty and starts new ones.
    if (!m_pending) startConnections(site);
    std::unique_ptr<SiteSync> sync = std::move(m_pending);
    // startConnections passed an empty server folder because the listing was not finished then.
    // The folder that the comparison found is supplied here, before run.
    sync->setServerFolder(m_comparison.remoteRoot, m_comparison.remoteDirs);
    // A borrowed pointer through which cancel() reaches the running sync. The local variable owns
    // the object, so m_sync is cleared as soon as run returns.
    m_sync = sync.get();
    m_cancelled = false;
    setBusy(true);
    QList<SyncOutcome> outcomes =
        sync->run(plan.tasks, [this](const SyncProgress& p) { showProgress(p); });
    m_sync = nullptr;
    // Fetched while sync still exists; recordOutcomes needs it further down.
    const QHash<QByteArray, FileSide> listed = sync->listedAfter();
    // The sync goes before m_quiet. In the other order the questions would be installed again
    // while connections still run on their own threads.
    sync.reset();
    m_quiet.reset();

    SiteState state;
    const QString statePath = SiteState::filePath(m_session.workingDir(), site.name);
    // The outcomes are entered into the stored record, so that files outside this run are not lost
    // from it.
    state.read(statePath);
    recordOutcomes(state, outcomes, listed);
    QString error;
    if (!state.write(statePath, &error))
        prompts::show(
            tr("The record of this publish could not be written to %1: %2").arg(statePath, error),
            title(), prompts::Icon::Exclamation);
    // Added after recordOutcomes, so what the plan skipped reaches the summary but is not passed
    // to the record.
    outcomes += plan.skipped;
    m_summary = summaryOf(outcomes);
    setBusy(false);
    progressText->setText(m_summary.section(QStringLiteral("\r\n"), 0, 0));
    // What was done is no longer what the table shows.
    QHash<QByteArray, const SyncOutcome*> done;
    // done points into outcomes, so outcomes must not be changed from here on.
    for (const SyncOutcome& o : outcomes)
        if (o.result == SyncOutcome::Done) done.insert(o.task.path, &o);
    // Runs backwards because removeAt shifts the entries behind the removed one: taking out 4
    // leaves 3 to 0 where they were.
    for (qsizetype f = m_files.size() - 1; f >= 0; --f) {
        const SyncOutcome* o = done.value(m_files[f].path);
        if (!o) continue;
        if (o->task.kind == SyncTask::Remove) {
            m_files.removeAt(f);
            continue;
        }
        // Both sides now hold the same file. Failed and skipped files keep their state and tick,
        // so another action can follow without a new compare.
        m_files[f].state = SiteFile::Same;
        m_files[f].include = false;
    }
    showFiles();
    prompts::show(m_summary, title());
}

// The questions go to the windows only from this thread; the transfers' connections run on
// threads of their own and log on after the compare's log-on has answered them.
struct PublishSiteWindow::QuietQuestions {
    // Takes the question handlers away while the object lives; the destructor installs the
    // windows' handlers again. The object therefore has to outlive the connections.
    QuietQuestions() { netquestions::install(nullptr); }
    ~QuietQuestions() { installNetPromptQuestions(); }
};

// Callers must have set m_logon and m_lister. The connections are started now and wait in
// m_pending; their tasks come later, in act.
void PublishSiteWindow::startConnections(const PublishSite& site) {
    // A password typed at the log-on serves the other connections too.
    m_logon->password = m_lister->password();
    // An existing guard is kept on purpose. Replacing it would construct the new one first and
    // then destroy the old one, whose destructor would install the questions again.
    if (!m_quiet) m_quiet = std::make_unique<QuietQuestions>();
    // The factory holds its own copy of the log-on, so connections made on other threads do not
    // touch m_logon.
    m_pending = std::make_unique<SiteSync>(
        [logon = *m_logon] { return std::make_unique<FtpSiteRemote>(logon); }, site.localFolder,
        QByteArray(), site.connections);
    m_pending->connect();
}

void PublishSiteWindow::dropConnections() {
    // The connections go before the guard, in the same order as at the end of a run in act.
    m_pending.reset();
    m_quiet.reset();
}

// m_sync is set only while act runs its tasks, whereas m_lister is what a running compare waits
// for, so both are told. m_cancelled makes compare report a cancel instead of an error.
void PublishSiteWindow::cancel() {
    m_cancelled = true;
    if (m_sync) m_sync->cancel();
    if (m_lister) m_lister->cancel();
}

void PublishSiteWindow::reject() {
    // Esc and closing the window arrive here even while the Close button is disabled. During a run
    // they only cancel, since compare or act is still using this window; a further request closes
    // it once the run is over.
    if (m_busy) {
        cancel();
        return;
    }
    dropConnections();
    QDialog::reject();
}

// Shows the full list of paths and returns true only for "Delete Them"; Cancel, Esc and closing
// the window all count as no.
bool confirmMirror(const QStringList& doomed, QWidget* parent) {
    QDialog confirm(parent);
    confirm.setObjectName(QStringLiteral("mirrorconfirm"));
    confirm.setWindowTitle(PublishSiteWindow::tr("Mirror to Server"));
    auto* text = new QLabel(
        PublishSiteWindow::tr("These %1 files are only on the server and will be deleted there:")
            .arg(doomed.size()),
        &confirm);
    text->setWordWrap(true);
    auto* list = new QListWidget(&confirm);
    list->setObjectName(QStringLiteral("doomed"));
    list->setAccessibleName(PublishSiteWindow::tr("Files to delete"));
    list->addItems(doomed);
    auto* buttons = new QDialogButtonBox(&confirm);
    QPushButton* remove =
        buttons->addButton(PublishSiteWindow::tr("&Delete Them"), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("deleteButton"));
    remove->setAutoDefault(false);
    QPushButton* keep = buttons->addButton(QDialogButtonBox::Cancel);
    keep->setAutoDefault(false);
    // Deleting takes a deliberate choice: Enter keeps the server's files.
    keep->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &confirm, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &confirm, &QDialog::reject);
    auto* v = new QVBoxLayout(&confirm);
    v->addWidget(text);
    v->addWidget(list);
    v->addWidget(buttons);
    orderTabsByLayout(&confirm);
    return prompts::exec(confirm) == QDialog::Accepted;
}

// The window lives on the stack, so its comparison and connections end with it when exec returns.
// The sites need no saving here, because adding, editing and removing each write the file
// themselves.
int showPublishSites(Session& session) {
    PublishSiteWindow window(session, session.window());
    return prompts::exec(window);
}
