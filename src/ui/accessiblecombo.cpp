#include "ui/accessiblecombo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace Tovan::Ui {

namespace {

constexpr const char *keepsNameProperty = "keepsAccessibleName";

// What Qt's own interface for a combo box gives (the list and the edit
// field as children, the edit field as the focus, the drop-down actions
// and states), with the name left alone.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    // The combo box stands in for its edit field, which never takes the
    // focus itself.
    QAccessibleInterface *focusChild() const override
    {
        return combo()->lineEdit() ? child(1) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }
};

QAccessibleInterface *NamedComboBoxInterface(const QString &, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    if (combo && combo->property(keepsNameProperty).toBool())
        return new NamedComboBox(combo);
    return nullptr;
}

} // namespace

void KeepAccessibleName(QComboBox &combo)
{
    static const bool installed = [] {
        QAccessible::installFactory(NamedComboBoxInterface);
        return true;
    }();
    (void)installed;
    combo.setProperty(keepsNameProperty, true);
    // An interface made before (setting the box's name makes one while a
    // screen reader listens) is Qt's own: the next one asked for is this.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&combo);
    if (made && !dynamic_cast<NamedComboBox *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace Tovan::Ui
