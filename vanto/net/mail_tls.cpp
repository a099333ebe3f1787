/*
 * Puts the checks of certificate and host name on a curl handle. The authority path is shared by
 * later apply calls, and the mutex lets it be set while another thread prepares a handle.
 */
#include "mail_tls.h"

#include <QByteArray>
#include <mutex>

namespace mailtls {

namespace {
std::mutex lock;
QByteArray authority;
}  // namespace

void setAuthorityFile(const QString& path) {
    std::lock_guard<std::mutex> guard(lock);
    authority = path.toLocal8Bit();
}

void apply(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::lock_guard<std::mutex> guard(lock);
    if (!authority.isEmpty()) {
        // libcurl copies the text.
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority.constData());
        // Without this, a default certificate directory could still be consulted beside the file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

}  // namespace mailtls
