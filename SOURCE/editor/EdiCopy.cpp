// Copying from the table editor: a block of cells printed as text lines
// with tab-separated columns into the display's text buffer, or the
// current cell's display text, to the clipboard.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/edit/ClipText.h"
#include "SOURCE/editor/EdiKeep.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTxtCopying = 1605;

std::string Trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

} // namespace

std::string CFixedDbView::NumberForClipboard(const std::string& text)
{
    char buf[256] = {};
    StrCopyN(buf, text.c_str(), sizeof buf);
    RemoveGrouping(buf);
    return LocalDecimalPoint(buf);
}

int CFixedDbView::PrintRangeToBuffer(const EdiPrintRange& range)
{
    if (!mView || !DB())
        return -1;
    EdiKeep<int> mode(mOutMode, EDIOUT_TEXTBUF);
    EdiKeep<int> first(mPrnFirstClmn, range.FirstClmn);
    EdiKeep<int> last(mPrnLastClmn, range.LastClmn);
    EdiKeep<int32_t> start(mStartLine, mStartLine);
    mTextBuf.clear();
    if (DrawLine(0, EDILINE_NAMES) < 0)
        return -1;
    return DrawLines(range.FirstLine, range.LastLine, nullptr);
}

void CEdiWin::CopyToClipboard()
{
    CKyxDbObj* db = DB();
    if (!mView || !db)
        return;
    EdiKeep<int32_t> grouping(gOptnGraf.UseThousandSeparators, 0);
    if (mBoxModeOn) {
        EdiPrintRange r;
        r.FirstLine = std::min(mSelAnchorLine, mSelEndLine);
        r.LastLine = std::max(mSelAnchorLine, mSelEndLine);
        r.FirstClmn = std::min(mSelAnchorClmn, mSelEndClmn);
        r.LastClmn = std::max(mSelAnchorClmn, mSelEndClmn);
        StatusBarText(0, GetStr1(kTxtCopying), long(r.FirstLine), long(r.LastLine), r.FirstClmn, r.LastClmn);
        EdiKeep<int32_t> delis(gOptnEdi.PrnDelis, 1);
        char saved[sizeof gOptnEdi.DeliChar];
        std::memcpy(saved, gOptnEdi.DeliChar, sizeof saved);
        std::strcpy(gOptnEdi.DeliChar, "\t");
        if (PrintRangeToBuffer(r) == 0)
            (void)PutTextOnClipboard(mTextBuf.c_str(), mTextBuf.size()); // reports its own failure
        std::memcpy(gOptnEdi.DeliChar, saved, sizeof saved);
        mTextBuf.clear();
        mTextBuf.shrink_to_fit();
        StatusBarDefault();
        return;
    }
    const int32_t line = mView->mCurLine;
    const int clmns = db->EdiFlds().Count();
    if (mView->RecLineCount() == 0 || clmns == 0 || line < 0 || line >= mView->RecLineCount())
        return;
    const int16_t fld = db->EdiFlds().Get(mCurClmn);
    db->ReadRec(mView->LineToRecNo(line));
    std::string text;
    {
        EdiKeep<int32_t> resolve(gOptnEdi.ResolveTagFields, 0);
        char buf[256] = {};
        text = Trimmed(FormatFldDisplayText(db, fld, buf, ObjType()));
    }
    if (db->FldIsNum(fld, 0))
        text = NumberForClipboard(text);
    (void)PutTextOnClipboard(text.c_str(), text.size()); // reports its own failure
}
