// CPrintRec: a printer record, the chosen printer and paper with the page
// metrics taken from it and the state of the current print job. The start
// creates two, for the network plan and for the table editor and text
// output, without a printer chosen; choosing a printer, print jobs and
// keeping the record in the configuration come with printing.
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

class CPrintRec {
public:
    CPrintRec() = default;
    CPrintRec(const CPrintRec&) = delete;
    CPrintRec& operator=(const CPrintRec&) = delete;

    // Whether a printer record is held.
    bool HasRecord() const { return !mRecord.empty(); }

    // The page in device units: (0, 0) to (mWidth - 1, mHeight - 1).
    KitRct PageRect() const;
    // The paper class of the page: 0 when its larger extent exceeds 90 cm
    // (A0), 1 above 64 cm, 2 above 45 cm, 3 above 32 cm, else 4 (A4 and
    // smaller).
    int PaperClass() const;
    // Lays out the sheet: on the printer the page itself (grafRect becomes
    // the page too), in the preview a page-shaped sheet fitted into
    // grafRect through the preview view,
    // with its printable border in sheetBorder. Then the sheet is scaled
    // about its centre by the print scale (per cent less 5; at most 5: 1)
    // and windowRect takes it (in the preview clipped into grafRect);
    // pixPerMm becomes the device units per millimetre of the sheet.
    void CalcSheet(int printer, CWRect& grafRect, CWRect& windowRect, CWRect& sheetRect,
                   CWRect& sheetBorder, const CViewTransform& view, float& pixPerMm, float printScale) const;

    unsigned mRecMalloced = 0;
    int32_t mRecSize = 0;
    // The printer record as a block of bytes (empty: none chosen).
    std::vector<unsigned char> mRecord;
    WINDOW mWin = NULL_WIN;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mHres = 0;
    int32_t mVres = 0;
    int mPageOpen = 0;
    int mPageCount = 0;
    unsigned mPrintInfo = 0;
    char mTitle[255] = {};
    char mFooter[256] = {};
    KitRct mPrintRect{};
};

extern CPrintRec* gGrafPrinter;
extern CPrintRec* gEdiPrinter;
