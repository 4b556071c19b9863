// Helpers shared by the plot-text files: the text buffer size, the plot
// metrics and the width of a text in the plot font.
#pragma once

#include <cstddef>
#include <string>

namespace plottx {

// Formatted value texts live in buffers of this size, the terminator
// included.
inline constexpr size_t kTextSize = 256;
// The in-line texts of a pipe.
inline constexpr int kInLineSize = 255;
// The longest plot-field list that is measured.
inline constexpr int kMaxListEntries = 4096;
// The type code of pipes.
inline constexpr int kPipeTyp = 1002;

// The plot character width and line height in floats: the text layer's
// measured metrics, else the int metrics of the graphic window's sizes.
float CharWidthF();
float LineHeightF();
// The width of a text in the current plot font; when nothing can be
// measured, its length in plot character widths.
int TextWidth(const std::string& text);

} // namespace plottx
