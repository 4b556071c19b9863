// The fixed-layout view: construction, the metrics of the output, the
// column layout and the geometry of lines, columns and the hit tests.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PrinterRes.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiState.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/CtlLayout.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The main graphic window, on which a view without window of its own takes
// its first metrics.
WINDOW TaskWin()
{
    return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

int32_t Digits(int32_t n)
{
    int32_t d = 0;
    for (; n > 0; n /= 10)
        ++d;
    return d;
}

} // namespace

int RowHeaderDigits(int32_t recCount, int graphic)
{
    return graphic ? std::max(Digits(recCount), int32_t(6)) : 6;
}

CFixedDbView::CFixedDbView()
{
    const WINDOW win = TaskWin();
    if (win == NULL_WIN)
        return;
    SetStndXvtFont(win);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    mLineHeight = ascent + descent + (gOptnEdi.Lines ? leading : 0);
    mFullLineHeight = ascent + descent + leading;
}

void CFixedDbView::AttachWindow(WINDOW win)
{
    mWin = win;
    if (win != NULL_WIN)
        SetStndXvtFont(win);
}

CKyxDbObj* CFixedDbView::DB() const
{
    return mView ? mView->mDB : nullptr;
}

int16_t CFixedDbView::ObjType() const
{
    return mView ? mView->mMngrIndex : int16_t(0);
}

int CFixedDbView::TotalLines() const
{
    return mView ? mView->LineCountWithGroups() : 0;
}

int32_t CFixedDbView::TextW(const char* text) const
{
    return mWin == NULL_WIN ? int32_t(std::strlen(text)) : xvt_dwin_get_text_width(mWin, text, -1);
}

void CFixedDbView::SetMetrics()
{
    if (IsTextMode()) {
        mSizeCharW = mSizeCharH = 1;
        return;
    }
    if (mOutMode == EDIOUT_SCREEN && mWin != NULL_WIN)
        SetStndXvtFont(mWin);
    int leading = 0, ascent = 0, descent = 0;
    if (mWin != NULL_WIN)
        xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    mSizeCharW = TextW("KW1000") / 6;
    mSizeCharH = ascent + descent + leading;
    if (mSizeCharW == 0)
        AssertFailed("CFixedDbView::mSizeCharW = 0", __FILE__, __LINE__);
    if (mSizeCharH == 0)
        AssertFailed("CFixedDbView::mSizeCharH = 0", __FILE__, __LINE__);
    mLineHeight = ascent + descent + (gOptnEdi.Lines ? leading : 0);
    mFullLineHeight = ascent + descent + leading;
    mDescent = descent;
    RCT client{};
    if (mWin != NULL_WIN)
        xvt_vobj_get_client_rect(mWin, &client);
    mDevHeight = client.bottom;
    mAreaLeft = 0;
    mAreaRight = client.right;
    mAreaBottom = mDevHeight - client.bottom;
    mAreaTop = mDevHeight;
    if (mOutMode == EDIOUT_PRINTER) {
        const double p = gPrinterDpi / 25.4;
        mAreaLeft += DevInt(p * gOptnEdi.PrnGrafRandLi);
        mAreaRight -= DevInt(p * gOptnEdi.PrnGrafRandRe);
        mAreaBottom += DevInt(p * gOptnEdi.PrnGrafRandOb);
        mAreaTop -= DevInt(p * gOptnEdi.PrnGrafRandUn);
    }
    mFirstLineY = mAreaTop - mFullLineHeight * (gOptnEdi.Dimens && !mTransposed ? 2 : 1);
    mAreaTop -= mHeadShift;
    mGridBottom -= mHeadShift;
    mFirstLineY -= mHeadShift;
}

int32_t CFixedDbView::FieldWidth(int16_t no, int32_t wS, int32_t w0, int pos)
{
    CKyxDbObj* db = DB();
    const std::string name = db->FldLabel(no);
    const std::string unit = GetFldUnitText(db, uint16_t(ObjType()), no);
    const int32_t len = db->FldLen(no, 1);
    int32_t wName, wUnit, wLen, w;
    if (IsGraphicMode()) {
        const int32_t wc = db->FldIsNum(no, 0) ? w0 : wS;
        wName = TextW(name);
        wUnit = TextW(unit);
        wLen = len * wc;
        if (const int16_t stored = db->EdiFlds().ClmnWidth(pos); !mTransposed && stored > 0) {
            w = stored * mSizeCharW / 10;
        } else {
            w = std::strcmp(db->FldName(no), "LAYER") == 0 ? 16 * wS + wc : wc + std::max({wName, wLen, wUnit});
            if (mOutMode == EDIOUT_SCREEN)
                w = std::min(w, (mAreaRight - mAreaLeft) * 3 / 4);
        }
    } else {
        wName = int32_t(name.size()) * mSizeCharW;
        wUnit = int32_t(unit.size()) * mSizeCharW;
        wLen = len * mSizeCharW + 1;
        w = (std::max(int32_t(name.size()), len) + 1) * mSizeCharW;
    }
    mMaxName = std::max(mMaxName, wName);
    mMaxUnit = std::max(mMaxUnit, wUnit);
    mMaxLen = std::max(mMaxLen, wLen);
    mMaxNameUnit = std::max(mMaxNameUnit, wName + wUnit);
    return w;
}

