// Whole files as the tests read and write them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes; "(no file)" when it cannot be read.
inline QByteArray FileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Writes bytes as the whole of the file name.
[[nodiscard]] inline bool WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
