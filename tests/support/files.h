// Whole files as the tests read and write them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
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

// The file's ACL as getfacl writes it, without its header and with numeric
// ids; empty when getfacl is missing or fails.
inline QString AclOf(const QString &name)
{
    QProcess getfacl;
    getfacl.start("getfacl", {"--omit-header", "--numeric", name});
    if (!getfacl.waitForFinished(30000) || getfacl.exitCode() != 0)
        return {};
    return QString::fromUtf8(getfacl.readAllStandardOutput()).trimmed();
}
