/*
 * Builds the window from one constant table whose rows give a control's name, kind, place, tab
 * position, caption and style. The constructor has Ui::BuildForm make the widgets, looks some of
 * them up by name to add what the table does not set, and then sizes the dialog. Load comes after
 * that and writes the window title, the title label and the version over the earlier texts, so
 * changing those captions in the table does not change the finished window. The description and
 * the disclaimer keep their table captions.
 */
#include "about/fquant.h"

#include "about/version.h"
#include "ui/controls.h"
#include "ui/focusreturn.h"
#include "ui/form.h"

#include <QLabel>
#include <QPushButton>

namespace Tovan {

namespace {

using Ui::Bold;
using enum Ui::ControlKind;

// The button and the picture set nothing and keep the defaults of Ui::Style.
constexpr Ui::Style button{};
constexpr Ui::Style picture{};
constexpr Ui::Style title{.fontFamily = "Comic Sans MS",
                          .fontPoints = 18,
                          .fontFlags = Bold,
                          .foreColor = 0x00FF0000,
                          .backColor = buttonFace,
                          .alignment = Qt::AlignHCenter,
                          .wordWrap = true};
constexpr Ui::Style version{.backColor = buttonFace, .wordWrap = true};
constexpr Ui::Style description{.fontPoints = 9.75,
                                .fontFlags = Bold,
                                .foreColor = 0x00000080,
                                .backColor = buttonFace,
                                .wordWrap = true};
constexpr Ui::Style disclaimer{.foreColor = 0x00800000, .backColor = buttonFace, .wordWrap = true};
constexpr Ui::Style etchShadow{.foreColor = 0x00808080, .lineWidthPixels = 1};
// The light line starts 15 twips right of and below the grey one, which is one pixel at 96 to the
// inch.
constexpr Ui::Style etchLight{.foreColor = 0x00FFFFFF, .lineWidthPixels = 2};

// clang-format off
constexpr std::array controls{
    // name      kind        left  top   width height tab caption style
    Ui::Control{"picIcon", PictureBox, 240, 240, 540, 540, -1, "", &picture},
    Ui::Control{"cmdOK", Button, 4245, 2625, 1260, 345, 0, "OK", &button},
    Ui::Control{"lblTitle", Label, 1050, 240, 3885, 720, -1, "Ravelda", &title},
    Ui::Control{"lblVersion", Label, 1080, 1080, 3885, 225, -1, "Versió  1.0.0.0", &version},
    Ui::Control{"lblDescription", Label, 1080, 1485, 3885, 810, -1,
                "Càlcul variacions, permutacions, combinacions...", &description},
    Ui::Control{"lblDisclaimer", Label, 255, 2625, 1830, 825, -1,
                "Els desenvolupadors de Tovan, 2026. Sense cap garantia.", &disclaimer},
    // An etched separator: the grey line above the white one.
    Ui::Control{"Line1", Line, 90, 2445, 5654, 2445, -1, "", &etchShadow},
    Ui::Control{"Line1", Line, 105, 2460, 5654, 2460, -1, "", &etchLight},
};
// clang-format on

constexpr QRect clientTwips{2340, 1935, 5730, 3555};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Ui::Control> FQuantControls()
{
    return controls;
}

// fromLatin1 takes each byte as one character, so the application title must be Latin-1: an
// accented letter in UTF-8 would show as two.
QString AboutTitle()
{
    return QStringLiteral("Quant a  ") + QString::fromLatin1(About::applicationTitle);
}

QString AboutVersion()
{
    return QStringLiteral("Versió %1.%2.%3")
        .arg(About::versionMajor)
        .arg(About::versionMinor)
        .arg(About::versionRevision);
}

FQuant::FQuant(const QIcon &icon) : QDialog(nullptr)
{
    setObjectName(QStringLiteral("FQuant"));
    setWindowTitle(QStringLiteral("Quant a TOVAN"));
    setWindowIcon(icon);
    // Closing deletes the object, so it must be created with new, and pointers kept to it must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Ui::ReturnFocusOnClose(*this);

    // Has to precede the Child lookups here and in Load, which need the widgets to exist.
    Ui::BuildForm(*this, controls);
    auto *picIcon = &Ui::Child<QLabel>(*this, "picIcon");
    picIcon->setFrameShape(QFrame::Box);
    // The icon may give a smaller picture than asked for, hence the centring. With a frame 1 pixel
    // wide the label becomes 34 by 34.
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setAccessibleName(QStringLiteral("Icona de Tovan"));
    // The picture box sizes itself to its picture and its border.
    picIcon->resize(32 + 2 * picIcon->frameWidth(), 32 + 2 * picIcon->frameWidth());

    auto *cmdOK = &Ui::Child<QPushButton>(*this, "cmdOK");
    cmdOK->setDefault(true); // Enter presses it; Esc closes the dialog as well
    connect(cmdOK, &QPushButton::clicked, this, &FQuant::close);

    Ui::SetUpFixedDialog(*this, clientTwips);
    Load();
    cmdOK->setFocus();
}

void FQuant::Load()
{
    setWindowTitle(AboutTitle());
    Ui::Child<QLabel>(*this, "lblVersion").setText(AboutVersion());
    Ui::Child<QLabel>(*this, "lblTitle").setText(QString::fromLatin1(About::applicationTitle));
}

} // namespace Tovan
