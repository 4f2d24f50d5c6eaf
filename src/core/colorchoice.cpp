/*
 * Keeps the original and the alternative background in BackColors and which of them applies in
 * Choice. Load sets both at start-up; Fill hands them to the dialog, Pick replaces the alternative
 * alone, and Confirm sets the choice and returns its background.
 */
#include "core/colorchoice.h"

#include "core/colorfile.h"

namespace Tovan {

namespace {

constexpr std::array<ColorCaptions, 3> captionsByLanguage{{
    {"Color de fons", "Fons original", "Fons alternatiu", "Triar", "Surt"},
    {"Color de fondo", "Fondo original", "Fondo alternativo", "Elegir", "Salir"},
    {"Background color", "Original bckg", "Alternativ bckg", "Select", "Cancel"},
}};

} // namespace

const ColorCaptions *ColorCaptionsIn(int language)
{
    if (language < 0 || language >= static_cast<int>(captionsByLanguage.size()))
        return nullptr;
    return &captionsByLanguage[static_cast<std::size_t>(language)];
}

ColorValue ColorChoice::Load(ColorValue original, const std::optional<std::string> &file)
{
    BackColors[0] = original;
    // The earlier Choice goes in because it stands when the file gives no readable first number.
    const ColorFile::Loaded loaded = ColorFile::Load(file, Choice, original);
    Choice = loaded.choice;
    BackColors[1] = loaded.alternative;
    // Where the file does not apply, Choice is 0: the original stays.
    return ChosenBackground();
}

ColorValue ColorChoice::ChosenBackground() const
{
    // Choice is a public field, so comparing it with 1 keeps the index within the two colours.
    return BackColors[Choice == 1 ? 1 : 0];
}

ColorChoice::DialogView ColorChoice::Fill() const
{
    return {BackColors, {Choice == 0, Choice == 1}, ColorCaptionsIn(Language)};
}

ColorValue ColorChoice::Pick(std::optional<ColorValue> picked)
{
    if (picked)
        BackColors[1] = *picked;
    return BackColors[1];
}

ColorValue ColorChoice::Confirm(bool alternativeSelected)
{
    Choice = alternativeSelected ? 1 : 0;
    return ChosenBackground();
}

} // namespace Tovan
