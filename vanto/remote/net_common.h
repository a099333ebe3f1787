#pragma once

#include "component_error.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

// Helpers shared by the three components.
namespace netcommon {

// The address part of a URL for "host" or "host:port" ("[v6]:port" too); throws
// ComponentError when it cannot be one. The empty text gives the empty result.
QByteArray authority(const QString& host);

// Text that would add a line to a protocol command or header.
inline bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) ||
           s.contains(QChar(0));
}

// The error for a libcurl failure: the server's refusal when there was one, else libcurl's text.
ComponentError libraryError(CURLcode code, const QByteArray& serverReply, const char* errorBuffer);

// Runs f, ignoring a component's error: for steps whose failure the caller need not report.
template <typename F>
void quietly(F&& f) {
    try {
        f();
    } catch (const ComponentError&) {
    }
}

// Options every handle gets: no signals (threads), timeouts from the stall time.
void commonOptions(CURL* easy, int stallMs, char* errorBuffer);

}  // namespace netcommon
