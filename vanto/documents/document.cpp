/*
 * Keeps one document's text, location, title, saved flag and file stamp in step while it is
 * opened, edited and saved. The text is reached through m_text, which points at the document's own
 * HeldText or at an attached view, so the operations run alike with or without a window. An open
 * fills that text and collapses an embedded overlay to its source; a save writes the text or its
 * expansion and takes a new stamp, after which finishSave marks it saved and emits wasSaved.
 * Downloads and collapsed sources arrive through the working directory's one transfer file, so
 * each is read back before the next step overwrites it.
 */
#include "document.h"

#include <QCoreApplication>
#include <QFile>

#include "document_save.h"
#include "embedded_markup.h"
#include "load_problem.h"
#include "password_store.h"
#include "remote_open.h"
#include "remote_stamp.h"
#include "revisions.h"
#include "transfers.h"

// Fills only the fields of its kind, as remote and web do; the others keep their defaults, so the
// memberwise == in setLocation tells two local places apart by path alone.
DocumentLocation DocumentLocation::local(const QString& path) {
    DocumentLocation l;
    l.kind = Kind::Local;
    l.path = path;
    return l;
}

DocumentLocation DocumentLocation::remote(const QString& host, const QString& user,
                                          const QString& storedPassword, const QString& directory,
                                          const QString& name) {
    DocumentLocation l;
    l.kind = Kind::Remote;
    l.host = host;
    l.user = user;
    // Kept in stored form; stampNow, open and writeRemote pass it through RevealPassword only when
    // they hand it to a transfer.
    l.password = storedPassword;
    l.directory = directory;
    l.name = name;
    return l;
}

DocumentLocation DocumentLocation::web(const QString& url) {
    DocumentLocation l;
    l.kind = Kind::Url;
    l.url = url;
    return l;
}

// The text of a document no view shows.
class Document::HeldText : public DocumentText {
  public:
    // A view into m_bytes, not a copy: it must not be used after setBytes, loadFile, replace or
    // take has changed the text.
    QByteArrayView bytesView() const override { return m_bytes; }
    void setBytes(const QByteArray& text) override { m_bytes = text; }
    Result<void> loadFile(const QString& path) override {
        // Read into a separate result first, so a failed read leaves m_bytes as it was.
        auto text = textfiles::readWhole(path);
        if (!text) return text.failure();
        m_bytes = std::move(*text);
        return {};
    }
    void replace(qint64 start, qint64 length, const QByteArray& with) override {
        // Both ends are clamped to the text: with 10 bytes, start 8 and length 5 replace only the
        // last 2, and start 20 becomes 10, which appends.
        start = qBound<qint64>(0, start, m_bytes.size());
        m_bytes.replace(start, qBound<qint64>(0, length, m_bytes.size() - start), with);
    }
    // Moves the bytes out and leaves an empty text, so a large text does not exist twice once a
    // view has it.
    QByteArray take() { return std::exchange(m_bytes, {}); }

  private:
    QByteArray m_bytes;
};

