// A paste of ten million characters into an input box, on a real X server
// under a window manager: the window answers within a second, a keystroke
// after it within a tenth, and the section's warning still comes. The
// bounds leave room for slow builds (sanitizers); the fault they catch took
// a minute.
#include "windowfixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

class tst_LongPaste : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
    }

    void cleanup() { tearDownWindowTest(); }

    void a_long_paste_keeps_the_window_answering_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("ten million and one digits in P's n")
            << "nP" << QString(10'000'001, QLatin1Char('7'));
        // Cut at any length, it would be a number: it must not become one.
        QTest::newRow("5 and ten million blanks in P's n")
            << "nP" << QStringLiteral("5") + QString(10'000'000, QLatin1Char(' '));
        QTest::newRow("ten million digits in the row's n")
            << "idN" << QString(10'000'000, QLatin1Char('1'));
    }

    void a_long_paste_keeps_the_window_answering()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        const QString button = box == "nP" ? "okP" : "OkNwt";
        const QString title = box == "nP" ? "Pn" : "Binomi de Newton";
        QGuiApplication::clipboard()->setText(pasted);
        auto *edit = control<QLineEdit>(qPrintable(box));
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Answering: the pasted text drawn and the next event handled.
        bool answered = false;
        QTimer::singleShot(0, this, [&] { answered = true; });
        edit->repaint();
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        const qint64 pasteTime = clock.restart();
        QVERIFY2(pasteTime < 1000,
                 qPrintable(QStringLiteral("the paste took %1 ms").arg(pasteTime)));

        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_8);
        edit->repaint();
        const qint64 keyTime = clock.restart() / 3;
        QVERIFY2(keyTime < 100, qPrintable(QStringLiteral("a keystroke took %1 ms").arg(keyTime)));

        press(qPrintable(button));
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, title);
        QVERIFY2(clock.elapsed() < 1000, "the request took a second");
    }
};

QTEST_MAIN(tst_LongPaste)
#include "tst_longpaste.moc"
