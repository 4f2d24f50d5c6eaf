#include "ui/windowkeys.h"

#include "ui/eventhook.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <memory>

namespace Tovan::Ui {

void InstallMenuBarKeys(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    // The control that had the focus while F10 has the keyboard in the menu bar.
    auto focusBefore = std::make_shared<QPointer<QWidget>>();
    const auto leave = [bar, focusBefore] {
        // A command that showed a modal box ends before the window is active
        // again: the control is then given the focus the window will have.
        if (*focusBefore && (bar->hasFocus() || bar->window()->focusWidget() == bar))
            (*focusBefore)->setFocus(Qt::MenuBarFocusReason);
        *focusBefore = nullptr;
    };
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(menuKey, &QShortcut::activated, bar, [bar, focusBefore] {
        if (!bar->hasFocus())
            *focusBefore = QApplication::focusWidget();
        bar->setFocus(Qt::MenuBarFocusReason);
        QAction *first = bar->actions().constFirst();
        bar->setActiveAction(first);
        // On its first entry, so that Enter runs it.
        if (QMenu *menu = first->menu(); menu && !menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().constFirst());
    });
    QObject::connect(bar, &QMenuBar::triggered, bar, leave);
    OnEvent(*bar, [leave, focusBefore](QEvent &event) {
        if (event.type() != QEvent::KeyPress
            || static_cast<QKeyEvent &>(event).key() != Qt::Key_Escape || !*focusBefore)
            return false;
        leave();
        return true;
    });
}

namespace {

// What a screen reader hears as the keyboard enters widget; in a list, its
// current line.
void SayFocus(QWidget &widget)
{
    QAccessibleEvent focus(&widget, QAccessible::Focus);
    if (auto *list = qobject_cast<QAbstractItemView *>(&widget);
        list && list->currentIndex().isValid())
        focus.setChild(list->currentIndex().row()); // a list of one column
    QAccessible::updateAccessibility(&focus);
}

} // namespace

void InstallContextMenuKey(QMainWindow &window)
{
    auto *contextKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    QObject::connect(contextKey, &QShortcut::activated, &window, [] {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return;
        QPoint at = focused->rect().center();
        if (auto *list = qobject_cast<QAbstractItemView *>(focused);
            list && list->currentIndex().isValid())
            at = list->viewport()->mapTo(focused, list->visualRect(list->currentIndex()).center());
        // The menu opens on its first command, as the menu bar's do: a screen
        // reader says the menu and the command as the command takes the
        // keyboard, where an open menu with no command chosen says nothing.
        QTimer::singleShot(0, focused, [] {
            auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!opened || opened->activeAction())
                return;
            for (QAction *command : opened->actions())
                if (command->isEnabled() && !command->isSeparator() && command->isVisible()) {
                    opened->setActiveAction(command);
                    return;
                }
        });
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        const QPointer<QWidget> gaveMenu = focused;
        QCoreApplication::sendEvent(focused, &menu);
        // The menu has closed. Where the keyboard is back where it was (Esc,
        // or a command that opened nothing), no focus change tells a screen
        // reader so, and it would say nothing: it is told again.
        if (gaveMenu && QApplication::focusWidget() == gaveMenu
            && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
            SayFocus(*gaveMenu);
    });
}

} // namespace Tovan::Ui
