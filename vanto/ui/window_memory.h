#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

// What the main window remembers between runs. The choices and the window's place are lines
// "key=value" of options.zvn (readers look only for their own key); the recent and the
// reopened documents are files of their own.
namespace windowmemory {

// The value of key in the options file, if it has one.
std::optional<QString> readOption(const QString& path, const QString& key);
bool writeOption(const QString& path, const QString& key, const QString& value);

// The main window's place as kept: "x,y,width,height" and whether it was maximised.
struct Place {
    QRect normal;
    bool maximised = false;
};
std::optional<Place> readPlace(const QString& optionsPath);
bool writePlace(const QString& optionsPath, const Place& place);
// Where the window goes: the kept place when it is still on a screen, otherwise 80 % of the
// available screen, centred.
QRect startGeometry(const std::optional<Place>& kept, const QRect& screen);

// A document as the recent list and the reopen list keep it: a local file (host empty, file
// the full path) or a file on a remote drive.
struct DocumentPlace {
    QString host;
    QString user;
    QString directory;
    QString file;
    bool remote() const { return !host.isEmpty(); }
    // What the menu shows: the path, or user@host:directory/file.
    QString shown() const;
    bool operator==(const DocumentPlace& o) const {
        return host == o.host && user == o.user && directory == o.directory && file == o.file;
    }
};
// Four lines a document, one document after another.
QList<DocumentPlace> readPlaces(const QString& path);
bool writePlaces(const QString& path, const QList<DocumentPlace>& places);
// places with p first, no other copy of it, at most limit long.
QList<DocumentPlace> withFirst(QList<DocumentPlace> places, const DocumentPlace& p, int limit);

constexpr int kRecentDocuments = 8;

}  // namespace windowmemory
