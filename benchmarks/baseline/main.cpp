// The least Qt Widgets program to measure Tovan's start-up against: one main
// window with a menu bar and a few widgets, nothing else.
//
// Built with TOVAN_BASELINE_DESIGN_FONTS, the same window also shows one
// text in each font of Tovan's design, and links Tovan's libraries: the part
// of Tovan's start-up that its fonts and libraries cost whatever else it
// does.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#ifdef TOVAN_BASELINE_DESIGN_FONTS
#include "calculator/ftovanform.h"
#include "ui/form.h"

#include <set>
#include <string>
#include <tuple>

namespace {

// One text for each font of the design, in the first control that uses it:
// its caption, or for a box with no caption the box itself.
void ShowDesignFonts(QWidget &client)
{
    using Tovan::Ui::ControlKind;
    std::set<std::tuple<std::string, double, int>> shown;
    int y = 130;
    for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls()) {
        if (control.kind == ControlKind::Line || control.kind == ControlKind::FormulaBox
            || control.kind == ControlKind::PictureBox)
            continue;
        const Tovan::Ui::Style &style = *control.style;
        if (!shown.emplace(style.fontFamily, style.fontPoints, style.fontFlags).second)
            continue;
        const QString caption = QString::fromUtf8(control.caption);
        QWidget *text = caption.isEmpty() ? static_cast<QWidget *>(new QLineEdit(&client))
                                          : new QLabel(caption, &client);
        text->setFont(Tovan::Ui::DesignFont(style.fontFamily, style.fontPoints, style.fontFlags));
        text->move(200, y);
        y += 28;
    }
}

} // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.menuBar()->addMenu(QStringLiteral("Info"))->addAction(QStringLiteral("Info"));
    window.menuBar()->addAction(QStringLiteral("Color"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    (new QLabel(QStringLiteral("m"), client))->move(10, 10);
    (new QLineEdit(client))->move(30, 10);
    (new QLineEdit(client))->move(30, 40);
    (new QPushButton(QStringLiteral("="), client))->move(30, 70);
    (new QLineEdit(client))->move(30, 100);
#ifdef TOVAN_BASELINE_DESIGN_FONTS
    ShowDesignFonts(*client);
#endif
    window.resize(506, 487);
    window.show();
    return app.exec();
}
