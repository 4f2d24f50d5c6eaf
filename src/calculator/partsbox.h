// The PR section's parts box "npr": an editable combo box whose lines are
// the parts, edited only by the parts list editor of the core (Enter adds
// or replaces a part, erasing a picked line asks to delete it, the context
// menu's "Buida la llista" empties it after a question). Its tooltip lists
// the parts; for a screen reader its description says how many there are.
#pragma once

#include "core/partslist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPoint;

namespace Tovan::Ui {
class MessageBox;
}

namespace Tovan::Calculator {

class PartsBox : public Tovan::PartLines {
public:
    // changed hears of each change to the lines, once made.
    using Changed = std::function<void(Tovan::PartChange change, const std::string &part)>;
    PartsBox(QComboBox &combo, Tovan::CalculatorState &state, Ui::MessageBox &messageBox,
             Changed changed);
    ~PartsBox() override;

    // The lines, as the PR request reads them.
    std::vector<std::string> lines() const;

    int count() const override;
    std::string line(int index) const override;
    std::string editText() const override;
    void append(const std::string &text) override;
    void replace(int index, const std::string &text) override;
    void remove(int index) override;
    void removeAll() override;
    void clearEditField() override;

private:
    void showMenu(const QPoint &at);
    void linesChanged(Tovan::PartChange change, const std::string &part);

    QComboBox &combo;
    Changed changed;
    std::unique_ptr<Tovan::PartsListEditor> editor;
};

} // namespace Tovan::Calculator
