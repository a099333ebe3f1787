#pragma once

#include <QString>

// A failure of an FTP, HTTP or SMTP component as the callers receive it: thrown by the Action
// (or property) that failed.
struct ComponentError {
    int number = 0;
    QString description;
};

// Error numbers. The two fixed ones are what callers test for; the others are only shown.
namespace componenterror {
// The server refused to change to the requested directory.
inline constexpr int DirectoryRefused = 20142;
// The server could not satisfy the requested URL (an HTTP status of 400 or more).
inline constexpr int UrlNotSatisfied = 20152;
// Failures reported by the transfer library are this base plus its own code.
inline constexpr int LibraryBase = 20000;
// The connection or transfer made no progress for the stall time.
inline constexpr int Stalled = 20028;
// A log off (or disconnect) ended the transfer.
inline constexpr int Cancelled = 20042;
// A local file could not be opened, read or written.
inline constexpr int LocalFile = 20201;
// A property holds a value that cannot be sent (empty, or with line breaks).
inline constexpr int BadArgument = 20202;
// A listing line longer than the component accepts.
inline constexpr int LineTooLong = 20204;
// A retrieval reached the most bytes it may hold.
inline constexpr int TooLarge = 20205;
}  // namespace componenterror
