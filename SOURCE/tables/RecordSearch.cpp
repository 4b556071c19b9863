// Record search over one table, and the listing of all matches over the
// editor's table or every table of the network.
#include "SOURCE/tables/RecordSearch.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kTextSize = 256;
constexpr int kProgressEvery = 1000;
// Scene fields, cross-reference fields and calculated fields over them.
constexpr uint8_t kSkippedOrigins = 0x6c;
constexpr int kFindLogType = 5;

const char* MngrName(int16_t mngrIndex)
{
    CElementDesc* desc = mngrIndex > 0 ? GetElementDesc(mngrIndex) : nullptr;
    return desc ? desc->Name() : "";
}

// Ends the table's read-ahead on every way out of the search.
class BigReadScope {
public:
    explicit BigReadScope(CKyxDbObj* table) : mTable(table) { mTable->StartBigRead(0); }
    ~BigReadScope() { mTable->EndBigRead(); }
    BigReadScope(const BigReadScope&) = delete;
    BigReadScope& operator=(const BigReadScope&) = delete;

private:
    CKyxDbObj* mTable;
};

struct SearchSpec {
    char text[kTextSize] = {};
    int operand = -1;
    bool allFields = false;
    bool textIsNumber = false;
    std::vector<char> numeric;
};

bool SkipRecord(CKyxDbObj* table, CDbView* view, int32_t line)
{
    if (table->GetDel() && !gOptnEdi.IncludeDeleted)
        return true;
    return view && !gOptnEdi.IncludeInactive && view->IsLineInactive(line);
}

bool SkipField(CKyxDbObj* table, const SearchSpec& spec, int16_t f)
{
    if (spec.allFields) {
        const OneObjFld* desc = table->FldDesc(f);
        if (desc && (desc->Origin & kSkippedOrigins))
            return true;
        if (gOptnEdi.SearchScope == 1 && table->EdiFlds().Find(f) < 0)
            return true;
    }
    // Outside the chosen field a numeric field takes part only in a
    // comparison of numbers.
    return gOptnEdi.SearchScope != 0 && spec.numeric[size_t(f)]
           && !(spec.operand < NUM_OPERANDS && spec.textIsNumber);
}

// The first matching field of the current record from `from` on; 0 when none.
int16_t MatchInRecord(CKyxDbObj* table, const SearchSpec& spec, int16_t from)
{
    const int16_t count = int16_t(table->FldCount());
    for (int16_t f = from; f <= count; ++f) {
        if (!SkipField(table, spec, f)) {
            double value = 0;
            SearchValueOf(spec.text, &value, table->FldTyp(f));
            if (MatchFld(table, f, spec.numeric[size_t(f)], spec.operand, spec.text, value))
                return f;
        }
        if (!spec.allFields)
            break;
    }
    return 0;
}

bool ReportProgress(SearchProgress* progress, int32_t done, int16_t mngrIndex)
{
    if (!progress || done == 0 || done % kProgressEvery != 0)
        return false;
    progress->Position += kProgressEvery;
    if (StatusProgress(1, 1, progress->Position, progress->Total, GetStr1(3546), MngrName(mngrIndex)) != 0) {
        progress->Cancelled = 1;
        return true;
    }
    return false;
}

} // namespace

int IsSearchExcludedType(int typ)
{
    // Rectangles, ovals, arcs and measurements take the polygons' field
    // definitions.
    if (typ == FIXMNGR || typ == RECTMNGR || typ == OVALMNGR || typ == ARCMNGR || typ == MEASUREMNGR)
        return 1;
    CElementDesc* desc = gElementMngr && typ >= 1 && typ <= gElementMngr->Count() ? GetElementDesc(typ) : nullptr;
    return desc && desc->TypeCode() == 1010 ? 1 : 0;
}

int32_t FindRecord(CKyxDbObj* table, int16_t startFld, const char* search, int32_t first, const char* operandText,
                   CDbView* view, int16_t* outFld, int16_t mngrIndex, SearchProgress* progress)
{
    if (!table || !table->HasFile())
        return -1;
    SearchSpec spec;
    StrCopyN(spec.text, search ? search : "", sizeof spec.text);
    TrimBlanks(spec.text);
    OemUmlautsToAnsi(spec.text);
    spec.allFields = outFld != nullptr;
    const int16_t count = int16_t(table->FldCount());
    spec.numeric.assign(size_t(count) + 1, 0);
    for (int16_t f = 0; f <= count; ++f)
        spec.numeric[size_t(f)] = char(table->FldIsNum(f, 0));
    spec.operand = OperandIndex(operandText, 0, spec.allFields ? 1 : 0);
    if (spec.operand < 0)
        return -1;
    spec.textIsNumber = IsNumeric(spec.text) != 0;

    BigReadScope bigRead(table);
    const int32_t last = view ? view->LineCount() : table->RecCount();
    TraceMsg(1, "FindRecord: %s, Rec %ld to %ld, FldNo %d, SearchStr \"%s\", Operand = %s\n", table->Path(),
             long(first), long(last), int(startFld), spec.text, operandText ? operandText : "");
    for (int32_t line = first; line < last; ++line) {
        table->ReadRec(view ? view->LineToRecNo(line) : line);
        if (SkipRecord(table, view, line))
            continue;
        if (ReportProgress(progress, line - first, mngrIndex))
            break;
        const int16_t from = spec.allFields && line != first ? 1 : startFld;
        const int16_t f = MatchInRecord(table, spec, from);
        if (f > 0) {
            char text[kTextSize] = "";
            table->GetText(f, text);
            TraceMsg(1, "Found Record %ld, \"%s\"\n", long(line), text);
            if (outFld)
                *outFld = f;
            return line;
        }
    }
    TraceMsg(1, "Not Found\n");
    return -1;
}