void CFixedDbView::ColumnWidths(const int16_t* vals, int32_t wS, int32_t w0, int32_t x)
{
    CKyxDbObj* db = DB();
    mMaxName = mMaxUnit = mMaxLen = mMaxNameUnit = 0;
    int p = 0;
    for (; p < kMaxEdiClmns && vals[p]; ++p) {
        if (!db->FldNoValid(vals[p], 1))
            continue;
        mClmnPos[size_t(p)] = x;
        x += FieldWidth(vals[p], wS, w0, p);
    }
    mClmnPos[size_t(p)] = x;
}

void CFixedDbView::LeadingWidths(int32_t wS)
{
    const CFldArr& flds = DB()->EdiFlds();
    const int32_t d = RowHeaderDigits(DB()->RecCount(), IsGraphicMode());
    if (!mTransposed)
        mDataLeft = (d + 1) * mSizeCharW + (IsGraphicMode() ? mAreaLeft : 0);
    else if (IsTextMode())
        mDataLeft = (gOptnEdi.Dimens ? 6 : 3) * mSizeCharW + mMaxNameUnit;
    else if (flds.LeadWidth2() > 0)
        mDataLeft = flds.LeadWidth2() * mSizeCharW / 10 + mAreaLeft;
    else
        mDataLeft = mAreaLeft + mMaxNameUnit + (gOptnEdi.Dimens ? TextW(" ()") : 0) + mSizeCharW + mSizeCharW / 2;
    mxClmnWidth = flds.LeadWidth1() > 0 ? flds.LeadWidth1() * mSizeCharW / 10 : mMaxLen + wS;
}

int CFixedDbView::CalcColumns()
{
    SetMetrics();
    CKyxDbObj* db = DB();
    if (!db || !db->HasFile())
        return -1;
    const int16_t* vals = db->EdiFlds().GetArrp();
    if (!vals) {
        AssertFailed("TheVals = theDB->EdiFlds()->GetArrp()", __FILE__, __LINE__);
        return -1;
    }
    const int32_t wS = IsGraphicMode() ? TextW("S") : (mTransposed ? mSizeCharW : 0);
    const int32_t w0 = IsGraphicMode() ? TextW("0") : (mTransposed ? mSizeCharW : 0);
    if (mOutMode == EDIOUT_SCREEN && mEdiWin)
        mEdiWin->LeaveBoxMode();
    const int32_t d = RowHeaderDigits(db->RecCount(), IsGraphicMode());
    ColumnWidths(vals, wS, w0, (d + 1) * mSizeCharW);
    LeadingWidths(wS);
    return 0;
}

void CFixedDbView::MoveClmnWidth(int from, int to)
{
    auto step = [this](int i) {
        mClmnPos[size_t(i)] = mClmnPos[size_t(i + 1)] + mClmnPos[size_t(i - 1)] - mClmnPos[size_t(i)];
    };
    if (to < from)
        for (int i = from; i >= to + 1; --i)
            step(i);
    else
        for (int i = from + 1; i <= to; ++i)
            step(i);
}

int32_t CFixedDbView::ClmnX(int pos) const
{
    if (mTransposed)
        return (pos - mStartLine) * mxClmnWidth + mDataLeft;
    return mDataLeft + mClmnPos[size_t(std::clamp(pos, 0, kMaxEdiClmns))] - mScrollX;
}

int32_t CFixedDbView::RecClmnX(int32_t line) const
{
    return (line - mStartLine) * mxClmnWidth + mDataLeft;
}

int32_t CFixedDbView::LineY(int32_t line) const
{
    return mFirstLineY - (line - mStartLine + 1) * mLineHeight;
}

int32_t CFixedDbView::FieldLineY(int pos) const
{
    return mFirstLineY - (pos - mStartClmn + 1) * mLineHeight;
}

int32_t CFixedDbView::TextBaseY(int32_t line) const
{
    return LineY(line) + (mOutMode == EDIOUT_PRINTER ? mSizeCharH / 10 : 1);
}

int32_t CFixedDbView::PrintHeadFootLines() const
{
    return (gOptnEdi.PrnHead ? gEdiState.HeadBlockLines : 0) + (gOptnEdi.PrnHeadLine ? gEdiState.HeadLineLines : 0) +
           (gOptnEdi.PrnFootLine ? gEdiState.FootLineLines : 0);
}

