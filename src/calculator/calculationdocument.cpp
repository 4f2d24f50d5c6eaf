/*
 * Turns workings into a heading, plain text and pages to print; the text and the pages both take
 * their headings from HeadingOf, so they agree. The lists hold borrowed pointers, which must not
 * be null and must stay valid during the call.
 */
#include "calculator/calculationdocument.h"

#include "ui/texts.h"

#include <QStringList>

namespace Tovan::Calculator {

QString HeadingOf(const TitledCalculation &working)
{
    return Ui::Texts::CalculationHeading(working.title,
                                         QString::fromStdString(working.calculation.problem));
}

QString PlainText(const std::vector<const TitledCalculation *> &workings)
{
    QStringList lines;
    for (const TitledCalculation *working : workings) {
        if (!lines.isEmpty())
            lines << QString() << QString();
        lines << HeadingOf(*working) << QString();
        for (const std::string &line : working->calculation.lines)
            lines << QString::fromStdString(line);
    }
    // Breaks go only between lines, so the text ends without one, and no workings give an empty
    // text.
    return lines.join(QLatin1Char('\n'));
}

std::vector<Ui::PrintedWorking>
PrintedWorkings(const std::vector<const TitledCalculation *> &workings)
{
    std::vector<Ui::PrintedWorking> printed;
    for (const TitledCalculation *working : workings) {
        const Calculation &calculation = working->calculation;
        std::string head = calculation.problem;
        // A working without a count is topped by its problem alone.
        if (!calculation.count.empty())
            head.append(" = ").append(calculation.count);
        printed.push_back({HeadingOf(*working).toStdString(), head, calculation.lines});
    }
    return printed;
}

} // namespace Tovan::Calculator
