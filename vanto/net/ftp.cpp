#include "ftp.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QUrl>
#include <cstring>
#include <optional>

#include "net_common.h"
#include "net_questions.h"
#include "net_worker.h"
#include "raw_text.h"
#include "sftp_logon.h"
#include "site_address.h"
#include "ssh_host_keys.h"
#include "text_files.h"
#include "tls_trust.h"

// What the worker thread keeps between actions: the connection pool that holds the one control
// connection, and where the server is.
struct FtpSession {
    netcommon::ConnectionPool multi;
    bool loggedOn = false;
    QString cwd;        // the server's name for its current directory
    QString entryPath;  // where the log-on put us
    // Logged off, but the connection kept for a log-on with the same site and credentials
    // that follows soon (parkedFor names them); closed after a quiet while.
    bool parked = false;
    QByteArray parkedFor;
    bool lastFailed = false;  // the last action ended with an error
    // Whether the server offers the machine listing (MLST in its FEAT answer); asked once per
    // connection, when first needed.
    std::optional<bool> machineListing;
    // The server's identity checks, made for the site of the last log on; a refusal stays
    // recorded here until the owner has asked the user.
    SiteAddress site;
    std::unique_ptr<TlsTrust> tls;
    std::unique_ptr<SshHostKeys> hostKeys;
    sftplogon::Method sshAuth;        // how the SFTP session logged on
    sftplogon::Attempts sshAttempts;  // log-on methods already refused in this log on
    // The listing an SFTP change of directory read to check the directory, for the listing
    // that follows it.
    std::optional<QByteArray> listed;  // lines, each ended by LF
    // TLS sessions shared by every handle of the session: most FTPS servers insist that the
    // data connection resume the control connection's session, and each action is a handle
    // of its own.
    CURLSH* share = nullptr;
    // An upload used up the session ticket the next data connection would resume: a TLS 1.3
    // server sends the new ones on the data connection, which an upload never reads.
    bool ticketSpent = false;
    CURLSH* shared() {
        if (!share) {
            share = curl_share_init();
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
        return share;
    }

    ~FtpSession() {
        close();
        if (share) curl_share_cleanup(share);
    }
    // Closing the pool sends QUIT on the control connection, waiting for the goodbye only
    // briefly and not at all once stop says so.
    void close(const std::function<bool()>& stop = {}) {
        multi.close(netcommon::ConnectionPool::DefaultGraceMs, stop);
        loggedOn = false;
        parked = false;
        ticketSpent = false;
        machineListing.reset();
    }
};

namespace {

// The operations the worker performs.
enum class Op {
    Logon,
    Logoff,
    ChangeDir,
    Download,
    Upload,
    DeleteFile,
    RenameFile,
    List,
    MakeDirectory,
    RemoveDirectory,
    FileStatus,
    Features,    // asks whether the machine listing is offered
    QuietClose,  // closes a parked log-on
};

struct Request {
    Op op = Op::Logon;
    SiteAddress site;
    QByteArray authority, user, password;
    sftplogon::Secrets secrets;
    QString remotePath;  // where to go when the call must log on again first
    QString localFile, remoteFile, altFile, path;
    int mode = FTP::Text;
    bool machine = false;  // a listing in the machine form where offered
    int stallMs = 0;
    bool retry = false;     // the same action again after a question was answered
    bool keepLogon = true;  // a log off parks the connection
};

struct RunResult {
    std::optional<ComponentError> error;
    std::optional<QString> remotePath;
    std::optional<RemoteFileStatus> fileStatus;
    FTP::ListingForm form = FTP::ListingForm::Long;
    bool machineListing = false;
    bool loggedOn = false;
    bool parked = false;
    // What the owner must ask the user before the action can be tried again.
    enum class Ask { None, TrustCertificate, TrustHostKey, Passphrase, Password } ask = Ask::None;
    QString keyFile;          // for Passphrase
    QStringList refusedKeys;  // key files whose typed passphrase did not open them
};

// One exchange with the server: a fresh easy handle on the session's pool, and what the
// callbacks collected.
struct Exchange {
    FTP* owner;
    NetWorker::Job* job;
    CURL* easy = nullptr;
    curl_slist* commands = nullptr;
    curl_slist* after = nullptr;  // POSTQUOTE, where commands are the QUOTE
    char errors[CURL_ERROR_SIZE] = {};

    bool transfer = false;  // a data transfer, framed by StartTransfer and EndTransfer
    bool started = false;
    QByteArray lastReply;
    QByteArray pwd;
    textfiles::WriteBehind* out = nullptr;  // into a file that replaces its target when complete
    QFile* in = nullptr;
    bool listing = false;
    bool features = false;          // a FEAT exchange: the answer's lines are read
    bool offersMlst = false;        // ... and one of them names MLST
    QByteArray* collect = nullptr;  // listing lines kept instead of sent as events
    QByteArray line;
    bool tooLong = false;
    bool ioFailed = false;
    bool mayRetry = false;  // a broken TLS data connection is tried once more, without a word
    QString outError;       // why writing the download failed

