#include "colors/fcolor.h"

#include "colors/colors.h"
#include "ui/colorchooser.h"
#include "ui/form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using enum Ui::ControlKind;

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

struct Captions {
    const char *original;
    const char *alternative;
    const char *pick;
    const char *cancel;
};

constexpr std::array<Captions, 3> captionsByLanguage{{
    {"Fons original", "Fons alternatiu", "Triar", "Surt"},
    {"Fondo original", "Fondo alternativo", "Elegir", "Salir"},
    {"Original bckg", "Alternativ bckg", "Select", "Cancel"},
}};

constexpr QRect clientTwips{6045, 3750, 2385, 1575};

} // namespace

FColor::FColor(Colors &module) : QDialog(nullptr), module(module)
{
    setObjectName(QStringLiteral("FColor"));
    setWindowTitle(QStringLiteral("Color de fons"));
    setWindowIcon(QIcon(QStringLiteral(":/color.png")));

    Ui::BuildForm(*this, controls);
    const QList<QRadioButton *> options = findChildren<QRadioButton *>(QStringLiteral("Op"));
    const QList<QLineEdit *> swatches = findChildren<QLineEdit *>(QStringLiteral("Id"));
    for (std::size_t i = 0; i < 2; ++i) {
        Op[i] = options[static_cast<int>(i)];
        Id[i] = swatches[static_cast<int>(i)];
        Op[i]->setProperty("index", int(i));
        Id[i]->setProperty("index", int(i));
        Id[i]->setEnabled(false);
        Id[i]->setReadOnly(true);
    }
    BtTriar = findChild<QPushButton *>(QStringLiteral("BtTriar"));
    CancelButton = findChild<QPushButton *>(QStringLiteral("CancelButton"));
    auto *okButton = findChild<QPushButton *>(QStringLiteral("OKButton"));

    Ui::SetUpFixedDialog(*this, clientTwips);

    connect(BtTriar, &QPushButton::clicked, this, &FColor::pickColor);
    connect(okButton, &QPushButton::clicked, this, &FColor::confirm);
    connect(CancelButton, &QPushButton::clicked, this, &FColor::hide);
    Load();
    okButton->setFocus();
}

void FColor::Load()
{
    if (module.Language == 1)
        setWindowTitle(QStringLiteral("Color de fondo"));
    else if (module.Language == 2)
        setWindowTitle(QStringLiteral("Background color"));
}

void FColor::Fill()
{
    for (std::size_t i = 0; i < 2; ++i) {
        Ui::SetBackColor(*Id[i], module.BackColors[i]);
        // Unchecking needs the group's exclusivity off: a Choice outside 0..1
        // selects neither option.
        Op[i]->setAutoExclusive(false);
        Op[i]->setChecked(module.Choice == static_cast<int>(i));
        Op[i]->setAutoExclusive(true);
    }
    if (module.Language < 0 || module.Language >= static_cast<int>(captionsByLanguage.size()))
        return;
    const Captions &captions = captionsByLanguage[static_cast<std::size_t>(module.Language)];
    Op[0]->setText(QString::fromUtf8(captions.original));
    Op[1]->setText(QString::fromUtf8(captions.alternative));
    BtTriar->setText(QString::fromUtf8(captions.pick));
    CancelButton->setText(QString::fromUtf8(captions.cancel));
}

void FColor::pickColor()
{
    // The chooser opens on the alternative colour; a cancelled chooser keeps it.
    const QColor picked = module.chooser().choose(Ui::ToQColor(module.BackColors[1]), this);
    if (picked.isValid())
        module.BackColors[1] = Ui::FromQColor(picked);
    Ui::SetBackColor(*Id[1], module.BackColors[1]);
    Op[1]->setChecked(true);
}

void FColor::confirm()
{
    module.Choice = Op[1]->isChecked() ? 1 : 0;
    if (module.TargetForm)
        Ui::SetBackColor(*module.TargetForm, module.ChosenBackground());
    hide();
    module.SaveColorChoice();
}
