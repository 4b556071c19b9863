// The font dialog: a face, a height, a colour and the four style flags.
// Headless, it answers with the font a script queued (none: cancelled) and
// records the font it started with.
#pragma once

#include "platform/forms/Canvas.h"

#include <optional>
#include <string>

namespace forms {

struct TSchriftWahl {
    std::string Name;    // the face, Windows-1252
    int Hoehe = 0;       // the character height in points or pixels, as given
    Color Farbe = kBlack;
    bool Fett = false, Kursiv = false, Unterstrichen = false, Durchgestrichen = false;
    bool operator==(const TSchriftWahl&) const = default;
};

std::optional<TSchriftWahl> ExecuteFontDialog(const TSchriftWahl& start);
void QueueFontDialogAnswer(TSchriftWahl schrift);
// The font the last dialog started with.
const TSchriftWahl& LastFontDialogStart();
void ResetFontDialogs();

} // namespace forms
