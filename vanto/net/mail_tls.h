#pragma once

#include <curl/curl.h>

#include <QString>

// How the mail connection checks the server's identity: the system's certificate authorities,
// peer and host name verified.
namespace mailtls {

// Trusts the certificates in this PEM file instead of the system's (tests make their own
// authority); the empty text goes back to the system's.
void setAuthorityFile(const QString& path);
// Sets the verification options on a handle.
void apply(CURL* easy);

}  // namespace mailtls
