// The fonts the windows are designed with, and the families that stand in
// for them where the system lacks them: the one table of them that the
// tests hold the windows to.
#pragma once

#include <QString>
#include <QStringList>

struct StandIn {
    const char *design;
    const char *family;
};

// On Debian: Liberation Sans has Arial's metrics, DejaVu Sans is as wide as
// Verdana and draws the Symbol font's summation sign, Comic Neue is drawn
// after Comic Sans.
inline constexpr StandIn debianStandIns[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Symbol", "DejaVu Sans"},
    {"Comic Sans MS", "Comic Neue"},
};

inline QString DebianStandIn(const QString &design)
{
    for (const StandIn &standIn : debianStandIns)
        if (design == QLatin1String(standIn.design))
            return QString::fromLatin1(standIn.family);
    return design;
}

// The families a control designed in design may show here: on Debian its
// stand-in; on Windows the design font itself, else Windows' own successor
// of the bitmap fonts, else the stand-in.
inline QStringList FamiliesFor(const QString &design)
{
#ifdef Q_OS_WIN
    QStringList families{design};
    if (design == QLatin1String("MS Sans Serif") || design == QLatin1String("Small Fonts"))
        families << QStringLiteral("Microsoft Sans Serif");
    families << DebianStandIn(design);
    return families;
#else
    return {DebianStandIn(design)};
#endif
}
