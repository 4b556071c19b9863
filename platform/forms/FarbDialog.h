// The colour dialog: full, solid colours, starting with a colour
// (0x00BBGGRR, as the settings file keeps it). Headless, it answers with
// the colour a script queued (none: cancelled) and records the colour it
// started with.
#pragma once

#include <cstdint>
#include <optional>

namespace forms {

std::optional<int32_t> ExecuteColorDialog(int32_t start);
void QueueColorDialogAnswer(int32_t farbe);
// The colour the last dialog started with.
int32_t LastColorDialogStart();
void ResetColorDialogs();

} // namespace forms
