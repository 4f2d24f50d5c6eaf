// The main window's tests: the window fixture with what they do to the
// parts box, the binomial row's list and context menus, and what the window
// told screen readers. A test class derives from it (after QObject) and
// calls setUpMainWindowTest() in init() and tearDownWindowTest() in
// cleanup().
#pragma once

#include "calculator/rowdelegate.h"
#include "ui/announcer.h"

#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

class FTovanFixture : public WindowFixture {
protected:
    QStringList heard; // what the window told screen readers, in order

    // The window built, shown and listened to; a failure here skips the test.
    void setUpMainWindowTest()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
        QVERIFY(listenToAnnouncements());
    }

    // From now on, what the window tells screen readers goes to heard.
    [[nodiscard]] bool listenToAnnouncements()
    {
        heard.clear();
        auto *announcer = window->findChild<Tovan::Ui::Announcer *>();
        if (!announcer)
            return false;
        QObject::connect(announcer, &Tovan::Ui::Announcer::announced, window.get(),
                         [this](const QString &text) { heard << text; });
        return true;
    }

    QComboBox *parts() { return control<QComboBox>("npr"); }

    // Keys go to the combo box, the focus widget, as the window system
    // delivers them; it hands them on to its edit field.
    void typeInParts(const QString &text) { QTest::keyClicks(parts(), text); }
    void keyInParts(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(parts(), key, modifiers);
    }

    void enterPart(const QString &text)
    {
        typeInParts(text);
        keyInParts(Qt::Key_Return);
    }

    // Picks a line from the drop-down list as the user does: open, click.
    // False when the list did not open or close as it should.
    [[nodiscard]] bool pickPart(int index)
    {
        parts()->showPopup();
        QAbstractItemView *view = parts()->view();
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect line = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
        return QTest::qWaitFor([view] { return !view->isVisible(); });
    }

    void eraseEditField()
    {
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        keyInParts(Qt::Key_Backspace);
    }

    QStringList partLines()
    {
        QStringList lines;
        for (int i = 0; i < parts()->count(); ++i)
            lines << parts()->itemText(i);
        return lines;
    }

    // Lists row n of the binomial.
    void listRow(int n)
    {
        type("idN", QString::number(n));
        press("OkNwt");
        QCOMPARE(control<QListWidget>("LstC")->count(), n + 1);
    }

    const Tovan::Calculator::RowLineDelegate &rowDelegate()
    {
        auto *list = control<QListWidget>("LstC");
        const auto *delegate =
            dynamic_cast<Tovan::Calculator::RowLineDelegate *>(list->itemDelegate());
        if (!delegate)
            qFatal("the row's list has no row line delegate");
        return *delegate;
    }

    // How the list has its delegate draw line i.
    QStyleOptionViewItem rowOption(int i)
    {
        auto *list = control<QListWidget>("LstC");
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(i));
        option.font = list->font();
        option.widget = list;
        return option;
    }

    QModelIndex rowIndex(int i) { return control<QListWidget>("LstC")->model()->index(i, 0); }

    // Line i of the row as the list's delegate draws it, and where.
    QString shownLine(int i, QRect *textRect = nullptr)
    {
        if (textRect)
            *textRect = rowDelegate().textRect(rowOption(i), rowIndex(i));
        return rowDelegate().shownText(rowOption(i), rowIndex(i));
    }

    // Opens widget's context menu from the keyboard: its entries' texts,
    // each with whether it is enabled; the entry named trigger is
    // triggered when it is enabled.
    QMap<QString, bool> menuEntries(QWidget *widget, const QString &trigger = {})
    {
        QMap<QString, bool> entries;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                entries[action->text()] = action->isEnabled();
                if (action->text() == trigger && action->isEnabled())
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            menu->close();
        });
        // As Shift+F10 asks for it (a popup just closed may leave the
        // window inactive, and its shortcut unheard).
        widget->setFocus();
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &event);
        return entries;
    }
};
