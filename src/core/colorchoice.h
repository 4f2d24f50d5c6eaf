// The choice between a window's design background and one alternative
// colour: what start-up makes of the colour file, what the colour dialog
// shows, and what its buttons do. Plain C++: the colour module (Colors) and
// its dialog (FColor) hold the widgets and the file; this class holds the
// state, for the whole run, and the rules.
#pragma once

#include "core/colorvalue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Tovan {

// The colour dialog's captions in one language.
struct ColorCaptions {
    const char *title;
    const char *original;
    const char *alternative;
    const char *pick;
    const char *cancel;
};

// The captions of language 0 Catalan, 1 Spanish or 2 English; nothing for
// any other language, whose dialog keeps its design captions.
const ColorCaptions *ColorCaptionsIn(int language);

class ColorChoice {
public:
    std::int16_t Language = 0;              // dialog captions: 0 Catalan, 1 Spanish, 2 English
    std::int16_t Choice = 0;                // 0 the original background, 1 the alternative
    std::array<ColorValue, 2> BackColors{}; // the original and the alternative

    // Start-up: original is the window's design background, file the start
    // of its colour file (nothing when there is none). Returns the
    // background the window takes. A missing, unreadable or damaged file
    // leaves the original; a Choice outside 0..1 from before becomes 0.
    ColorValue Load(ColorValue original, const std::optional<std::string> &file);

    // BackColors(Choice); the original background while Choice is not 1.
    ColorValue ChosenBackground() const;

    // What the dialog shows when it opens.
    struct DialogView {
        std::array<ColorValue, 2> swatches; // the original and the alternative
        std::array<bool, 2> selected;       // neither for a Choice outside 0..1
        const ColorCaptions *captions;      // nothing: the captions stay as they are
    };
    DialogView Fill() const;

    // The system colour chooser opens on the alternative colour; its answer
    // (nothing when cancelled, which keeps the colour) becomes the
    // alternative. Returns the alternative, which the dialog then selects.
    ColorValue PickerStart() const { return BackColors[1]; }
    ColorValue Pick(std::optional<ColorValue> picked);

    // OK: the selected option becomes the choice. Returns the background
    // the window takes; the file is saved afterwards.
    ColorValue Confirm(bool alternativeSelected);
};

} // namespace Tovan
