// The real main window driven by key presses, as a user drives it, in two
// benchmarks:
//
//   tovan_window_benchmark press [RUNS]
//     the time from the key press on "Ok>" to the end of the frame that shows
//     its outcome, the row list and, where the row stops short, its warning
//     box painted, for n = 170 and n = 1000; a press of "=" beside them; and
//     the same outcome in bare Qt (a plain list filled with the same lines,
//     and a plain warning box) as the reference, alternating, medians.
//   tovan_window_benchmark memory [PRESSES [ROWS]]
//     a session of PRESSES presses of "=" over the five sections with two
//     operands and ROWS presses of "Ok>" among them (n = 170 and n = 1000 in
//     turn, each warning box painted and closed), printing the resident
//     memory and the heap in use every 1,000 presses and the growth per
//     1,000 presses after the first tenth (the warm-up).
//
// It runs on the platform that QT_QPA_PLATFORM names; scripts/benchmark-press
// and scripts/benchmark-memory start it.
#include "core/binomialrow.h"
#include "core/calculators.h"
#include "program.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void WaitExposed(QWidget &window)
{
    QElapsedTimer timer;
    timer.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (timer.elapsed() > 10000) {
            std::fputs("tovan_window_benchmark: the window was never shown\n", stderr);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    Wait(100);
}

void Key(QWidget &widget, QEvent::Type type, int key, const QString &text = {})
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &event);
}

// Types text into box over what it held, a key at a time.
void Type(QLineEdit &box, const QString &text)
{
    box.selectAll();
    Key(box, QEvent::KeyPress, Qt::Key_Delete);
    for (const QChar character : text) {
        const int key = character.unicode();
        Key(box, QEvent::KeyPress, key, QString(character));
        Key(box, QEvent::KeyRelease, key, QString(character));
    }
}

