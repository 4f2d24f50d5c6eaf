/*
 * Tests the about window as the main window opens it. A new main window is built before each test;
 * the tests then trigger its "quant" action and look for the resulting window among the
 * application's top-level widgets. They check its texts, geometry and focus, that a second opening
 * adds no window, and that closing destroys it. The fixture's teardown must leave no such window
 * behind.
 */
#include "about/fquant.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"

#include "fakes.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

class tst_FQuant : public QObject, private WindowFixture {
    Q_OBJECT

private:
    // Searches the whole application, since the window has no parent and a child lookup from the
    // main window would miss it.
    QList<Tovan::FQuant *> aboutWindows()
    {
        QList<Tovan::FQuant *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *about = qobject_cast<Tovan::FQuant *>(widget))
                found << about;
        return found;
    }

    // Gives null both when no window opened and when more than one is open, so a caller's null
    // check catches either case. The window may not be active yet; tests that depend on focus wait
    // for that themselves.
    Tovan::FQuant *openAbout()
    {
        window->findChild<QAction *>("quant")->trigger();
        const QList<Tovan::FQuant *> open = aboutWindows();
        return open.size() == 1 ? open.first() : nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
    }

    // Several tests end with the window still open, so the count can be checked only after the
    // teardown.
    void cleanup()
    {
        tearDownFixture();
        QCOMPARE(aboutWindows().size(), 0); // the main window took it along
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    // Closed by OK, it gives the focus back to where it was in the main
    // window.
    void closing_it_gives_the_focus_back()
    {
        control("nc")->setFocus();
        Tovan::FQuant *about = openAbout();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::mouseClick(about->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        // Activation and focus change through the event loop, hence the retrying comparisons.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QTRY_COMPARE(QApplication::focusWidget(), control("nc"));
    }

    void shows_title_and_version()
    {
        Tovan::FQuant *about = openAbout();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("Quant a  Tovan"));
        QCOMPARE(about->findChild<QLabel *>("lblTitle")->text(), QStringLiteral("Tovan"));
        QCOMPARE(about->findChild<QLabel *>("lblVersion")->text(), QStringLiteral("Versió 1.0.0"));
        QCOMPARE(about->findChild<QLabel *>("lblDescription")->text(),
                 QStringLiteral("Càlcul variacions, permutacions, combinacions..."));
        QVERIFY(!about->findChild<QLabel *>("lblDisclaimer")->text().isEmpty());
        QCOMPARE(about->geometry(), QRect(156, 129, 382, 237));
        QVERIFY(!about->isModal());
        QVERIFY(!about->parentWidget());
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        // QIcon has no equality operator, so both icons are rendered at the same size and compared
        // as images.
        QCOMPARE(about->windowIcon().pixmap(32).toImage(),
                 window->windowIcon().pixmap(32).toImage());
        QVERIFY(!about->findChild<QLabel *>("picIcon")->pixmap().isNull());
        auto *ok = about->findChild<QPushButton *>("cmdOK");
        QVERIFY(ok->isDefault());
        // The application's focus widget belongs to its active window, so this wait must come
        // before the focus check.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTRY_COMPARE(QApplication::focusWidget(), ok);
    }

    // The picture box sizes itself to its 32-pixel picture and its
    // one-pixel border, not to its design rectangle of 36 pixels.
    void the_picture_box_has_its_pictures_size()
    {
        Tovan::FQuant *about = openAbout();
        QVERIFY(about);
        auto *picture = about->findChild<QLabel *>("picIcon");
        QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(32, 32));
        QCOMPARE(picture->frameWidth(), 1);
        // 32 pixels of picture plus 1 of border on each side: 32 + 2 = 34.
        QCOMPARE(picture->geometry(), QRect(16, 16, 34, 34));
    }

    void opening_twice_keeps_one_window()
    {
        Tovan::FQuant *first = openAbout();
        Tovan::FQuant *second = openAbout();
        // Had both openings failed, two null pointers would compare equal.
        QVERIFY(first);
        QCOMPARE(second, first);
    }

    void enter_escape_and_ok_close_and_destroy_it_data()
    {
        QTest::addColumn<int>("key"); // 0: click OK
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("OK") << 0;
    }

    void enter_escape_and_ok_close_and_destroy_it()
    {
        QFETCH(int, key);
        // The QPointer turns null when the window is destroyed, which tells destruction from mere
        // hiding; a raw pointer would dangle.
        QPointer<Tovan::FQuant> about = openAbout();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (key)
            QTest::keyClick(about, Qt::Key(key));
        else
            QTest::mouseClick(about->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!about);
        // The next opening starts afresh and loads the same texts.
        Tovan::FQuant *again = openAbout();
        QVERIFY(again);
        QCOMPARE(again->windowTitle(), QStringLiteral("Quant a  Tovan"));
    }

    void the_main_window_stays_usable()
    {
        QVERIFY(openAbout());
        window->activateWindow();
        QTest::keyClicks(window->findChild<QWidget *>("mv"), "5");
        QTest::keyClicks(window->findChild<QWidget *>("nv"), "2");
        QTest::mouseClick(window->findChild<QPushButton *>("okV"), Qt::LeftButton);
        // V5,2 = 5·4 = 20; the leading blank is part of the box's text.
        QCOMPARE(window->findChild<QLineEdit *>("V")->text(), QStringLiteral(" 20"));
    }
};

QTEST_MAIN(tst_FQuant)
#include "tst_fquant.moc"
