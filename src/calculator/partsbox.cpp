#include "calculator/partsbox.h"

#include "ui/accessiblecombo.h"
#include "ui/eventhook.h"
#include "ui/messagebox.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <utility>

namespace Tovan::Calculator {

PartsBox::PartsBox(QComboBox &combo, Tovan::CalculatorState &state, Ui::MessageBox &messageBox,
                   Changed changed)
    : combo(combo), changed(std::move(changed)),
      editor(std::make_unique<Tovan::PartsListEditor>(
          *this, state, [&messageBox](Tovan::PartsQuestion question, const std::string &part) {
              return messageBox.ask(
                  Ui::Texts::PartsQuestionText(question, QString::fromStdString(part)),
                  Ui::Texts::PartsQuestionTitle(question));
          }))
{
    // The box keeps its name as lines are picked, and its description says
    // how many parts it holds, for a screen reader entering it; the edit
    // field is named as the box.
    Ui::KeepAccessibleName(combo);
    combo.setAccessibleDescription(Ui::Texts::PartsCount(combo.count()));
    combo.setToolTip(Ui::Texts::PartsList(lines()));
    combo.lineEdit()->setAccessibleName(combo.accessibleName());
    // The handlers alone change the list: no insertion, sorting, completion
    // or matching of typed text against the lines by the combo box itself.
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setDuplicatesEnabled(true);
    combo.setCompleter(nullptr);
    QObject::disconnect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, nullptr);
    QObject::disconnect(combo.lineEdit(), &QLineEdit::returnPressed, &combo, nullptr);
    // Enter adds or replaces a part, and the context menu offers to empty
    // the list, whether the event reaches the combo box or its edit field
    // (the combo box hands its context menu event to the field directly).
    const auto handled = [this](QEvent &event) {
        if (event.type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent &>(event).globalPos());
            return true;
        }
        if (event.type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent &>(event).key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        editor->enter();
        return true;
    };
    Ui::OnEvent(combo, handled);
    Ui::OnEvent(*combo.lineEdit(), handled);
    QObject::connect(&combo, &QComboBox::activated, &combo,
                     [this](int index) { editor->pick(index); });
    // Only the user's own edits count as a change of the text: emptying the
    // field after Enter asks nothing.
    QObject::connect(combo.lineEdit(), &QLineEdit::textEdited, &combo,
                     [this] { editor->edited(); });
}

PartsBox::~PartsBox() = default;

std::vector<std::string> PartsBox::lines() const
{
    return editor->lines();
}

int PartsBox::count() const
{
    return combo.count();
}

std::string PartsBox::line(int index) const
{
    return combo.itemText(index).toStdString();
}

std::string PartsBox::editText() const
{
    return combo.currentText().toStdString();
}

void PartsBox::append(const std::string &text)
{
    combo.addItem(QString::fromStdString(text));
    linesChanged(Tovan::PartChange::Added, text);
}

void PartsBox::replace(int index, const std::string &text)
{
    combo.setItemText(index, QString::fromStdString(text));
    linesChanged(Tovan::PartChange::Replaced, text);
}

void PartsBox::remove(int index)
{
    const std::string text = line(index);
    combo.removeItem(index);
    linesChanged(Tovan::PartChange::Removed, text);
}

void PartsBox::removeAll()
{
    combo.clear();
    linesChanged(Tovan::PartChange::Emptied, {});
}

void PartsBox::clearEditField()
{
    combo.setCurrentIndex(-1);
    combo.setEditText(QString());
}

void PartsBox::showMenu(const QPoint &at)
{
    std::unique_ptr<QMenu> menu(combo.lineEdit()->createStandardContextMenu());
    menu->addSeparator();
    QAction *empty = menu->addAction(Ui::Texts::EmptyPartsList());
    empty->setObjectName(QStringLiteral("emptyParts"));
    empty->setEnabled(combo.count() > 0);
    QObject::connect(empty, &QAction::triggered, &combo, [this] { editor->emptyList(); });
    menu->exec(at);
}

void PartsBox::linesChanged(Tovan::PartChange change, const std::string &part)
{
    combo.setAccessibleDescription(Ui::Texts::PartsCount(combo.count()));
    combo.setToolTip(Ui::Texts::PartsList(lines()));
    changed(change, part);
}

} // namespace Tovan::Calculator
