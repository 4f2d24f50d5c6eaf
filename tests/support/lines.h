// Lines of text between a test's Qt strings and the core's.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Texts of a test's table as the core takes them.
inline std::vector<std::string> Lines(const QStringList &texts)
{
    std::vector<std::string> lines;
    for (const QString &text : texts)
        lines.push_back(text.toStdString());
    return lines;
}

// Lines from the core, as a test compares them.
inline QStringList Texts(const std::vector<std::string> &lines)
{
    QStringList texts;
    for (const std::string &line : lines)
        texts << QString::fromStdString(line);
    return texts;
}
