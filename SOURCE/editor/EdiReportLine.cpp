// One line of a report: its page break, blank lines, heading and rule,
// then for its element type the table bound with the report's columns,
// filter, grouping and record range, printed as a table (split over pages
// where it does not fit) or as one value.
#include "SOURCE/editor/EdiReport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiPrint.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int kTxtNoRecords = 1299;
constexpr int kTxtUnknownTag = 2587;
constexpr int kTxtNoTable = 2588;
constexpr int kTxtBadFilter = 2589;
constexpr int kTxtBadGroups = 2590;
constexpr const char* kSeparator =
    "================================================================================\n";
// Fewer lines left on a printer page start the line on the next page.
constexpr int kMinLinesLeft = 8;

int32_t Clamped(int32_t value, int32_t lo, int32_t hi)
{
    return std::max(lo, std::min(value, hi));
}

bool Grouped(const ReportLineRec& line)
{
    return line.Group || line.Totals;
}

// The type a line prints; 0 after the line's explaining text (unknown tag,
// no table file), -1 for a type without table (an internal error).
int LineType(CFixedDbView& view, const ReportLineRec& line)
{
    const int typ = GetMngrIndex(line.MngrTag.c_str(), 0);
    if (typ == 0) {
        (void)EdiPrintf(view, GetStr1(kTxtUnknownTag), line.MngrTag.c_str());
        (void)EdiPrintf(view, "\n");
        return 0;
    }
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
    CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (desc && !desc->HasRecords()) {
        const std::string path = MngrTablePath(typ).string();
        if (path.empty() || OpenDbfFile(path.c_str(), 1) != 0) {
            (void)EdiPrintf(view, GetStr1(kTxtNoTable), mngr->NameStem());
            (void)EdiPrintf(view, "\n");
            return 0;
        }
        gReportState.OpenedDbf = 1;
        return FREMDMNGR;
    }
    if (!mngr || !mngr->HasDB()) {
        InternalError("gNetzMngr->Obj(TheObjTyp)->HasDB()", typ, __FILE__, __LINE__);
        return -1;
    }
    if (!mngr->DB()->HasFile()) {
        (void)EdiPrintf(view, GetStr1(kTxtNoTable), mngr->NameStem());
        (void)EdiPrintf(view, "\n");
        return 0;
    }
    return typ;
}

// The report's column list for the type becomes the table's editor list.
// An empty one (the type's table was not loaded when the report took the
// lists) would print a table without columns: the table keeps its own.
void UseReportColumns(CKyxDbObj* db, int typ, std::vector<ReportColumnList>& report)
{
    if (db->EdiFlds().Count(1) == 0)
        return;
    const char* tag = MngrIDTag(typ);
    for (ReportColumnList& list : report)
        if (!list.Tag.empty() && list.Tag == tag && list.Flds.Count(1) > 0) {
            db->EdiFlds() = list.Flds;
            db->EdiFlds().SetParentDB(db);
            (void)db->EdiFlds().ResolveAll();
            return;
        }
}

// The filter and the grouping of the line on the view: 0, or -1 after
// message 2589 or 2590.
int ApplyLineFilter(CDbView& view, CKyxDbObj* db, const ReportLineRec& line)
{
    if (line.UseFilter) {
        EdiFlt conds[report::CondCount];
        for (int k = 0; k < report::CondCount; ++k) {
            conds[k] = line.Conds[size_t(k)];
            CFldRef ref = line.CondFlds[size_t(k)];
            if (ref.Name()[0])
                conds[k].Fld = ref.GetFldNoInDB(db);
        }
        if (view.ApplyFilter(conds, report::CondCount, 0) != 0) {
            MessageDlogTxt(kTxtBadFilter);
            return -1;
        }
    } else {
        view.FilterOff(0);
    }
    if (!Grouped(line))
        return 0;
    gOptnEdi.GroupNegative = 0;
    gOptnEdi.GroupAbs = 0;
    CFldRef groupFld = line.GroupFld;
    const int16_t fld = groupFld.Name()[0] ? groupFld.GetFldNoInDB(db) : 0;
    if (view.BuildGroups(line.Group, fld, line.GroupDesc) != 0) {
        MessageDlogTxt(kTxtBadGroups);
        return -1;
    }
    return 0;
}

} // namespace

