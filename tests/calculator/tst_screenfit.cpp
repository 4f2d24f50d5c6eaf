// The main window at 200 % on a 1366 × 768 screen under a real window
// manager (run by run-under-window-manager): the whole frame, title bar
// included, is on the screen, as the X server itself places it, and the form
// scrolls only the way it must.
#include "calculator/fcalcul.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "help/fajuda.h"

#include "fakes.h"
#include "placement.h"
#include "windowfixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr QSize screenPixels(1366, 768);

// What a program prints, or an empty text when it fails.
QString Output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The frame of window as the X server has it, in the screen's pixels; an
// empty rectangle while the window manager has not framed the window.
QRect FrameOnServer(const QWidget &window)
{
    const QString id = QStringLiteral("0x%1").arg(window.winId(), 0, 16);
    const QString extents = Output(QStringLiteral("xprop"), {"-id", id, "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch margins =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!margins.hasMatch())
        return {};
    const QString info = Output(QStringLiteral("xwininfo"), {"-id", id});
    const auto field = [&info](const char *name) {
        const QRegularExpressionMatch found =
            QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                       field("Width"), field("Height"));
    if (client.width() <= 0 || client.height() <= 0)
        return {};
    return client.adjusted(-margins.captured(1).toInt(), -margins.captured(3).toInt(),
                           margins.captured(2).toInt(), margins.captured(4).toInt());
}

// The windows of the X server from the bottom to the top, as the window
// manager stacks them.
QStringList StackingOnServer()
{
    const QString list = Output(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    QStringList ids;
    for (const QRegularExpressionMatch &id :
         QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list))
        ids << id.captured();
    return ids;
}

QString IdOf(const QWidget &window)
{
    return QStringLiteral("0x%1").arg(window.winId(), 0, 16);
}

bool Above(const QWidget &upper, const QWidget &lower)
{
    const QStringList stacking = StackingOnServer();
    const qsizetype up = stacking.indexOf(IdOf(upper));
    return up >= 0 && up > stacking.indexOf(IdOf(lower));
}

// The window that the window manager has made active.
WId ActiveOnServer()
{
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("0x[0-9a-f]+"))
            .match(Output(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"}));
    return id.hasMatch() ? id.captured().toULongLong(nullptr, 16) : 0;
}

QString Describe(const QRect &frame)
{
    return QStringLiteral("frame at %1,%2, %3 x %4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

class tst_ScreenFit : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        QCOMPARE(screen->geometry().size() * 2, screenPixels);
    }

    void init() { QVERIFY(setUpFixture()); }

    void cleanup() { tearDownWindowTest(); }

    void the_whole_frame_is_on_the_screen()
    {
        QVERIFY(buildWindow(Shown::Exposed));
        const Tovan::FTovan &window = *this->window;
        QRect frame;
        QTRY_VERIFY_WITH_TIMEOUT(!(frame = FrameOnServer(window)).isEmpty(), 10000);
        const QRect screen(QPoint(0, 0), screenPixels);
        // The window manager frames the window after it is shown: the window
        // takes its place once the frame's size is known.
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(frame = FrameOnServer(window)),
                                  qPrintable(Describe(frame)), 10000);
        QTest::qWait(500); // and keeps it
        frame = FrameOnServer(window);
        QVERIFY2(screen.contains(frame), qPrintable(Describe(frame)));
        // It takes the screen's height, but for the rounding of odd frame
        // margins to the scale's whole pixels.
        QVERIFY2(frame.height() >= screen.height() - 2, qPrintable(Describe(frame)));
        QVERIFY2(window.geometry().top() * 2 > frame.top(), "no title bar above the window");

        // The form is too tall for the screen but not too wide: it scrolls
        // up and down only.
        auto *scroller = window.findChild<QScrollArea *>("scroller");
        QVERIFY(scroller);
        QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    }

    // The window fills the screen: "Càlcul" and "Ajuda", framed, each cover
    // as little of its frame as any place on the screen would (but for the
    // frames' rounding), and all of each is on the screen.
    void the_windows_beside_it_cover_least_of_it_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("Càlcul") << "Càlcul";
        QTest::newRow("Ajuda") << "Ajuda";
    }

    void the_windows_beside_it_cover_least_of_it()
    {
        QFETCH(QString, opened);
        QVERIFY(buildWindow(Shown::Exposed));
        QRect main;
        const QRect screen(QPoint(0, 0), screenPixels);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(main = FrameOnServer(*window)),
                                  qPrintable(Describe(main)), 10000);
        QTest::qWait(500);
        main = FrameOnServer(*window);
        QWidget *beside = nullptr;
        if (opened == "Càlcul") {
            auto *calcul = new Tovan::FCalcul(window.get());
            calcul->showCalculation({QStringLiteral("Combinacions (Cm,n)"),
                                     {"C5,2", "10", {"C5,2 = 5! / (2!·3!) = 120 / (2·6) = 10"}}},
                                    0x00C0C000);
            beside = calcul;
        } else {
            beside = pressF1();
            QVERIFY(beside);
        }
        QRect placed;
        QTRY_VERIFY_WITH_TIMEOUT(!(placed = FrameOnServer(*beside)).isEmpty(), 10000);
        QTest::qWait(500);
        placed = FrameOnServer(*beside);
        QVERIFY2(screen.contains(placed), qPrintable(Describe(placed)));
        const int least = LeastCoveredArea(placed.size(), main, screen);
        const int slack = 4 * (placed.width() + placed.height());
        QVERIFY2(CoveredArea(placed, main) <= least + slack,
                 qPrintable(QStringLiteral("%1 covers %2 of %3, where %4 is the least")
                                .arg(Describe(placed))
                                .arg(CoveredArea(placed, main))
                                .arg(Describe(main))
                                .arg(least)));
    }

    // The help and the main window are windows of their own: a link of the
    // guide brings the main window in front of the help, with the keyboard;
    // F1 brings the help in front again.
    void a_link_and_f1_bring_each_window_to_the_front()
    {
        QVERIFY(buildWindow(Shown::Active));
        QWidget *help = pressF1();
        QVERIFY(help);
        QTRY_VERIFY_WITH_TIMEOUT(Above(*help, *window), 10000);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        QVERIFY(page);
        bool found = false;
        for (int i = 0; i < 60 && !found; ++i) {
            QTest::keyClick(page, Qt::Key_Tab);
            found = page->textCursor().charFormat().anchorHref() == QLatin1String("seccio:P");
        }
        QVERIFY(found);
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Above(*window, *help), 10000);
        QTRY_COMPARE(ActiveOnServer(), window->winId());
        QTRY_COMPARE(QApplication::focusWidget(), control("nP"));
        QVERIFY(help->isVisible());
        QCOMPARE(pressF1(), help);
        QTRY_VERIFY_WITH_TIMEOUT(Above(*help, *window), 10000);
        QTRY_COMPARE(ActiveOnServer(), help->winId());
    }

private:
    // F1 in the main window; the help it opened, once it is active.
    QWidget *pressF1()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<Tovan::FAjuda *>(top))
                return QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 10000)
                           ? top
                           : nullptr;
        return nullptr;
    }
};

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
