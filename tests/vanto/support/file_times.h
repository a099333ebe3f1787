#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QString>

// Gives the file at path this modification time, as another program writing it would.
inline void setFileTime(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// A time as the File Changed question shows it.
inline QString shownTime(const QDateTime& when) {
    return when.toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
}
