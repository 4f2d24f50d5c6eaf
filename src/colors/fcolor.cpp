/*
 * Builds the colour dialog from a table of controls and carries values between its widgets and a
 * ColorChoice held by reference. Fill copies the choice's swatches, selection and captions into
 * the widgets, pickColor hands a picked colour back to the choice, and confirm tells it which
 * option is checked before the signal goes out. The constructor leaves swatches and selection
 * untouched, so Fill has to run before the dialog reflects the choice.
 */
#include "colors/fcolor.h"

#include "core/colorchoice.h"
#include "ui/colorchooser.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/widgetcolors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tovan {

namespace {

using enum Ui::ControlKind;

// The table below stores this object's address, which a constexpr array may do only because the
// object has static storage.
constexpr Ui::Style plain{};

// clang-format off
constexpr std::array controls{
    // name      kind         left  top   width height tab caption style accessible name
    Ui::Control{"OKButton", Button, 1320, 1155, 840, 375, 0, "OK", &plain},
    Ui::Control{"CancelButton", Button, 300, 1155, 870, 375, 1, "Surt", &plain},
    Ui::Control{"Op", OptionButton, 225, 135, 1455, 375, 2, "Fons d'origen", &plain},
    Ui::Control{"Op", OptionButton, 240, 480, 1575, 255, 3, "Fons alternatiu", &plain},
    Ui::Control{"Id", TextBox, 1800, 120, 495, 285, -1, "", &plain, "Color del fons original"},
    Ui::Control{"Id", TextBox, 1800, 440, 495, 285, -1, "", &plain, "Color del fons alternatiu"},
    Ui::Control{"BtTriar", Button, 600, 735, 975, 220, 6, "Triar", &plain},
};
// clang-format on

constexpr QRect clientTwips{6045, 3750, 2385, 1575};

} // namespace

FColor::FColor(ColorChoice &choice, Ui::ColorChooser &chooser)
    : QDialog(nullptr), choice(choice), chooser(chooser)
{
    setObjectName(QStringLiteral("FColor"));
    setWindowTitle(QStringLiteral("Color de fons"));
    setWindowIcon(QIcon(QStringLiteral(":/color.png")));

    Ui::BuildForm(*this, controls);
    // Index 0 of both arrays is the original background and index 1 the alternative; Fill and
    // pickColor rely on this pairing.
    Op = Ui::ChildArray<QRadioButton, 2>(*this, "Op");
    Id = Ui::ChildArray<QLineEdit, 2>(*this, "Id");
    for (std::size_t i = 0; i < 2; ++i) {
        Op[i]->setProperty("index", int(i));
        Id[i]->setProperty("index", int(i));
        // The text boxes serve as colour swatches, so they take neither focus nor typing.
        Id[i]->setEnabled(false);
        Id[i]->setReadOnly(true);
    }
    BtTriar = &Ui::Child<QPushButton>(*this, "BtTriar");
    CancelButton = &Ui::Child<QPushButton>(*this, "CancelButton");
    auto *okButton = &Ui::Child<QPushButton>(*this, "OKButton");

    Ui::SetUpFixedDialog(*this, clientTwips);

    connect(BtTriar, &QPushButton::clicked, this, &FColor::pickColor);
    connect(okButton, &QPushButton::clicked, this, &FColor::confirm);
    // Cancel only hides the dialog: Confirm is not called and confirmed is not emitted.
    connect(CancelButton, &QPushButton::clicked, this, &FColor::hide);
    // Runs after the default title is set, which stays when the language has no captions.
    Load();
    okButton->setFocus();
}

void FColor::Load()
{
    // The caption of the window follows the language it is created in.
    if (const ColorCaptions *captions = ColorCaptionsIn(choice.Language))
        setWindowTitle(QString::fromUtf8(captions->title));
}

void FColor::Fill()
{
    const ColorChoice::DialogView view = choice.Fill();
    for (std::size_t i = 0; i < 2; ++i) {
        Ui::SetBackColor(*Id[i], view.swatches[i]);
        // Unchecking needs the group's exclusivity off: a Choice outside 0..1
        // selects neither option.
        Op[i]->setAutoExclusive(false);
        Op[i]->setChecked(view.selected[i]);
        Op[i]->setAutoExclusive(true);
    }
    // Without captions for the language, the texts already on the controls stay.
    if (!view.captions)
        return;
    Op[0]->setText(QString::fromUtf8(view.captions->original));
    Op[1]->setText(QString::fromUtf8(view.captions->alternative));
    BtTriar->setText(QString::fromUtf8(view.captions->pick));
    CancelButton->setText(QString::fromUtf8(view.captions->cancel));
}

void FColor::pickColor()
{
    const QColor picked = chooser.choose(Ui::ToQColor(choice.PickerStart()), this);
    // An invalid colour means that none was picked and reaches Pick as nullopt. Either way the
    // swatch takes the colour Pick returns.
    Ui::SetBackColor(*Id[1], choice.Pick(picked.isValid() ? std::optional(Ui::FromQColor(picked))
                                                          : std::nullopt));
    Op[1]->setChecked(true);
}

void FColor::confirm()
{
    choice.Confirm(Op[1]->isChecked());
    hide();
    emit confirmed();
}

} // namespace Tovan
