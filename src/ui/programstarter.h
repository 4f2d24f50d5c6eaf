// Starting a program by a bare name, without a window and without waiting.
#pragma once

#include <QString>

namespace Tovan::Ui {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // True when the program started. The program is never waited for.
    virtual bool start(const QString &bareName) = 0;
};

class QtProgramStarter : public ProgramStarter {
public:
    bool start(const QString &bareName) override;
};

} // namespace Tovan::Ui