int32_t CFixedDbView::PageSize()
{
    if (mOutMode == EDIOUT_PRNFILE) {
        if (!mTransposed)
            return (64 - PrintHeadFootLines()) / (gOptnEdi.PrnHBars ? 2 : 1);
        const int32_t c = std::max(mxClmnWidth / std::max(mSizeCharW, int32_t(1)), int32_t(1));
        const int32_t lead = mDataLeft / std::max(mSizeCharW, int32_t(1));
        if (gOptnEdi.PrnCut)
            return (gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos - lead - 1) / c;
        return (511 - lead) / c;
    }
    if (mxClmnWidth == 0) {
        AssertFailed("mxClmnWidth", __FILE__, __LINE__);
        return 5;
    }
    if (mLineHeight == 0) {
        AssertFailed("mLineHeight", __FILE__, __LINE__);
        return 5;
    }
    if (mTransposed)
        return std::max(int32_t(1), (mAreaRight - mDataLeft) / mxClmnWidth);
    return (mFirstLineY - mAreaBottom) / mLineHeight;
}

int CFixedDbView::IsBeyondData(int x, int y) const
{
    if (!mTransposed)
        return x < mDataLeft || x > mGridRight;
    return y < mGridBottom || y > mFirstLineY;
}

int CFixedDbView::InHeader(int x, int y) const
{
    return mTransposed ? x < mDataLeft : y > mFirstLineY;
}

int CFixedDbView::InRowHeader(int x, int y) const
{
    return mGridBottom < y && y < mFirstLineY && x < mDataLeft;
}

int CFixedDbView::InDataArea(int x, int y) const
{
    return mGridBottom < y && y < mFirstLineY && mDataLeft < x && x < mGridRight;
}

int CFixedDbView::CheckLineNo(int32_t line, const char* file, int lineNo)
{
    if (line >= 0 && line <= TotalLines())
        return 0;
    InternalError("Invalid LineNo", line, file, lineNo);
    return -1;
}

int CFixedDbView::CheckClmnNo(int pos, const char* file, int lineNo)
{
    const int16_t type = ObjType();
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj) {
        InternalError("Invalid ObjTyp()", type, file, lineNo);
        return -1;
    }
    if (!DB() || pos < 0 || pos > DB()->EdiFlds().Count()) {
        InternalError("Invalid ClmNo", pos, file, lineNo);
        return -1;
    }
    return 0;
}

void CFixedDbView::ShiftDown(int32_t dy)
{
    mHeadShift += dy;
    mAreaTop -= dy;
    mGridBottom -= dy;
    mFirstLineY -= dy;
}

void CFixedDbView::ApplyPrintHeader(int page)
{
    if (gOptnEdi.PrnHead && page == 1)
        mAreaTop -= gEdiState.HeadBlockLines * mLineHeight;
    if (gOptnEdi.PrnHeadLine && page != 1)
        mAreaTop -= gEdiState.HeadLineLines * mLineHeight;
    if (gOptnEdi.PrnFootLine)
        mAreaBottom += gEdiState.FootLineLines * mLineHeight;
    mFirstLineY = mAreaTop - mFullLineHeight * (gOptnEdi.Dimens && !mTransposed ? 2 : 1);
}

int CFixedDbView::FitColumnWidths()
{
    if (mTransposed || IsTextMode())
        return -1;
    SetMetrics();
    CKyxDbObj* db = DB();
    const int16_t* vals = db ? db->EdiFlds().GetArrp() : nullptr;
    if (!vals) {
        AssertFailed("TheVals = DB()->EdiFlds()->GetArrp()", __FILE__, __LINE__);
        return -1;
    }
    std::vector<int16_t> fields;
    for (int p = 0; p < kMaxEdiClmns && vals[p]; ++p)
        fields.push_back(vals[p]);
    std::vector<int32_t> widest(fields.size(), 0);
    const int32_t recs = db->RecCount();
    char text[256];
    for (int32_t i = 0; i < recs; ++i) {
        BaseStatusProgress(10000, 1, i, recs, "Scanning Fields");
        db->ReadRec(i);
        for (size_t p = 0; p < fields.size(); ++p)
            if (db->FldNoValid(fields[p], 1))
                widest[p] = std::max(widest[p], TextW(TrimBlanks(FormatFldDisplayText(db, fields[p], text, ObjType()))));
    }
    const int32_t z = TextW("0");
    int32_t x = mClmnPos[0];
    for (size_t p = 0; p < fields.size(); ++p) {
        const int32_t name = TextW(db->FldLabel(fields[p]));
        const int32_t unit = TextW(GetFldUnitText(db, uint16_t(ObjType()), fields[p]));
        const int32_t w = std::max({widest[p], z / 2 + name, unit}) + z;
        x += w;
        mClmnPos[p + 1] = x;
        db->EdiFlds().SetClmnWidth(int(p), int16_t(w * 10 / std::max(mSizeCharW, int32_t(1)) + 1));
    }
    DrawFrame(0, -1, -1, nullptr);
    DrawLines(mStartLine, -1, nullptr);
    BaseStatusBarDefault();
    return 0;
}