int CFixedDbView::PrintReportLine(const ReportLineRec& line, std::vector<ReportColumnList>& report, int* pageFull)
{
    ReportState& st = gReportState;
    if (st.Pending)
        return PrintReportTable(line, 0, 0, pageFull);
    if (st.Printer && !st.FirstLineOnPage && ReportLinesLeft() < kMinLinesLeft) {
        *pageFull = 1;
        return 0;
    }
    if (line.NewPage && !st.FirstLineOnPage && (st.Printer || gOptnEdi.PrnPages)) {
        *pageFull = 1;
        return 0;
    }
    for (int k = 0; !st.FirstLineOnPage && k < line.BlankLines; ++k)
        (void)EdiPrintf(*this, "\n");
    if (!line.Heading.empty() && !line.SingleValue) {
        (void)EdiIndent(*this);
        (void)EdiPrintf(*this, "%s\n", line.Heading.c_str());
    }
    if (line.Separator)
        (void)EdiPrintf(*this, "%s", kSeparator);
    if (line.MngrTag.empty())
        return 0;
    const int typ = LineType(*this, line);
    if (typ <= 0)
        return typ;
    if (mView->SetObjTyp(int16_t(typ)) != 0)
        return -1;
    mTransposed = line.ViewOption ? 1 : 0;
    CKyxDbObj* db = DB();
    UseReportColumns(db, typ, report);
    (void)CalcColumns();
    if (ApplyLineFilter(*mView, db, line) != 0)
        return -1;
    const int32_t recs = mView->RecLineCount();
    if (recs == 0) {
        const char* name = GetElementListName(typ);
        (void)EdiIndent(*this);
        (void)EdiPrintf(*this, "%s: ", name);
        (void)EdiPrintf(*this, GetStr1(kTxtNoRecords), name);
        (void)EdiPrintf(*this, "\n");
        return 0;
    }
    int32_t first = 0, last = 0;
    if (!Grouped(line)) {
        first = Clamped(line.First, 0, recs - 1);
        last = line.Last == -1 ? recs - 1 : Clamped(line.Last, 0, recs - 1);
    } else {
        const int32_t groupLines = mView->GroupLineCount();
        first = Clamped(line.First, 0, groupLines - 2);
        last = Clamped(line.Last == -1 ? groupLines : line.Last, 0, groupLines - 2);
    }
    st.FirstClmn = st.SavedFirstClmn = 0;
    st.LastClmn = st.SavedLastClmn = int16_t(std::min(FieldCount() - 1, int(INT16_MAX)));
    if (line.SingleValue)
        return PrintReportValue(line, first);
    return PrintReportTable(line, first, last, pageFull);
}

int CFixedDbView::PrintReportValue(const ReportLineRec& line, int32_t first)
{
    CKyxDbObj* db = DB();
    CFldRef ref = line.ValueFld;
    const int16_t fld = ref.Name()[0] ? ref.GetFldNoInDB(db) : 0;
    std::string value = "Fld not found";
    if (fld > 0 && Grouped(line)) {
        value = mView->GroupStatText(first, fld);
    } else if (fld > 0) {
        char text[256] = {};
        (void)db->ReadRec(mView->LineToRecNo(first));
        value = db->GetText(fld, text);
    }
    const char* unit = fld > 0 ? GetFldUnitText(db, uint16_t(ObjType()), fld) : "";
    (void)EdiIndent(*this);
    (void)EdiPrintf(*this, "%s%s %s\n", line.Heading.c_str(), value.c_str(), unit ? unit : "");
    return 0;
}

int CFixedDbView::PrintReportTable(const ReportLineRec& line, int32_t first, int32_t last, int* pageFull)
{
    ReportState& st = gReportState;
    int32_t lo = std::min(first, last), hi = std::max(first, last);
    if (st.Pending) {
        lo = st.NextLo;
        hi = st.NextHi;
    } else if (Grouped(line)) {
        lo += mView->RecLineCount() + 1;
        hi += mView->RecLineCount() + 1;
    }
    const int32_t perLine = gOptnEdi.PrnHBars ? 2 : 1;
    const int fc = st.FirstClmn;
    int lc = st.LastClmn;
    if (mTransposed && st.Printer)
        lc = std::min(lc, fc - 1 + std::max((ReportLinesLeft() - 4) / perLine, 1));
    int32_t printHi = hi;
    const int allFields = !mTransposed || lc == -1 || lc >= FieldCount() - 1;
    if (allFields) {
        st.FirstClmn = st.SavedFirstClmn;
        st.LastClmn = st.SavedLastClmn;
        int32_t pageSize = PageSize();
        if (st.Printer && !mTransposed)
            pageSize = std::max((ReportLinesLeft() - PrnHeadingLines(*this) - 2) / perLine, 1);
        st.Pending = 0;
        if (hi - lo + 1 > pageSize && hi > lo) {
            printHi = lo + std::max(pageSize - 1, 0);
            st.NextLo = printHi + 1;
            st.NextHi = hi;
            st.Pending = 1;
        }
    } else {
        st.FirstClmn = int16_t(lc + 1);
        st.LastClmn = st.SavedLastClmn;
        st.NextLo = lo;
        st.NextHi = hi;
        st.Pending = 1;
    }
    if (PrintRange(lo, printHi, fc, lc) != 0)
        return -1;
    if (st.Pending && st.Printer)
        *pageFull = 1;
    return EdiPrintf(*this, "\n") == 0 ? 0 : -1;
}