// m_text takes its pointer from m_held, so m_held has to stay declared before m_text in the class.
Document::Document(const Services& services, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_held(std::make_unique<HeldText>()),
      m_text(m_held.get()) {}

// Defined here because the header only declares HeldText, and the unique_ptr needs the complete
// type to delete it.
Document::~Document() = default;

void Document::setTitle(const QString& title) {
    if (m_title == title) return;
    m_title = title;
    emit titleChanged(title);
}

// The signal comes only when the flag flips: ten edits in a row emit savedChanged once.
void Document::setSaved(bool saved) {
    if (m_saved == saved) return;
    m_saved = saved;
    emit savedChanged(saved);
}

void Document::setLocation(const DocumentLocation& where) {
    if (m_location == where) return;
    m_location = where;
    emit locationChanged();
}

// HeldText gave its bytes away when the view was attached, so once that view is detached the
// document reads as empty until it is filled again.
void Document::attach(DocumentText* view) {
    if (!view) {
        // The text goes with the view: a large one is not copied on its way out.
        m_text = m_held.get();
        return;
    }
    if (view == m_text) return;
    // Only text the document holds itself is handed over. When there is none, setBytes is not
    // called and the view keeps what it already shows.
    if (m_text == m_held.get() && !m_held->bytesView().isEmpty()) view->setBytes(m_held->take());
    m_text = view;
}

void Document::edit(qint64 start, qint64 length, const QByteArray& with) {
    m_text->replace(start, length, with);
    markChanged();
}

// Looks at the file itself and leaves m_stamp alone, so a caller can compare the two. For a remote
// file this asks the server.
std::optional<FileStamp> Document::stampNow() const {
    if (m_location.isLocal()) return FileStamp::of(m_location.path);
    if (m_location.isRemote() && m_services.transfers)
        return RemoteFileStampNow(*m_services.transfers, {m_location.host, m_location.user,
                                                          RevealPassword(m_location.password),
                                                          m_location.directory, m_location.name});
    return std::nullopt;
}

void Document::collapseInto(const QString& path, DocumentResult& result) {
    // The mark is looked for in m_text, so the page has to be loaded before this is called.
    // Without overlays or a working directory the page stays as it was read.
    if (!m_services.overlays || !m_services.dir || !embedded::hasMark(m_text->bytesView())) return;
    emit collapsingEmbedded();
    QString problem;
    const bool collapsed = m_services.overlays->collapse(path, &problem);
    // A problem can be named whether or not the collapse succeeded, so it is passed on before the
    // outcome is looked at.
    if (!problem.isEmpty()) result.notices.append({problem, Notice::Kind::Plain});
    if (!collapsed) return;
    // The source comes back through the transfer file, not through collapse's return value. If it
    // cannot be read, the text remains the uncollapsed page and ok turns false.
    if (auto source = textfiles::readWhole(m_services.dir->transferFile())) {
        m_text->setBytes(*source);
    } else {
        result.notices.append({loadProblemMessage(source.failure()), Notice::Kind::Exclamation});
        result.ok = false;
    }
}

DocumentResult Document::open(const DocumentLocation& where) {
    DocumentResult result;
    if (where.isLocal()) {
        // Taken before the read: a change in between is seen as one at the next save.
        m_stamp = FileStamp::of(where.path);
        setLocation(where);
        if (const Result<void> loaded = m_text->loadFile(where.path); !loaded) {
            const Failure& err = loaded.failure();
            result.notices.append({loadProblemMessage(err), Notice::Kind::Exclamation});
            result.error = ComponentError{err.number, err.description};
            return result;
        }
        result.ok = true;
        // Runs after ok is set because it may take ok back; the document still counts as saved
        // then, since its text is the page as it was read.
        collapseInto(where.path, result);
        setSaved(true);
        return result;
    }
    // A web address or no location ends here too: only local files and remote drives can be
    // opened.
    if (!where.isRemote() || !m_services.transfers) {
        result.error =
            ComponentError{75, QCoreApplication::translate("Document", "Path/File access error")};
        return result;
    }
    Transfers& t = *m_services.transfers;
    Transfers::Operation op(t,
                            QCoreApplication::translate("Document", "Opening %1").arg(where.name));
    std::optional<FileStamp> stamp;
    RemoteOpenEvents events;
    // The stamp is caught from the status event during the download and handed to takeTransferred,
    // which stores it only once the text is in.
    events.fileStatus = [&](const RemoteFileStatus& s) { stamp = stampOf(s); };
    bool repaired = false;
    events.lineEndsRepaired = [&] { repaired = true; };
    const auto failure = DownloadRemoteText(
        t, {where.host, where.user, RevealPassword(where.password), where.directory, where.name},
        events);
    // A cancel counts even if the download itself went through. Nothing of the document has been
    // changed yet, so it keeps its text, location and stamp.
    if (failure || op.cancelled()) {
        result.cancelled = op.cancelled();
        if (failure) result.error = failure->error;
        return result;
    }
    result = takeTransferred(where, stamp);
    // Appended only now because the result of takeTransferred replaces the whole result, and a
    // notice added earlier would be lost.
    if (repaired)
        result.notices.append(
            {QCoreApplication::translate("Document",
                                         "The server sent every line end as CR CR LF; the "
                                         "page was read with CR LF."),
             Notice::Kind::Plain});
    return result;
}

DocumentResult Document::takeTransferred(const DocumentLocation& where,
                                         const std::optional<FileStamp>& stamp) {
    DocumentResult result;
    const QString transfer = m_services.dir ? m_services.dir->transferFile() : QString();
    const auto text = textfiles::readWhole(transfer);
    // On failure the notice names the transfer file, where the download still lies, and the
    // document keeps its old text, location and stamp.
    if (!text) {
        const Failure& err = text.failure();
        result.notices.append(
            {loadProblemMessage(err) +
                 QCoreApplication::translate("Document",
                                             "\r\n\r\nThis file is saved on the hard disk as: %1")
                     .arg(transfer),
             Notice::Kind::Exclamation});
        if (err.number == 62)
            result.notices.append(
                {QCoreApplication::translate("Document",
                                             "This error can occur if files have very long lines "
                                             "which are not broken by CR/LF"),
                 Notice::Kind::Exclamation});
        result.error = ComponentError{err.number, err.description};
        return result;
    }
    // Set before the collapse, which searches this text for the mark and leaves it in place when
    // there is nothing to collapse.
    m_text->setBytes(*text);
    result.ok = true;
    collapseInto(transfer, result);
    // The text is in even when its collapse could not be read back.
    result.ok = true;
    m_stamp = stamp;
    setLocation(where);
    // Comes after the text was replaced, so a markChanged triggered by the replacement does not
    // leave a freshly opened document unsaved.
    setSaved(true);
    return result;
}

// A yes is remembered for the life of the document; a no is not, so the next save asks again.
// Without a consent object the answer is no.
bool Document::mayExpand(QByteArrayView text, EmbeddedConsent* consent) {
    if (m_embeddedAllowed) return true;
    // Directives that reach outside the page: local files, other sites, mail.
    static const char* const acting[] = {"$K$", "$B$", "$W$", "$Q$", "$R$", "$U$"};
    bool reaches = false;
    for (const char* d : acting) reaches = reaches || text.contains(d);
    // Nothing is remembered here: if one of these directives is added later, the next save still
    // asks.
    if (!reaches) return true;
    m_embeddedAllowed = consent && consent->mayRunEmbedded();
    return m_embeddedAllowed;
}

// revisionText is null when writeLocal has already dealt with the revision. wasSaved is emitted
// after each successful save, even if the flag was set before and savedChanged stays silent.
void Document::finishSave(const QByteArray* revisionText) {
    if (revisionText && m_services.dir) WriteRevision(*m_services.dir, *revisionText, m_title);
    setSaved(true);
    emit wasSaved();
}

// withDraft is false for saveAs: a draft is made under the current m_title, while saveAs sets the
// new title only after the write succeeded.
DocumentResult Document::writeLocal(const QString& path, bool withDraft, EmbeddedConsent* consent) {
    DocumentResult result;
    // A view and not a copy, so the text must stay unchanged until the write and the draft are
    // done.
    const QByteArrayView text = m_text->bytesView();
    const bool expand = m_services.overlays && embedded::hasMark(text);
    if (expand && !mayExpand(text, consent)) {
        result.cancelled = true;
        return result;
    }
    // Written straight from the text, and the revision from the same bytes at the same time;
    // a page that expands overlays has none.
    std::optional<RevisionDraft> revision;
    if (withDraft && !expand && m_services.dir) revision.emplace(*m_services.dir, text, m_title);
    DocumentWriter writer;
    if (expand)
        writer = [this, text](const QString& target) {
            return m_services.overlays->expand(text.toByteArray(), target);
        };
    // An empty writer makes SaveLocalDocument write the text itself; otherwise the expansion alone
    // decides what lands at path.
    result.error = SaveLocalDocument(path, text, writer);
    // Settled before anything can change the text; a failed save leaves no revision.
    if (revision && !result.error) revision->keep();
    revision.reset();
    if (result.error) return result;
    // Taken after the write, so the next comparison does not mistake this save for a change from
    // elsewhere.
    m_stamp = FileStamp::of(path);
    result.ok = true;
    return result;
}

DocumentResult Document::writeRemote(const DocumentLocation& where, EmbeddedConsent* consent) {
    DocumentResult result;
    if (!m_services.transfers) {
        result.error =
            ComponentError{75, QCoreApplication::translate("Document", "Path/File access error")};
        return result;
    }
    Transfers& t = *m_services.transfers;
    // A copy of its own, which the writer can hold by reference because SaveRemoteDocument calls
    // it before returning.
    const QByteArray text = bytes();
    const bool expand = m_services.overlays && embedded::hasMark(text);
    if (expand && !mayExpand(text, consent)) {
        result.cancelled = true;
        return result;
    }
    DocumentWriter writer;
    if (expand)
        writer = [this, &text](const QString& target) {
            return m_services.overlays->expand(text, target);
        };
    const RemoteSaveResult saved = SaveRemoteDocument(
        t, {where.host, where.user, RevealPassword(where.password), where.directory, where.name},
        text, writer);
    // The old stamp stays, and without ok the callers skip finishSave, so the saved flag is not
    // touched. A cancelled save carries both cancelled and an error.
    if (!saved.ok()) {
        result.error = saved.error;
        result.leftBehind = saved.leftBehind;
        result.cancelled = t.cancelled();
        return result;
    }
    m_stamp = stampOf(saved.status);
    result.ok = true;
    return result;
}

DocumentResult Document::save(EmbeddedConsent* consent) {
    DocumentResult result;
    if (m_location.isLocal()) {
        result = writeLocal(m_location.path, true, consent);
        // No text is passed because the draft in writeLocal already became the revision; passing
        // it would file a second one.
        if (result.ok) finishSave(nullptr);
    } else if (m_location.isRemote()) {
        result = writeRemote(m_location, consent);
        if (result.ok) {
            // writeRemote makes no draft, so the revision is written here, from the source text
            // and not from its expansion.
            const QByteArray text = bytes();
            finishSave(&text);
        }
    } else {
        result.error =
            ComponentError{75, QCoreApplication::translate("Document", "Path/File access error")};
    }
    return result;
}

DocumentResult Document::saveAs(const DocumentLocation& where, const QString& title,
                                EmbeddedConsent* consent) {
    DocumentResult result;
    if (where.isLocal())
        result = writeLocal(where.path, false, consent);
    else if (where.isRemote())
        result = writeRemote(where, consent);
    else
        result.error =
            ComponentError{75, QCoreApplication::translate("Document", "Path/File access error")};
    // A failed save leaves the document at its old location and title.
    if (!result.ok) return result;
    setLocation(where);
    // Has to precede finishSave, which files the revision under m_title and emits wasSaved, whose
    // receivers then find the new location and title.
    setTitle(title);
    const QByteArray text = bytes();
    finishSave(&text);
    return result;
}