    Exchange(FTP* o, NetWorker::Job* j) : owner(o), job(j) { easy = curl_easy_init(); }
    ~Exchange() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(commands);
        curl_slist_free_all(after);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void markStarted() {
        if (!transfer || started) return;
        started = true;
        FTP* o = owner;
        job->toOwner([o] { emit o->StartTransfer(); });
    }
    void emitLine(QByteArrayView l) {
        if (l.endsWith('\r')) l.chop(1);
        if (l.isEmpty()) return;
        QByteArray& to = collect ? *collect : block;
        to.append(l);
        to.append('\n');
    }
    // The line that had no line end.
    void emitLine() {
        emitLine(line);
        line.clear();
    }
    // The lines of one arrival go to the window's thread in one block, each ended by LF: an
    // event, or even a byte array, per line cost more than everything else a large listing
    // takes.
    QByteArray block;
    void flushLines() {
        if (block.isEmpty()) return;
        FTP* o = owner;
        job->toOwner([o, lines = std::move(block)] { emit o->DirListLines(lines); });
        block = {};
    }
    void addListing(const char* data, size_t len) {
        const char* p = data;
        const char* end = data + len;
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const qsizetype piece = (nl ? nl : end) - p;
            if (line.size() + piece > FTP::MaxListingLine) {
                tooLong = true;
                flushLines();
                return;
            }
            if (!nl) {
                line.append(p, piece);
                break;
            }
            if (line.isEmpty()) {
                emitLine(QByteArrayView(p, piece));
            } else {
                line.append(p, piece);
                emitLine(line);
                line.resize(0);
            }
            p = nl + 1;
        }
        flushLines();
    }
    int replyCode() const {
        if (lastReply.size() < 3) return 0;
        return lastReply.left(3).toInt();
    }
};

size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    QByteArray line(data, qsizetype(len));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    const bool final = line.size() >= 4 && std::isdigit(uchar(line[0])) &&
                       std::isdigit(uchar(line[1])) && std::isdigit(uchar(line[2])) &&
                       line[3] == ' ';
    if (ex->features && !final && line.trimmed().toUpper().startsWith("MLST"))
        ex->offersMlst = true;
    if (!final) return len;
    ex->lastReply = line;
    const int code = ex->replyCode();
    if (code == 257) {
        // 257 "<dir>" text, with quotes inside the name doubled.
        const qsizetype open = line.indexOf('"');
        if (open >= 0) {
            QByteArray dir;
            for (qsizetype i = open + 1; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        dir += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                dir += line[i];
            }
            ex->pwd = dir;
        }
    }
    if (code == 125 || code == 150) ex->markStarted();
    return len;
}

size_t onWrite(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    ex->markStarted();
    if (ex->listing) {
        ex->addListing(data, len);
        return ex->tooLong ? 0 : len;
    }
    if (ex->out && !ex->out->write(data, qint64(len))) {
        ex->outError = ex->out->error().description;
        ex->ioFailed = true;
        return 0;
    }
    return len;
}

