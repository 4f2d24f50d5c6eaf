// Texts of a test's table as the core takes them.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

inline std::vector<std::string> Lines(const QStringList &texts)
{
    std::vector<std::string> lines;
    for (const QString &text : texts)
        lines.push_back(text.toStdString());
    return lines;
}
