// Line widths and the dash patterns of the eight user line types (dialog
// 107). What is typed into a pattern field is shown at once, in the
// samples of control 200 and in the preview window that button 99 opens
// below the dialog, without touching the options: only OK and Apply store
// the patterns.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CLineTypeDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 107;
    static constexpr int CTL_PREVIEW = 99;
    static constexpr int CTL_SAMPLES = 200;
    // The pattern fields of gOptnGraf.LineTypes[0] .. [7].
    static constexpr int CTL_FIRST_PATTERN = 1339;
    static constexpr int PATTERN_COUNT = 8;
    // The preview window: as wide as the dialog, 200 high, its top 20
    // above the dialog's bottom edge.
    static constexpr int PREVIEW_HEIGHT = 200;
    static constexpr int PREVIEW_OVERLAP = 20;

    CLineTypeDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    // The preview window while it is open, else NULL_WIN.
    WINDOW PreviewWin() const { return mPreview; }

private:
    void OpenPreview(WINDOW win);
    void ShowTypedPatterns(WINDOW win);
    void ClosePreview();

    WINDOW mPreview = NULL_WIN;
};

// The preview's drawing: eight rows from the top, 1.5 font ascents apart,
// each with its name (text 1369 with the number) and a line in that line
// type from the width of text 1368 to 10 pixels before the right edge.
void DrawLineTypePreview(WINDOW win);