int32_t FindRecord(CKyxDbObj* table, int16_t startFld, const char* search, int32_t first, const char* operandText,
                   CDbView* view)
{
    return FindRecord(table, startFld, search, first, operandText, view, nullptr, 0, nullptr);
}

namespace {

struct ListCounts {
    long matches = 0;
    long records = 0;
};

void MarkFound(int16_t mngrIndex, int32_t recNo)
{
    if (!gNetzMngr || mngrIndex <= 0 || mngrIndex > gNetzMngr->mMaxObj)
        return;
    CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(mngrIndex)];
    if (mngr && recNo + 1 >= 1 && recNo + 1 <= mngr->mCount)
        if (CCoreGraficObj* obj = mngr->GetObj(recNo + 1))
            obj->mState |= OBJSTATE_MARKED;
}

// Lists the matches of one table; false when the user cancelled.
bool ListTable(CLogFile& log, CKyxDbObj* table, int16_t mngrIndex, CDbView* view, SearchProgress& progress,
               ListCounts& counts)
{
    const int scope = gOptnEdi.SearchScope;
    const bool allFields = scope != 0 && scope != 3;
    int16_t startFld = allFields ? 1 : static_cast<int16_t>(gOptnEdi.SearchFld);
    if (scope == 3) {
        startFld = table->FldNo(gOptnEdi.SearchFldRef.Name());
        if (startFld <= 0)
            return true;
    }
    char operand[64];
    StrCopyN(operand, gOptnEdi.SearchOp, sizeof operand);
    int32_t line = 0;
    int16_t fld = startFld;
    int32_t lastLine = -1;
    const char* name = mngrIndex > 0 ? MngrName(mngrIndex) : table->FileName();
    for (;;) {
        int16_t found = 0;
        const int32_t hit = FindRecord(table, fld, gOptnEdi.SearchStr, line, operand, view,
                                       allFields ? &found : nullptr, mngrIndex, &progress);
        if (progress.Cancelled) {
            log.Printf(LOG_MAIN, "%s\n", GetStr1(3518));
            return false;
        }
        if (hit < 0)
            return true;
        if (!allFields)
            found = fld;
        const int32_t recNo = view ? view->LineToRecNo(hit) : hit;
        table->ReadRec(recNo);
        char value[kTextSize] = "";
        table->GetText(found, value);
        log.Printf(LOG_MAIN, "%s %d", name, int(recNo + 1));
        log.Printf(LOG_MAIN, ": %s = \"%s\"\n", table->FldLabel(found), value);
        MarkFound(mngrIndex, recNo);
        ++counts.matches;
        if (hit != lastLine)
            ++counts.records;
        lastLine = hit;
        if (allFields) {
            line = hit;
            fld = int16_t(found + 1);
        } else {
            line = hit + 1;
        }
    }
}

bool ListNetwork(CLogFile& log, SearchProgress& progress, ListCounts& counts)
{
    if (!gNetzMngr)
        return true;
    for (int typ = 1; typ <= gNetzMngr->mMaxObj; ++typ) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(typ)];
        if (!mngr || !mngr->mDB || !mngr->mDB->HasFile())
            continue;
        if (gOptnEdi.SearchScope == 5 && IsSearchExcludedType(typ))
            continue;
        if (!ListTable(log, mngr->mDB, int16_t(typ), nullptr, progress, counts))
            return false;
    }
    return true;
}

} // namespace

int ListSearchResults(CEdiWin* edi)
{
    const int scope = gOptnEdi.SearchScope;
    const bool network = scope >= 3 && scope <= 5;
    CDbView* view = edi ? edi->mView : nullptr;
    if (!network && (!edi || !view || !view->mDB)) {
        AssertFailed("theEdi", __FILE__, __LINE__);
        return 0;
    }
    CLogFile log(kFindLogType, 0, 0);
    SearchProgress progress;
    progress.Total = network ? (gNetzMngr ? gNetzMngr->TotalRecCount(scope == 5 ? 2 : 0) : 0)
                             : view->LineCountWithGroups();
    StatusResetPos();
    StatusSetMax(progress.Total);
    StatusProgress(0, 0, 0, progress.Total, "%s", GetStr1(2533));

    char operand[64];
    StrCopyN(operand, gOptnEdi.SearchOp, sizeof operand);
    log.Printf(LOG_MAIN, "%s\n", GetStr1(7600 + scope));
    log.Printf(LOG_MAIN, GetStr1(1649), GetStr2(3523), operand, gOptnEdi.SearchStr);

    ListCounts counts;
    if (network)
        ListNetwork(log, progress, counts);
    else
        ListTable(log, view->mDB, view->mMngrIndex, view, progress, counts);

    log.Printf(LOG_MAIN, GetStr1(3520), counts.matches, counts.records);
    log.CloseAndShow(0, 0);
    if (counts.matches == 0)
        MessageDlog(GetStr1(1845), gOptnEdi.SearchStr);
    return int(counts.records);
}
