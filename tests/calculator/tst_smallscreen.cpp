// The main window on a screen too small for it (as at 200 % on a small
// screen): it fits the screen and its form scrolls, at its own size.
#include "calculator/ftovan.h"
#include "colors/colors.h"

#include "fakes.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class tst_SmallScreen : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The screen this test runs on, from smallscreen.json.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 400));
    }

    void init() { QVERIFY(setUpFixture()); }

    void cleanup() { tearDownWindowTest(); }

    void the_window_fits_and_its_form_scrolls()
    {
        QVERIFY(buildWindow());
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        auto *scroller = window->findChild<QScrollArea *>("scroller");
        QVERIFY(scroller);
        QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);

        // The layout keeps its twips: the last control is where it was, and
        // the focus brings it into view.
        auto *last = window->findChild<QLineEdit *>("CombR");
        QCOMPARE(last->geometry(), QRect(192, 311, 145, 19));
        QTest::keyClick(window->findChild<QWidget *>("mv"), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), last);
        const QRect shown(last->mapTo(scroller->viewport(), QPoint()), last->size());
        QVERIFY(scroller->viewport()->rect().contains(shown));
    }
};

QTEST_MAIN(tst_SmallScreen)
#include "tst_smallscreen.moc"