size_t onRead(char* buffer, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    ex->job->touch();
    ex->markStarted();
    const qint64 got = ex->in->read(buffer, qint64(size * n));
    if (got < 0) {
        ex->ioFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(got);
}

QString resolve(const QString& cwd, const QString& path) {
    QString t;
    if (path.startsWith(QLatin1Char('/')) || cwd.isEmpty())
        t = path;
    else if (cwd.endsWith(QLatin1Char('/')))
        t = cwd + path;
    else
        t = cwd + QLatin1Char('/') + path;
    while (t.size() > 1 && t.endsWith(QLatin1Char('/'))) t.chop(1);
    return t;
}

QString dirPath(const QString& dir) {
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/'))) return dir;
    return dir + QLatin1Char('/');
}

QString filePath(const QString& cwd, const QString& name) {
    if (name.startsWith(QLatin1Char('/'))) return name;
    return dirPath(cwd) + name;
}

ComponentError badArgument(const QString& text) { return {componenterror::BadArgument, text}; }

// An SFTP path names the same place however it was reached (no CWD asks the server).
QString cleanSftpPath(const QString& path) {
    QString p = QDir::cleanPath(path);
    if (!p.startsWith(QLatin1Char('/'))) p.prepend(QLatin1Char('/'));
    return p;
}

// A path inside an SFTP quote command, quoted as the library reads it.
QByteArray quoted(const QString& path) {
    QByteArray out = "\"";
    for (const char c : rawtext::encode(path)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// Words for the failures a user can act on, naming the server; the library's text follows
// where it says more.
ComponentError explained(ComponentError e, CURLcode code, const QString& server,
                         const QByteArray& reply) {
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    auto said = [&](const QString& words) {
        return reply.isEmpty() ? words : e.description + crlf2 + words;
    };
    switch (code) {
        case CURLE_LOGIN_DENIED:
            e.description = said(QStringLiteral("Log-on refused: wrong user name or password "
                                                "(server %1).")
                                     .arg(server));
            break;
        case CURLE_USE_SSL_FAILED:
            e.description = QStringLiteral(
                                "The server does not offer TLS (server %1); nothing "
                                "was sent in clear text.")
                                .arg(server);
            break;
        case CURLE_SSL_CONNECT_ERROR:
            e.description = QStringLiteral("The secure connection to %1 could not be made: %2")
                                .arg(server, e.description);
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            e.description = QStringLiteral(
                                "The identity of the server %1 could not be "
                                "verified: %2")
                                .arg(server, e.description);
            break;
        case CURLE_COULDNT_CONNECT:
            e.description =
                QStringLiteral("The server %1 could not be reached: %2").arg(server, e.description);
            break;
        case CURLE_SSH:
            e.description = QStringLiteral("The SFTP server %1 reported a failure: %2")
                                .arg(server, e.description);
            break;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            // The library's words ("Connection reset by peer") say nothing of where.
            if (reply.isEmpty())
                e.description =
                    QStringLiteral("The connection to %1 was lost: %2").arg(server, e.description);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            // "FTP response timeout" alone does not say which server went quiet.
            e.description = QStringLiteral("The server %1 did not answer in time: %2")
                                .arg(server, e.description);
            break;
        default:
            break;
    }
    return e;
}

class Runner {
  public:
    Runner(FtpSession& s, const Request& r, NetWorker::Job& job, FTP* owner)
        : m_s(s), m_r(r), m_job(job), m_owner(owner) {}

    RunResult run() {
        RunResult res;
        res.error = dispatch(res);
        res.loggedOn = m_s.loggedOn;
        res.parked = m_s.parked;
        m_s.lastFailed = res.error.has_value();
        return res;
    }

  private:
    bool sftp() const { return m_r.site.protocol == SiteProtocol::Sftp; }
    void closeSession() {
        NetWorker::Job* job = &m_job;
        m_s.close([job] { return job->cancelled(); });
    }

    std::optional<ComponentError> dispatch(RunResult& res) {
        if (m_r.op != Op::List && m_r.op != Op::Features) m_s.listed.reset();
        switch (m_r.op) {
            case Op::Logon:
                return logon(res);
            case Op::Logoff:
                // A log-on that served well is kept a while for the next one to the same site:
                // opening a page and saving it soon after is one log-on, not two.
                if (m_s.loggedOn && !m_s.lastFailed && !m_job.cancelled() && m_r.keepLogon) {
                    m_s.loggedOn = false;
                    m_s.parked = true;
                    m_s.parkedFor = logonKey();
                    return {};
                }
                closeSession();
                return {};
            case Op::QuietClose:
                if (m_s.parked) closeSession();
                return {};
            case Op::ChangeDir:
                return changeDir(m_r.path, res);
            default:
                break;
        }
        if (!m_s.loggedOn) {
            // Logged off: log on again with the current site and credentials and go back to the
            // current RemotePath.
            if (auto e = logon(res)) return e;
            if (!m_r.remotePath.isEmpty())
                if (auto e = changeDir(m_r.remotePath, res)) return e;
        }
        if (m_s.ticketSpent && m_r.site.tls() &&
            (m_r.op == Op::Download || m_r.op == Op::Upload || m_r.op == Op::List)) {
            // A new control connection brings fresh tickets; then back to the directory.
            const QString cwd = m_s.cwd;
            if (auto e = logon(res)) return e;
            if (!cwd.isEmpty())
                if (auto e = changeDir(cwd, res)) return e;
        }
        switch (m_r.op) {
            case Op::Download:
                return download();
            case Op::Upload: {
                auto e = upload(true);
                for (int again = 0; e && m_dataRefused && !m_job.cancelled() && again < 2;
                     ++again) {
                    // A TLS 1.3 server sends session tickets on the data connection, which an
                    // upload never reads; closing over them resets the connection, and now and
                    // then the server loses the last bytes to it and refuses the file. Again
                    // on a new control connection (the target is the scratch name, or new).
                    const QString cwd = m_s.cwd;
                    if (auto failed = logon(res)) return failed;
                    if (!cwd.isEmpty())
                        if (auto failed = changeDir(cwd, res)) return failed;
                    m_dataRefused = false;
                    e = upload(again == 0);
                }
                return e;
            }
            case Op::List:
                return list(res);
            case Op::DeleteFile:
                return command({"DELE"}, {m_r.remoteFile});
            case Op::RenameFile:
                return command({"RNFR", "RNTO"}, {m_r.remoteFile, m_r.altFile});
            case Op::MakeDirectory:
                return command({"MKD"}, {m_r.remoteFile});
            case Op::RemoveDirectory:
                return command({"RMD"}, {m_r.remoteFile});
            case Op::FileStatus:
                return fileStatus(res);
            case Op::Features:
                if (!sftp() && !m_s.machineListing)
                    if (auto e = askFeatures()) return e;
                res.machineListing = !sftp() && m_s.machineListing.value_or(false);
                return {};
            default:
                break;
        }
        return {};
    }

    QByteArray url(const QString& rawPath) const {
        if (sftp()) {
            // SFTP paths are absolute; the library decodes the whole path.
            QString p = rawPath;
            if (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
            return "sftp://" + m_r.authority + "/" + rawtext::encode(p).toPercentEncoding("/");
        }
        // Each path travels whole in one CWD (single-CWD method), so every byte is encoded.
        return m_r.site.urlScheme() + "://" + m_r.authority + "/" +
               rawtext::encode(rawPath).toPercentEncoding();
    }

    void setUp(Exchange& ex, const QByteArray& u) {
        CURL* e = ex.easy;
        identityFor(m_r.site);
        netcommon::commonOptions(e, m_r.stallMs, ex.errors);
        curl_easy_setopt(e, CURLOPT_URL, u.constData());
        if (sftp()) {
            m_s.hostKeys->configure(e);
            sftplogon::apply(e, m_s.sshAuth, m_r.user, m_r.password);
        } else if (!m_r.user.isEmpty()) {
            curl_easy_setopt(e, CURLOPT_USERNAME, m_r.user.constData());
            curl_easy_setopt(e, CURLOPT_PASSWORD, m_r.password.constData());
        }
        if (m_r.site.tls()) {
            // Control and data in TLS, or nothing at all: never a fall back to clear text.
            curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            m_s.tls->configure(e);
            curl_easy_setopt(e, CURLOPT_SHARE, m_s.shared());
        }
        curl_easy_setopt(e, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &ex);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &ex);
        // Large buffers: a 200 MB binary transfer runs at the speed of the loopback. An upload
        // takes the largest the library allows: SFTP keeps that much in flight per write.
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024L);
        curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 2L * 1024L * 1024L);
        // Keep the one control connection for as long as the caller stays logged on.
        curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, 24L * 3600L);
    }

    std::optional<ComponentError> perform(Exchange& ex, CURLcode* result = nullptr) {
        CURLcode code = CURLE_OK;
        const NetWorker::Job::End end = m_job.perform(m_s.multi, ex.easy, m_r.stallMs, &code);
        if (result) *result = code;
        std::optional<ComponentError> err;
        if (end == NetWorker::Job::End::Cancelled)
            err = ComponentError{componenterror::Cancelled,
                                 QStringLiteral("The transfer was cancelled.")};
        else if (end == NetWorker::Job::End::Stalled)
            err = ComponentError{
                componenterror::Stalled,
                QStringLiteral("The connection to %1 made no progress for %2 seconds.")
                    .arg(QString::fromUtf8(m_r.authority), QString::number(m_r.stallMs / 1000.0))};
        else if (code == CURLE_OK)
            return {};
        else if (ex.tooLong)
            err = ComponentError{componenterror::LineTooLong,
                                 QStringLiteral("The server sent a listing line longer than %1 "
                                                "bytes.")
                                     .arg(FTP::MaxListingLine)};
        else if (ex.ioFailed)
            err = ComponentError{
                componenterror::LocalFile,
                QStringLiteral("The local file %1 could not be %2: %3")
                    .arg(m_r.localFile, ex.out ? QStringLiteral("written") : QStringLiteral("read"),
                         ex.out ? ex.outError : ex.in->errorString())};
        else if (m_s.tls && m_s.tls->refused())
            err = ComponentError{componenterror::ServerIdentity, m_s.tls->description()};
        else if (m_s.hostKeys && m_s.hostKeys->refused())
            err = ComponentError{componenterror::ServerIdentity, m_s.hostKeys->description()};
        else {
            const QByteArray reply = ex.replyCode() >= 400 ? ex.lastReply : QByteArray();
            err = explained(netcommon::libraryError(code, reply, ex.errors), code,
                            QString::fromUtf8(m_r.authority), reply);
        }
        const int reply = ex.replyCode();
        if (ex.mayRetry && end == NetWorker::Job::End::Done && (reply == 425 || reply == 426)) {
            m_dataRefused = true;
            return err;
        }
        if (ex.transfer && ex.started) {
            FTP* o = m_owner;
            if (end != NetWorker::Job::End::Cancelled)
                m_job.toOwner([o, e = *err] { emit o->Error(e.number, e.description); });
            m_job.toOwner([o] { emit o->EndTransfer(); });
        }
        return err;
    }

    void endTransfer(Exchange& ex) {
        ex.markStarted();
        FTP* o = m_owner;
        m_job.toOwner([o] { emit o->EndTransfer(); });
    }

    // The identity checks belong to the site logged on to.
    void identityFor(const SiteAddress& site) {
        const bool same = m_s.site.host == site.host && m_s.site.protocol == site.protocol &&
                          m_s.site.effectivePort() == site.effectivePort();
        if (!same || (site.tls() && !m_s.tls) ||
            (site.protocol == SiteProtocol::Sftp && !m_s.hostKeys)) {
            m_s.tls.reset();
            m_s.hostKeys.reset();
            m_s.sshAttempts.clear();
        }
        m_s.site = site;
        if (site.tls() && !m_s.tls)
            m_s.tls = std::make_unique<TlsTrust>(site.host, site.effectivePort());
        if (site.protocol == SiteProtocol::Sftp && !m_s.hostKeys)
            m_s.hostKeys = std::make_unique<SshHostKeys>(site.host, site.effectivePort());
    }

    // An identity refusal the user may overrule: the owner asks and tries again.
    bool askForIdentity(RunResult& res) {
        if (m_s.tls && m_s.tls->canTrust()) res.ask = RunResult::Ask::TrustCertificate;
        if (m_s.hostKeys && m_s.hostKeys->canTrust()) res.ask = RunResult::Ask::TrustHostKey;
        return res.ask != RunResult::Ask::None;
    }

    std::optional<ComponentError> sftpLogon(RunResult& res) {
        using sftplogon::Method;
        QList<Method> methods;
        if (!qEnvironmentVariableIsEmpty("SSH_AUTH_SOCK"))
            methods.append({CURLSSH_AUTH_AGENT, {}, {}});
        for (const QString& key : sftplogon::defaultKeyFiles()) {
            if (m_r.secrets.skippedKeys.contains(key)) continue;
            methods.append({CURLSSH_AUTH_PUBLICKEY, key, m_r.secrets.passphrases.value(key)});
        }
        methods.append({CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD, {}, {}});
        std::optional<ComponentError> last;
        for (const Method& m : methods) {
            if (m_s.sshAttempts.contains(m.id())) continue;
            // The passphrase is asked for only once the methods before its key were refused.
            if (!m.keyFile.isEmpty() && m.passphrase.isEmpty() &&
                sftplogon::keyNeedsPassphrase(m.keyFile)) {
                res.ask = RunResult::Ask::Passphrase;
                res.keyFile = m.keyFile;
                return ComponentError{
                    componenterror::Cancelled,
                    QStringLiteral("The key %1 needs its passphrase.").arg(m.keyFile)};
            }
            if ((m.authTypes & CURLSSH_AUTH_PASSWORD) && m_r.password.isEmpty()) {
                res.ask = RunResult::Ask::Password;
                return ComponentError{componenterror::Cancelled,
                                      QStringLiteral("This operation has been cancelled.")};
            }
            closeSession();
            m_s.sshAuth = m;
            Exchange ex(m_owner, &m_job);
            setUp(ex, url(QStringLiteral("/")));
            curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
            CURLcode code = CURLE_OK;
            last = perform(ex, &code);
            if (!last) {
                m_s.sshAttempts.clear();
                return finishLogon(ex, res);
            }
            closeSession();
            if (askForIdentity(res)) return last;
            if (code != CURLE_LOGIN_DENIED) break;
            m_s.sshAttempts.insert(m.id());
            // A wrong passphrase is asked for again at the next log on, not kept.
            if (!m.passphrase.isEmpty()) res.refusedKeys << m.keyFile;
        }
        m_s.sshAttempts.clear();
        return last;
    }

    std::optional<ComponentError> finishLogon(Exchange& ex, RunResult& res) {
        char* entry = nullptr;
        curl_easy_getinfo(ex.easy, CURLINFO_FTP_ENTRY_PATH, &entry);
        m_s.cwd = entry ? rawtext::decode(entry) : QString();
        if (sftp()) m_s.cwd = cleanSftpPath(m_s.cwd);
        m_s.entryPath = m_s.cwd;
        m_s.loggedOn = true;
        res.remotePath = m_s.cwd;
        return {};
    }

    QByteArray logonKey() const {
        return m_r.site.urlScheme() + "://" + m_r.authority + '\n' + m_r.user + '\n' + m_r.password;
    }

    std::optional<ComponentError> logon(RunResult& res) {
        if (m_s.parked && m_s.parkedFor == logonKey()) {
            // The kept connection serves; should the server have closed it meanwhile, the
            // library logs on again with the same credentials at the next exchange.
            identityFor(m_r.site);
            m_s.parked = false;
            m_s.loggedOn = true;
            m_s.cwd = m_s.entryPath;
            res.remotePath = m_s.cwd;
            return {};
        }
        closeSession();
        if (m_r.retry && m_s.share) {
            // A session made before the user trusted the certificate is not one the data
            // connections of this log-on may resume.
            curl_share_cleanup(m_s.share);
            m_s.share = nullptr;
        }
        if (m_r.authority.isEmpty()) return badArgument(QStringLiteral("No remote host is set."));
        identityFor(m_r.site);
        if (!m_r.retry) m_s.sshAttempts.clear();
        if (sftp()) return sftpLogon(res);
        Exchange ex(m_owner, &m_job);
        setUp(ex, url(QString()));
        curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
        if (auto e = perform(ex)) {
            closeSession();
            askForIdentity(res);
            return e;
        }
        return finishLogon(ex, res);
    }

    std::optional<ComponentError> changeDir(const QString& path, RunResult& res) {
        if (path.isEmpty()) {
            res.remotePath = QString();
            return {};
        }
        if (netcommon::hasLineBreak(path))
            return ComponentError{componenterror::DirectoryRefused,
                                  QStringLiteral("A directory name cannot hold a line break.")};
        if (sftp()) return sftpChangeDir(path, res);
        const QString target = resolve(m_s.cwd, path);
        Exchange ex(m_owner, &m_job);
        setUp(ex, url(dirPath(target)));
        curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
        // Asked in so many words: on a kept connection the library skips a CWD to where it
        // believes it already is, and a directory removed meanwhile would go unnoticed.
        const QByteArray cwd = "CWD " + rawtext::encode(target);
        ex.commands = curl_slist_append(nullptr, cwd.constData());
        curl_easy_setopt(ex.easy, CURLOPT_QUOTE, ex.commands);
        ex.after = curl_slist_append(nullptr, "PWD");
        curl_easy_setopt(ex.easy, CURLOPT_POSTQUOTE, ex.after);
        CURLcode code = CURLE_OK;
        if (auto e = perform(ex, &code)) {
            if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_QUOTE_ERROR)
                e->number = componenterror::DirectoryRefused;
            return e;
        }
        m_s.cwd = ex.pwd.isEmpty() ? target : rawtext::decode(ex.pwd);
        res.remotePath = m_s.cwd;
        return {};
    }

    // SFTP has no current directory on the server: the directory is read to show that it is
    // one, and the listing is kept for the listing that usually follows.
    std::optional<ComponentError> sftpChangeDir(const QString& path, RunResult& res) {
        const QString target = cleanSftpPath(resolve(m_s.cwd, path));
        QByteArray lines;
        Exchange ex(m_owner, &m_job);
        ex.listing = true;
        ex.collect = &lines;
        setUp(ex, url(dirPath(target)));
        CURLcode code = CURLE_OK;
        if (auto e = perform(ex, &code)) {
            if (code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_REMOTE_ACCESS_DENIED ||
                code == CURLE_SSH || code == CURLE_QUOTE_ERROR)
                e->number = componenterror::DirectoryRefused;
            return e;
        }
        ex.emitLine();
        m_s.cwd = target;
        m_s.listed = lines;
        res.remotePath = m_s.cwd;
        return {};
    }

    std::optional<ComponentError> checkName(const QString& name, const char* what) {
        if (name.isEmpty())
            return badArgument(QStringLiteral("No %1 is set.").arg(QLatin1String(what)));
        if (netcommon::hasLineBreak(name))
            return badArgument(
                QStringLiteral("The %1 cannot hold a line break.").arg(QLatin1String(what)));
        return {};
    }

    // The type goes to the server just before RETR or STOR, behind libcurl's back: in its own
    // text mode libcurl would turn the CR LF of the network form into LF, and text files here
    // keep CR LF as they came. The server's size of a text file is not the size sent, so it
    // is not asked for.
    void transferType(Exchange& ex) {
        curl_easy_setopt(ex.easy, CURLOPT_TRANSFERTEXT, 0L);
        if (sftp()) return;  // SFTP has no text mode: the bytes go as they are
        ex.commands = curl_slist_append(nullptr, m_r.mode == FTP::Text ? "TYPE A" : "TYPE I");
        curl_easy_setopt(ex.easy, CURLOPT_PREQUOTE, ex.commands);
        if (m_r.mode == FTP::Text) curl_easy_setopt(ex.easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    }

    std::optional<ComponentError> download() {
        if (auto e = checkName(m_r.remoteFile, "remote file name")) return e;
        if (m_r.localFile.isEmpty()) return badArgument(QStringLiteral("No local file is set."));
        // The local file is replaced only by a complete download.
        textfiles::ReplacingFile out(m_r.localFile);
        if (const ::Result<void> opened = out.open(); !opened)
            return ComponentError{componenterror::LocalFile,
                                  QStringLiteral("The local file %1 could not be written: %2")
                                      .arg(m_r.localFile, opened.failure().description)};
        // The file is written on a thread of its own while this one decrypts what follows.
        textfiles::WriteBehind behind(out);
        Exchange ex(m_owner, &m_job);
        ex.transfer = true;
        ex.out = &behind;
        setUp(ex, url(filePath(m_s.cwd, m_r.remoteFile)));
        transferType(ex);
        if (auto e = perform(ex)) {
            behind.abandon();
            out.cancel();
            return e;
        }
        const ::Result<void> written =
            behind.finish() ? out.commit() : ::Result<void>(behind.error());
        if (!written) {
            ComponentError e{componenterror::LocalFile,
                             QStringLiteral("The local file %1 could not be written: %2")
                                 .arg(m_r.localFile, written.failure().description)};
            FTP* o = m_owner;
            m_job.toOwner([o, e] { emit o->Error(e.number, e.description); });
            endTransfer(ex);
            return e;
        }
        endTransfer(ex);
        return {};
    }

    std::optional<ComponentError> upload(bool mayRetry) {
        if (auto e = checkName(m_r.remoteFile, "remote file name")) return e;
        QFile in(m_r.localFile);
        if (m_r.localFile.isEmpty() || !in.open(QIODevice::ReadOnly))
            return ComponentError{componenterror::LocalFile,
                                  QStringLiteral("The local file %1 could not be read: %2")
                                      .arg(m_r.localFile, in.errorString())};
        Exchange ex(m_owner, &m_job);
        ex.transfer = true;
        ex.in = &in;
        ex.mayRetry = mayRetry && m_r.site.tls();
        setUp(ex, url(filePath(m_s.cwd, m_r.remoteFile)));
        curl_easy_setopt(ex.easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(ex.easy, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(ex.easy, CURLOPT_READDATA, &ex);
        curl_easy_setopt(ex.easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
        transferType(ex);
        if (m_r.site.tls()) m_s.ticketSpent = true;
        if (auto e = perform(ex)) return e;
        endTransfer(ex);
        return {};
    }

    // The library asks MDTM and SIZE (SFTP: the file's attributes) for a transfer without body;
    // a server that refuses either leaves that part unknown.
    std::optional<ComponentError> fileStatus(RunResult& res) {
        if (auto e = checkName(m_r.remoteFile, "remote file name")) return e;
        Exchange ex(m_owner, &m_job);
        setUp(ex, url(filePath(m_s.cwd, m_r.remoteFile)));
        curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(ex.easy, CURLOPT_FILETIME, 1L);
        // SIZE is asked in binary type (servers refuse it in text type, and the library takes
        // that refusal for a missing file); then the connection goes back to the caller's type.
        // The library's idea of the type is not the server's after a transfer.
        if (!sftp()) {
            ex.commands = curl_slist_append(nullptr, "TYPE I");
            curl_easy_setopt(ex.easy, CURLOPT_QUOTE, ex.commands);
        }
        if (!sftp() && m_r.mode == FTP::Text) {
            ex.after = curl_slist_append(nullptr, "TYPE A");
            curl_easy_setopt(ex.easy, CURLOPT_POSTQUOTE, ex.after);
        }
        RemoteFileStatus status;
        CURLcode code = CURLE_OK;
        if (auto e = perform(ex, &code)) {
            if (code != CURLE_REMOTE_FILE_NOT_FOUND) return e;
            res.fileStatus = status;
            return {};
        }
        status.exists = true;
        curl_off_t time = -1, size = -1;
        curl_easy_getinfo(ex.easy, CURLINFO_FILETIME_T, &time);
        curl_easy_getinfo(ex.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        if (time >= 0) status.modified = QDateTime::fromSecsSinceEpoch(qint64(time), Qt::UTC);
        status.size = size >= 0 ? qint64(size) : -1;
        res.fileStatus = status;
        return {};
    }

    // FEAT, once per connection: a server that refuses it offers nothing beyond the basics.
    std::optional<ComponentError> askFeatures() {
        Exchange ex(m_owner, &m_job);
        ex.features = true;
        setUp(ex, url(dirPath(m_s.cwd)));
        curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
        ex.commands = curl_slist_append(nullptr, "FEAT");
        curl_easy_setopt(ex.easy, CURLOPT_QUOTE, ex.commands);
        CURLcode code = CURLE_OK;
        if (auto e = perform(ex, &code))
            if (code != CURLE_QUOTE_ERROR) return e;
        m_s.machineListing = ex.offersMlst;
        return {};
    }

    std::optional<ComponentError> list(RunResult& res) {
        Exchange ex(m_owner, &m_job);
        ex.transfer = true;
        ex.listing = true;
        res.form = FTP::ListingForm::Long;
        if (m_s.listed) {
            ex.markStarted();
            ex.block = std::move(*m_s.listed);
            ex.flushLines();
            m_s.listed.reset();
            endTransfer(ex);
            return {};
        }
        // The machine form gives the exact size, the time in UTC to the second, and the name
        // with every blank it has.
        if (m_r.machine && !sftp() && !m_s.machineListing)
            if (auto e = askFeatures()) return e;
        const bool machine = m_r.machine && !sftp() && m_s.machineListing.value_or(false);
        setUp(ex, url(dirPath(m_s.cwd)));
        if (machine) curl_easy_setopt(ex.easy, CURLOPT_CUSTOMREQUEST, "MLSD");
        if (auto e = perform(ex)) {
            // A server that offers what it then does not understand gets the long form from
            // now on; nothing of the listing arrived before the refusal.
            const int reply = ex.replyCode();
            if (machine && reply >= 500 && reply <= 504) m_s.machineListing = false;
            return e;
        }
        ex.emitLine();
        ex.flushLines();
        endTransfer(ex);
        if (machine) res.form = FTP::ListingForm::Machine;
        return {};
    }

    // Commands sent in the current directory.
    std::optional<ComponentError> command(std::initializer_list<const char*> verbs,
                                          std::initializer_list<QString> names) {
        for (const QString& n : names)
            if (auto e = checkName(n, "file name")) return e;
        Exchange ex(m_owner, &m_job);
        setUp(ex, url(dirPath(m_s.cwd)));
        curl_easy_setopt(ex.easy, CURLOPT_NOBODY, 1L);
        auto name = names.begin();
        if (sftp()) {
            // One SFTP command naming every path in full.
            QByteArray c = sftpVerb(*verbs.begin());
            for (const QString& n : names) c += ' ' + quoted(cleanSftpPath(filePath(m_s.cwd, n)));
            ex.commands = curl_slist_append(nullptr, c.constData());
            curl_easy_setopt(ex.easy, CURLOPT_QUOTE, ex.commands);
            return perform(ex);
        }
        for (const char* verb : verbs) {
            const QByteArray c = QByteArray(verb) + ' ' + rawtext::encode(*name);
            ex.commands = curl_slist_append(ex.commands, c.constData());
            ++name;
        }
        curl_easy_setopt(ex.easy, CURLOPT_POSTQUOTE, ex.commands);
        return perform(ex);
    }

    static QByteArray sftpVerb(const char* ftpVerb) {
        const QByteArray v(ftpVerb);
        if (v == "DELE") return "rm";
        if (v == "RNFR") return "rename";
        if (v == "MKD") return "mkdir";
        return "rmdir";
    }

    FtpSession& m_s;
    const Request& m_r;
    NetWorker::Job& m_job;
    FTP* m_owner;
    bool m_dataRefused = false;
};

}  // namespace

// One call to the worker: the request and what came back.
struct FTP::Call {
    explicit Call(Op op, const QString& remoteFile = {}, const QString& altFile = {}) {
        r.op = op;
        r.remoteFile = remoteFile;
        r.altFile = altFile;
    }
    Request r;
    RunResult res;
};

FTP::FTP(QObject* parent)
    : QObject(parent),
      m_session(std::make_unique<FtpSession>()),
      m_worker(std::make_unique<NetWorker>(this)) {
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // Not in the middle of another action: the next quiet moment closes it.
        if (busy())
            m_quiet.start(1000);
        else
            // An idle connection: no one waits on it, and the next call opens a new one.
            netcommon::quietly([this] {
                Call c(Op::QuietClose);
                run(c);
            });
    });
    // A line at a time only for those who listen to DirList.
    connect(this, &FTP::DirListLines, this, [this](const QByteArray& lines) {
        if (!isSignalConnected(QMetaMethod::fromSignal(&FTP::DirList))) return;
        forEachListed(lines, [this](QByteArrayView l) { emit DirList(l.toByteArray()); });
    });
}

FTP::~FTP() {
    m_worker.reset();  // joins the thread; the session then closes here
}

bool FTP::busy() const { return m_worker->busy(); }

bool FTP::Cancelled() const { return m_worker->cancelled(); }
void FTP::setCancelled(bool on) { m_worker->setCancelled(on); }
TransferProgress FTP::Progress() const { return m_worker->progress(); }

FtpLogon::FtpLogon(const QString& host, const QString& u, const QString& p)
    : site(SiteAddress::parse(host)), user(rawtext::encode(u)), password(rawtext::encode(p)) {}

void FTP::logon(const FtpLogon& logon) {
    m_logon = logon;
    Call c(Op::Logon);
    run(c);
}

void FTP::logoff() {
    // A log off ends whatever is running; libcurl is never entered twice.
    m_worker->cancelPending();
    Call c(Op::Logoff);
    run(c);
}

QString FTP::changeDirectory(const QString& path) {
    if (!m_loggedOn) {
        m_remotePath = path;
        return path;
    }
    Call c(Op::ChangeDir);
    c.r.path = path;
    run(c);
    return m_remotePath;
}

FTP::ListingForm FTP::list(bool machine) {
    Call c(Op::List);
    c.r.machine = machine;
    run(c);
    return c.res.form;
}

void FTP::download(const QString& remoteFile, const QString& localFile, Modes mode) {
    Call c(Op::Download, remoteFile);
    c.r.localFile = localFile;
    c.r.mode = mode;
    m_transferFile = remoteFile;
    run(c);
}

void FTP::upload(const QString& localFile, const QString& remoteFile, Modes mode) {
    Call c(Op::Upload, remoteFile);
    c.r.localFile = localFile;
    c.r.mode = mode;
    m_transferFile = remoteFile;
    run(c);
}

void FTP::rename(const QString& from, const QString& to) {
    Call c(Op::RenameFile, from, to);
    run(c);
}

void FTP::deleteFile(const QString& name) {
    Call c(Op::DeleteFile, name);
    run(c);
}

void FTP::makeDirectory(const QString& name) {
    Call c(Op::MakeDirectory, name);
    run(c);
}

void FTP::removeDirectory(const QString& name) {
    Call c(Op::RemoveDirectory, name);
    run(c);
}

bool FTP::offersMachineListing() {
    Call c(Op::Features);
    run(c);
    return c.res.machineListing;
}

RemoteFileStatus FTP::fileStatus(const QString& name) {
    Call c(Op::FileStatus, name);
    run(c);
    return c.res.fileStatus.value_or(RemoteFileStatus{});
}

void FTP::run(Call& c) {
    Request& r = c.r;
    r.site = m_logon.site;
    r.authority = r.site.authority();
    r.secrets = m_secrets;
    r.user = m_logon.user;
    r.password = m_logon.password;
    r.remotePath = m_remotePath;
    r.stallMs = m_stallMs;
    r.keepLogon = m_quietCloseMs > 0;
    m_quiet.stop();

    RunResult& res = c.res;
    FtpSession& session = *m_session;
    // Questions are asked here, on the owner's thread, between tries; each answer that allows
    // another try runs the action again from its start (nothing was done yet).
    for (int tries = 0;; ++tries) {
        res = RunResult{};
        m_worker->run([&](NetWorker::Job& job) { res = Runner(session, r, job, this).run(); });
        for (const QString& key : res.refusedKeys) m_secrets.passphrases.remove(key);
        r.secrets = m_secrets;
        if (res.ask == RunResult::Ask::None || tries >= 8) break;
        bool again = false;
        switch (res.ask) {
            case RunResult::Ask::TrustCertificate:
                again = session.tls && session.tls->askToTrust();
                break;
            case RunResult::Ask::TrustHostKey:
                again = session.hostKeys && session.hostKeys->askToTrust();
                break;
            case RunResult::Ask::Passphrase: {
                const QString p = netquestions::askSecret(
                    QStringLiteral("Please enter the passphrase of the key %1").arg(res.keyFile),
                    QStringLiteral("Passphrase Required"));
                if (p.isEmpty())
                    m_secrets.skippedKeys.insert(res.keyFile);
                else
                    m_secrets.passphrases.insert(res.keyFile, p.toUtf8());
                r.secrets = m_secrets;
                again = true;
                break;
            }
            case RunResult::Ask::Password: {
                const QString p =
                    netquestions::askSecret(QStringLiteral("Please enter your password"),
                                            QStringLiteral("Password Required"));
                if (!p.isEmpty()) {
                    // For this session only, as a typed password is.
                    m_logon.password = rawtext::encode(p);
                    m_typedPassword = p;
                    r.password = m_logon.password;
                    again = true;
                }
                break;
            }
            case RunResult::Ask::None:
                break;
        }
        if (!again) break;
        r.retry = true;
    }
    m_loggedOn = res.loggedOn;
    if (res.parked) m_quiet.start(m_quietCloseMs);
    if (res.remotePath) m_remotePath = *res.remotePath;
    if (res.error) throw *res.error;
}
