// The picture colours of the print preview: while it is shown the picture
// is black on white (gColors.PictFg 0, gColors.PictBg 1) and the user's
// colours are kept aside here, to be put back when it ends.
#pragma once

struct PreviewUserColors {
    int PictFg = 0;
    int PictBg = 0;
};

// The user's colours kept aside while gModes.OptnPreview is set.
PreviewUserColors& PreviewSavedColors();

// The preview's own picture colours.
inline constexpr int PREVIEW_PICT_FG = 0;
inline constexpr int PREVIEW_PICT_BG = 1;
