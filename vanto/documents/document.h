#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "component_error.h"
#include "file_stamp.h"
#include "text_files.h"
#include "working_dir.h"

class Transfers;

// Where a document lives: nowhere yet, a local file, a file in a directory of a remote drive,
// or the web address it was retrieved from.
struct DocumentLocation {
    enum class Kind { None, Local, Remote, Url };
    Kind kind = Kind::None;
    QString path;       // Local: the file
    QString host;       // Remote: the drive's site and user
    QString user;       //
    QString password;   // Remote: in stored form
    QString directory;  // Remote: the server's directory
    QString name;       // Remote: the file's name
    QString url;        // Url

    static DocumentLocation local(const QString& path);
    static DocumentLocation remote(const QString& host, const QString& user,
                                   const QString& storedPassword, const QString& directory,
                                   const QString& name);
    static DocumentLocation web(const QString& url);
    bool isLocal() const { return kind == Kind::Local; }
    bool isRemote() const { return kind == Kind::Remote; }
    // What a Save writes to: a file or a remote one (else Save asks for a place).
    bool hasPlace() const { return isLocal() || isRemote(); }
    bool operator==(const DocumentLocation&) const = default;
};

// A message an operation below the windows leaves for the window that started it to show.
struct Notice {
    enum class Kind { Plain, Information, Exclamation };
    QString text;
    Kind kind = Kind::Plain;
};

// How an open or a save of a document ended: whether it was done, the error when it was not
// (number and words), and what the window is to tell the user, in the order it arose.
struct DocumentResult {
    bool ok = false;
    std::optional<ComponentError> error = {};
    QList<Notice> notices = {};
    // The user cancelled it (nothing to tell unless it left files on a server).
    bool cancelled = false;
    // Names a failed remote save left on the server (its error names them too).
    QStringList leftBehind = {};
};

// The text of a document as the view that shows it holds it (the editor component's document);
// a document without a view holds its bytes itself.
class DocumentText {
  public:
    virtual ~DocumentText() = default;
    virtual QByteArrayView bytesView() const = 0;
    // A new text in place of the old, not an edit: the undo history starts afresh.
    virtual void setBytes(const QByteArray& text) = 0;
    // The file's text in place of the old; a failure, with the text unchanged, when unreadable.
    virtual Result<void> loadFile(const QString& path) = 0;
    // An edit: length bytes from start become with.
    virtual void replace(qint64 start, qint64 length, const QByteArray& with) = 0;
};

// The embedded overlay of a page: collapsed to its source when the page is opened, expanded
// into the page that is written when it is saved.
class EmbeddedOverlays {
  public:
    virtual ~EmbeddedOverlays() = default;
    // Writes the source of the page at path to the transfer file; true when it did, else may
    // name the problem.
    virtual bool collapse(const QString& path, QString* problem) = 0;
    // Writes the expansion of text to target; a failure when nothing was written.
    virtual Result<void> expand(const QByteArray& text, const QString& target) = 0;
};

// The question a save asks before it lets an embedded overlay reach outside the page.
class EmbeddedConsent {
  public:
    virtual ~EmbeddedConsent() = default;
    virtual bool mayRunEmbedded() = 0;
};

// What a document's operations use: the working directory (transfer file, revisions), the
// transfers for remote locations, the overlays for embedded ones (none: no expansion).
struct DocumentServices {
    const WorkingDir* dir = nullptr;
    Transfers* transfers = nullptr;
    EmbeddedOverlays* overlays = nullptr;
};

// One open document, with or without a window: where it lives, whether it is saved, its
// file's stamp, its text and the operations that read and write it.
class Document : public QObject {
    Q_OBJECT
  public:
    using Services = DocumentServices;

    explicit Document(const Services& services = {}, QObject* parent = nullptr);
    ~Document() override;

    const DocumentLocation& location() const { return m_location; }
    // The title it is shown and its revisions are filed under.
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // The number the document table gave it.
    QString id() const { return m_id; }
    void setId(const QString& id) { m_id = id; }

    bool isSaved() const { return m_saved; }
    // The text was edited.
    void markChanged() { setSaved(false); }
    // The user chose to treat the text as saved (it is not written).
    void markSaved() { setSaved(true); }
    // The file as it was last read or written here; none where nothing is known, and then a
    // save does not ask.
    const std::optional<FileStamp>& fileStamp() const { return m_stamp; }
    // The stamp as read elsewhere (the caller looked at the file itself).
    void setFileStamp(const std::optional<FileStamp>& stamp) { m_stamp = stamp; }
    // The file at the location as it is now; none where it cannot be told (a remote one asks
    // the server, within the caller's operation).
    std::optional<FileStamp> stampNow() const;
    // A copy of a file that is open already: it is never saved.
    bool isNonEditable() const { return m_nonEditable; }
    void makeNonEditable() { m_nonEditable = true; }
    // The user let the embedded overlay act (asked once per document).
    bool embeddedAllowed() const { return m_embeddedAllowed; }
    // The address the preview shows the document at.
    QString previewUrl() const { return m_previewUrl; }
    void setPreviewUrl(const QString& url) { m_previewUrl = url; }

    // The text: the view's while one is attached, else the document's own.
    DocumentText& text() { return *m_text; }
    QByteArrayView bytesView() const { return m_text->bytesView(); }
    QByteArray bytes() const { return m_text->bytesView().toByteArray(); }
    // An edit of the text (it is then unsaved).
    void edit(qint64 start, qint64 length, const QByteArray& with);
    // view holds the text from now on, starting with the one held so far; null: the view
    // goes, and its text with it.
    void attach(DocumentText* view);

    // Opens the document at where: reads a local file, or downloads a remote one. A page that
    // carries an embedded overlay is collapsed to its source. Saved afterwards when ok.
    DocumentResult open(const DocumentLocation& where);
    // Takes the text just downloaded to the transfer file as the document's, stamp as the
    // server said it before the download; collapsed as open does.
    DocumentResult takeTransferred(const DocumentLocation& where,
                                   const std::optional<FileStamp>& stamp);
    // Writes the text back to its location (its expansion where it carries an embedded
    // overlay, after consent), with a revision of the text; saved when ok.
    DocumentResult save(EmbeddedConsent* consent = nullptr);
    // The same to another place, which becomes the document's location when ok, with the
    // title it is shown under there.
    DocumentResult saveAs(const DocumentLocation& where, const QString& title,
                          EmbeddedConsent* consent = nullptr);
    // Records where the text came from without reading it (a text built in place).
    void setLocation(const DocumentLocation& where);

  signals:
    void locationChanged();
    void savedChanged(bool saved);
    void titleChanged(const QString& title);
    // The text was written to its location (the after-save steps of the window follow it).
    void wasSaved();
    // An open goes on to turn the embedded overlay's results back into its directives.
    void collapsingEmbedded();

  private:
    class HeldText;
    void setSaved(bool saved);
    bool mayExpand(QByteArrayView text, EmbeddedConsent* consent);
    DocumentResult writeLocal(const QString& path, bool withDraft, EmbeddedConsent* consent);
    DocumentResult writeRemote(const DocumentLocation& where, EmbeddedConsent* consent);
    void finishSave(const QByteArray* revisionText);
    void collapseInto(const QString& path, DocumentResult& result);

    Services m_services;
    std::unique_ptr<HeldText> m_held;
    DocumentText* m_text;
    DocumentLocation m_location;
    QString m_title;
    QString m_id;
    QString m_previewUrl;
    bool m_saved = true;
    bool m_nonEditable = false;
    bool m_embeddedAllowed = false;
    std::optional<FileStamp> m_stamp;
};
