#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the password key at a temporary directory for the life of the object.
struct TemporaryKey {
    QTemporaryDir dir;
    TemporaryKey();
    ~TemporaryKey();
    QString path() const;
};
