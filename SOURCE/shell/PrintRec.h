// CPrintRec: a printer record, the chosen printer and paper with the page
// metrics taken from it and the state of the current print job. The start
// creates two, for the network plan and for the table editor and text
// output, without a printer chosen; both are kept in the configuration
// file and checked against the current printer driver before every use.
//
// A print job: OpenPrintJob, then per page OpenPage, NextBand until it
// gives 0 (each band gets the page decorations: footer, information line
// and title), ClosePage; last ClosePrintJob. Jobs may run on the kit's
// print thread.
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/KitTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CBinFile;

class CPrintRec {
public:
    // All fields zero and empty; withSetup 1 shows the page setup.
    explicit CPrintRec(int withSetup = 0);
    ~CPrintRec();
    CPrintRec(const CPrintRec&) = delete;
    CPrintRec& operator=(const CPrintRec&) = delete;

    // Whether a printer record is held.
    bool HasRecord() const { return !mRecord.empty(); }

    // Makes sure the record fits the current printer driver: a record of
    // another size or one the kit declares invalid is dropped (a stored one
    // with a note to the user, once per run); with create 1 a missing
    // record is created for the default printer.
    void CheckRecord(int create);
    // Checks (and creates) the record, reads the page metrics and, while a
    // print window exists, computes mPrintRect.
    void GetMetrics();
    // The page-setup dialog on the record, then GetMetrics; with Shift the
    // record may be dropped first. 0.
    int PageSetup();
    // The page setup when there is no record yet; 0.
    int PageSetupIfNone();
    // The printer-record block of a configuration file. 0 or -1.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t version, int skip);
    void FreeRecord();
    // The page in device units: (0, 0) to (mWidth - 1, mHeight - 1).
    KitRct PageRect() const;
    // Line height of the print window's current font.
    int LineHeight() const;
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

    // The page fit: on the printer (toPrinter 1) the page is the printable
    // area (0, 0) .. (width - 1, height - 1) at the printer's resolution;
    // in a window the sheet of the record's paper is fitted into the
    // target with margin device units on each side, from (margin, margin).
    // plot, dev and extent take the page (GSS), transform the six values
    // of a surface's zoom (1:1), pxPerMm the device units per millimetre.
    // 0, or -1 without page metrics or room.
    int FitPage(int toPrinter, const CWRect& target, CWRect& plot, CWRect& dev, CWRect& extent, double* transform,
                float* pxPerMm, int margin) const;
    // Print jobs; each gives 0 or -1 (NextBand: non-zero for a band).
    int OpenPrintJob(const char* title, int openFirstPage, int printInfo, const char* headText,
                     const char* footText);
    int OpenPage();
    int ClosePage();
    int NextBand();
    int ClosePrintJob();
    // Closes an open job, destroys mFont and frees the record.
    void Destroy();

    unsigned mRecMalloced = 0;
    // Set when the user cancelled the last page-setup dialog.
    bool mSetupCancelled = false;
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
    XVT_FNTID mFont = nullptr;

    // Set once the user was told that a stored printer was replaced by the
    // default one; the note comes once per run.
    static std::atomic<int> sToldReplaced;

private:
    void DrawDecorations();
    void DropStoredRecord();
};

extern CPrintRec* gGrafPrinter;
extern CPrintRec* gEdiPrinter;

// Draws the paper sheet of the print preview into a window: its shadow
// (colour 9) and the sheet (brush 1, pen 0), clipped to the window; nothing
// when the window lies inside the sheet.
void DrawPreviewSheet(WINDOW win, const CWRect& sheetRect, int shadow);