// Watches one press until the frame that shows its outcome is painted: the
// widget given and, when a warning box is expected, the box. Qt paints a
// window's dirty widgets and flushes them in one go, so a zero timer started
// from the last expected paint fires once that frame is out. The box is
// then closed, as its OK would.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget &painted, bool box) : painted(painted), expectsBox(box)
    {
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }

    // Presses button with the space bar; the time to the frame, in ms.
    double press(QPushButton &button)
    {
        const Clock::time_point start = Clock::now();
        Key(button, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
        Key(button, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        QElapsedTimer timer;
        timer.start();
        while (!finished) {
            if (timer.elapsed() > 10000) {
                std::fputs("tovan_window_benchmark: a press painted nothing\n", stderr);
                std::exit(1);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || scheduled)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            return false;
        widgetPainted = widgetPainted || widget == &painted;
        boxPainted = boxPainted || widget->window()->inherits("QMessageBox");
        if (widgetPainted && (boxPainted || !expectsBox)) {
            scheduled = true;
            QTimer::singleShot(0, this, [this] {
                end = Clock::now();
                finished = true;
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
        }
        return false;
    }

private:
    QWidget &painted;
    const bool expectsBox;
    bool widgetPainted = false;
    bool boxPainted = false;
    bool scheduled = false;
    bool finished = false;
    Clock::time_point end;
};

// The main window as the program shows it, with its Qt message box.
struct Window {
    Tovan::Program program;
    QWidget &form = program.mainWindow();
    QLineEdit &n = Tovan::Ui::Child<QLineEdit>(form, "idN");
    QPushButton &ok = Tovan::Ui::Child<QPushButton>(form, "OkNwt");
    QListWidget &list = Tovan::Ui::Child<QListWidget>(form, "LstC");

    Window() { program.show(); }

    double row(int rowN)
    {
        Type(n, QString::number(rowN));
        FrameWatch watch(*list.viewport(), rowN > 170);
        return watch.press(ok);
    }

    // "=" of a section with two operands.
    double equals(const char *m, const char *nBox, const char *button, const char *result,
                  int mValue, int nValue)
    {
        Type(Tovan::Ui::Child<QLineEdit>(form, m), QString::number(mValue));
        Type(Tovan::Ui::Child<QLineEdit>(form, nBox), QString::number(nValue));
        FrameWatch watch(Tovan::Ui::Child<QLineEdit>(form, result), false);
        return watch.press(Tovan::Ui::Child<QPushButton>(form, button));
    }
};

// The same outcome in bare Qt: a plain list filled with the row's lines and,
// where the row stops short, a plain warning box with the same words.
struct BareWindow {
    QWidget window;
    QListWidget *list = new QListWidget(&window);
    QPushButton *ok = new QPushButton(QStringLiteral("Ok>"), &window);
    std::map<int, Tovan::ListedRow> rows;
    std::map<int, Tovan::Outcome> outcomes;
    int next = 0;

    BareWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] {
            list->clear();
            for (const Tovan::ListedLine &line : rows[next].lines)
                list->addItem(QString::fromStdString(Tovan::RowLineText(line)));
            if (const std::optional<Tovan::Warning> &warning = outcomes[next].warning) {
                QMessageBox box(QMessageBox::Warning, QString::fromStdString(warning->title),
                                QString::fromStdString(warning->message), QMessageBox::Ok, &window);
                box.exec();
            }
        });
        window.resize(300, 200);
        window.move(400, 0);
        window.show();
    }

    double row(int rowN)
    {
        if (!rows.count(rowN)) {
            Tovan::Calculators calculators;
            outcomes[rowN] =
                calculators.press(Tovan::Section::Row, {{}, std::to_string(rowN), {}}).outcome;
            rows[rowN] = calculators.row();
        }
        next = rowN;
        FrameWatch watch(*list->viewport(), rowN > 170);
        return watch.press(*ok);
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Press(int runs)
{
    Window tovan;
    BareWindow bare;
    WaitExposed(tovan.form);
    WaitExposed(bare.window);
    const int sizes[] = {170, 1000};
    std::map<std::string, std::vector<double>> times;
    for (int run = -1; run < runs; ++run) { // run -1 warms up
        for (const int rowN : sizes) {
            const double tovanTime = tovan.row(rowN);
            Wait(30);
            const double bareTime = bare.row(rowN);
            Wait(30);
            if (run < 0)
                continue;
            times["tovan " + std::to_string(rowN)].push_back(tovanTime);
            times["bare " + std::to_string(rowN)].push_back(bareTime);
        }
        const double equalsTime = tovan.equals("mc", "nc", "okC", "Comb", 30 + run % 2, 15);
        Wait(30);
        if (run >= 0)
            times["tovan ="].push_back(equalsTime);
    }
    std::printf("%d presses each, alternating, after one warm-up press each; medians, from the "
                "key press to the end of the frame\n",
                runs);
    bool met = true;
    for (const int rowN : sizes) {
        const double tovanTime = Median(times["tovan " + std::to_string(rowN)]);
        const double bareTime = Median(times["bare " + std::to_string(rowN)]);
        std::printf("row n = %-4d  tovan %7.2f ms   bare Qt %7.2f ms   ratio %5.2f%s\n", rowN,
                    tovanTime, bareTime, tovanTime / bareTime,
                    rowN > 170 ? "   (the warning box included)" : "");
        met = met && tovanTime <= 16.0;
    }
    std::printf("C \"=\"        tovan %7.2f ms\n", Median(times["tovan ="]));
    std::printf("goal: each row within one frame (16 ms): %s\n", met ? "met" : "not met");
    return 0;
}

// The resident memory and the heap in use, in KiB.
struct Memory {
    double resident;
    double heap;
};

Memory MemoryNow()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<double>(resident) * 4.0,
            static_cast<double>(info.uordblks + info.hblkhd) / 1024.0};
}

// The slope of a least-squares line through the points, per point.
double Slope(const std::vector<double> &values)
{
    const double count = static_cast<double>(values.size());
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(i);
        sumX += x;
        sumY += values[i];
        sumXY += x * values[i];
        sumXX += x * x;
    }
    return (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
}

int Session(int presses, int rows)
{
    Window tovan;
    WaitExposed(tovan.form);
    struct Section {
        const char *m, *n, *button, *result;
    };
    const Section sections[] = {{"mv", "nv", "okV", "V"},
                                {"mvr", "nvr", "okVR", "VR"},
                                {"mc", "nc", "okC", "Comb"},
                                {"mcr", "ncr", "okCR", "CombR"}};
    const int rowEvery = rows > 0 ? std::max(1, presses / rows) : presses + 1;
    const int warmUp = presses / 10;
    std::vector<double> resident;
    std::vector<double> heap;
    int rowsPressed = 0;
    std::printf("%8s %14s %14s\n", "presses", "RSS KiB", "heap KiB");
    for (int press = 1; press <= presses; ++press) {
        const Section &section = sections[press % 4];
        // Operands that change from press to press, so that every box shows
        // a new count, some of them hundreds of digits long.
        tovan.equals(section.m, section.n, section.button, section.result, 20 + press % 150,
                     1 + press % 19);
        if (press % rowEvery == 0 && rowsPressed < rows) {
            tovan.row(rowsPressed % 2 ? 1000 : 170);
            ++rowsPressed;
        }
        if (press % 1000 == 0) {
            const Memory memory = MemoryNow();
            std::printf("%8d %14.0f %14.0f\n", press, memory.resident, memory.heap);
            std::fflush(stdout);
            if (press > warmUp) {
                resident.push_back(memory.resident);
                heap.push_back(memory.heap);
            }
        }
    }
    if (resident.size() < 2) {
        std::puts("too few presses after the warm-up for a growth");
        return 0;
    }
    const std::size_t half = resident.size() / 2;
    std::printf("%d presses of \"=\" and %d rows; after the first %d presses, growth per 1,000 "
                "presses (least squares): RSS %.1f KiB, heap in use %.1f KiB; over the second "
                "half in all: RSS %.0f KiB (goal: 0 within noise, a page of 4 KiB)\n",
                presses, rowsPressed, warmUp, Slope(resident), Slope(heap),
                resident.back() - resident[half]);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's notes on what a platform cannot do would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);
    // The program reads and may write its colour file in the folder it runs
    // in: a folder of its own.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    if (mode == QLatin1String("press"))
        return Press(arguments.value(2, QStringLiteral("20")).toInt());
    if (mode == QLatin1String("memory"))
        return Session(arguments.value(2, QStringLiteral("20000")).toInt(),
                       arguments.value(3, QStringLiteral("1000")).toInt());
    std::fputs("usage: tovan_window_benchmark press [RUNS] | memory [PRESSES [ROWS]]\n", stderr);
    return 2;
}
