// Controls of a built form, bound once by name into typed pointers.
#pragma once

#include <QWidget>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Tovan::Ui {

// A control the form should hold and does not, or holds as another kind.
class MissingControl : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The child of form named name, of kind Control; throws MissingControl,
// naming it, in every build.
template <class Control> Control &Child(const QWidget &form, const char *name)
{
    const QList<QWidget *> found = form.findChildren<QWidget *>(QLatin1String(name));
    if (found.isEmpty())
        throw MissingControl(std::string("the form ") + form.objectName().toStdString()
                             + " has no control named \"" + name + "\"");
    auto *typed = qobject_cast<Control *>(found.constFirst());
    if (!typed)
        throw MissingControl(std::string("the control \"") + name + "\" of the form "
                             + form.objectName().toStdString() + " is a "
                             + found.constFirst()->metaObject()->className() + ", not a "
                             + Control::staticMetaObject.className());
    return *typed;
}

// The control array of form named name, in the order the form was built:
// exactly count controls of kind Control, or MissingControl.
template <class Control, std::size_t count>
std::array<Control *, count> ChildArray(const QWidget &form, const char *name)
{
    const QList<Control *> found = form.findChildren<Control *>(QLatin1String(name));
    if (found.size() != static_cast<qsizetype>(count))
        throw MissingControl(std::string("the form ") + form.objectName().toStdString() + " has "
                             + std::to_string(found.size()) + " controls " + name + " of kind "
                             + Control::staticMetaObject.className() + ", not "
                             + std::to_string(count));
    std::array<Control *, count> controls{};
    for (std::size_t i = 0; i < count; ++i)
        controls[i] = found[static_cast<qsizetype>(i)];
    return controls;
}

} // namespace Tovan::Ui
