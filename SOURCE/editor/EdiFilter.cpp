// The editor filter: conditions prepared against a table and described,
// the record list of a view built from them in sort order, switching the
// filter off, and marking the filtered objects in the graphic.
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiState.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtDescending = 775;
constexpr int kTxtFilterBy = 776;
constexpr int kTxtAnyOf = 777;
constexpr int kTxtAllOf = 778;
constexpr int kTxtSortedBy = 779;
constexpr int kTxtManyRecs = 1620;
constexpr int kTxtScanning = 1621;
constexpr int kTxtSorting = 1623;
constexpr int kTxtSelection = 1624;
constexpr int kTxtComparing = 1625;
constexpr int kTxtMarking = 2465;
constexpr int kProjectTitleSlot = 64;

void Trim(char* text)
{
    TrimBlanks(text);
}

bool AnyFilterCond(const EdiFlt* conds, int count)
{
    for (int i = 1; i < count; ++i)
        if (conds[i].Fld)
            return true;
    return false;
}

// The sort keys of the table's records and the comparison of two records.
struct SortKeys {
    bool numeric = false;
    bool descending = false;
    size_t slot = 8;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    long comparisons = 0;
    bool cancelled = false;
    long passing = 0;
    const char* desc = "";

    bool Before(int32_t a, int32_t b)
    {
        if (++comparisons % 10000 == 0 && !cancelled &&
            StatusProgress(0, 0, 0, 0, GetStr1(kTxtComparing), passing, desc) != 0)
            cancelled = true;
        int order = 0;
        if (numeric) {
            const double d = numbers[size_t(a)] - numbers[size_t(b)];
            order = d < 0 ? -1 : (d > 0 ? 1 : 0);
        } else {
            order = strcasecmp(texts[size_t(a)].c_str(), texts[size_t(b)].c_str());
        }
        if (descending)
            order = -order;
        return order != 0 ? order < 0 : a < b;
    }
};

} // namespace

size_t FltTextSlotSize(int fldLen)
{
    size_t size = 2;
    while (size < size_t(fldLen) + 2)
        size *= 2;
    return size;
}

int PrepareFltCond(CKyxDbObj* table, EdiFlt& c, int isSort, int quiet)
{
    if (c.Fld == 0) {
        c.Desc[0] = 0;
        return 0;
    }
    const char* name = nullptr;
    char type = 'C';
    if (IsExtraCondFld(c.Fld)) {
        // An additional field reference compares as text.
        name = gExtraFldList.Name(c.Fld - FLTCOND_EXTRA_BASE);
        c.Numeric = 0;
    } else {
        if (!table || c.Fld >= FLTCOND_EXTRA_BASE || !table->FldNoValid(c.Fld, 1)) {
            if (!quiet)
                (void)CheckCondValue(table, c.Fld >= FLTCOND_EXTRA_BASE ? int16_t(-1) : c.Fld, "", 0);
            return -1;
        }
        if (CheckCondValue(table, c.Fld, isSort ? "0" : c.String, quiet) != 0)
            return -1;
        name = table->FldLabel(c.Fld);
        type = table->FldTyp(c.Fld);
        if (IsProjectRefFld(table, c.Fld, isSort ? nullptr : c.String)) {
            c.Numeric = 0;
            type = 'C';
        } else {
            c.Numeric = int16_t(table->FldIsNum(c.Fld, 1) ? 1 : 0);
        }
    }
    if (isSort) {
        std::snprintf(c.Desc, sizeof c.Desc, "%s %s", name, c.Opt ? GetStr1(kTxtDescending) : "");
        return 0;
    }
    Trim(c.String);
    // The description keeps its first 255 characters.
    const std::string desc = std::string(name) + " " + c.Op + " " + (c.String[0] ? c.String : "\"\"");
    StrCopyN(c.Desc, desc.c_str(), sizeof c.Desc);
    const int op = ParseOperator(c.Op, c.Numeric, quiet);
    if (op < 0)
        return -1;
    c.OpCode = int16_t(op);
    (void)CondValueToNumber(c.String, &c.Value, type);
    Trim(c.String);
    return 0;
}

int PrepareEdiFltConds(int16_t type, EdiFlt* conds, int count, char* out, int quiet)
{
    if (!type) {
        AssertFailed("Typ", __FILE__, __LINE__);
        return -1;
    }
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    if (!mngr || !mngr->HasDB()) {
        AssertFailed("gNetzMngr->Obj(Typ)->HasDB()", __FILE__, __LINE__);
        return -1;
    }
    for (int i = 0; i < count; ++i)
        if (PrepareFltCond(mngr->DB(), conds[i], i == 0, quiet) != 0)
            return -1;
    if (out)
        BuildFilterText(conds, count, out, 256);
    return 0;
}

void BuildFilterText(const EdiFlt* conds, int count, char* out, size_t size)
{
    std::string text;
    bool first = true;
    for (int i = 1; i < count; ++i) {
        if (!conds[i].Fld)
            continue;
        text += first ? GetStr1(kTxtFilterBy) : GetStr1(count > 1 && conds[1].Opt ? kTxtAnyOf : kTxtAllOf);
        text += conds[i].Desc;
        first = false;
    }
    if (count > 0 && conds[0].Fld) {
        if (!text.empty())
            text += "; ";
        text += GetStr1(kTxtSortedBy);
        text += conds[0].Desc;
    }
    StrCopyN(out, text.c_str(), size);
}

void CDbView::FilterOff(int quiet)
{
    const int wasOn = mFilterOn;
    mRecArr.clear();
    mRecArr.shrink_to_fit();
    mFilterOn = 0;
    SyncRecLineCount();
    FreeGroups();
    if (quiet)
        return;
    if (wasOn)
        SyncToFilter();
    UpdateEdiWinsOfView(this);
}

int CDbView::ApplyFilter(EdiFlt* conds, int count, int UseSelection)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(ObjTyp())) : nullptr;
    if (UseSelection && (!mngr || !mngr->Desc() || !mngr->Desc()->HasObjects())) {
        AssertFailed("gNetzMngr->Obj(ObjTyp())->Desc()->HasArray() || ! UseSelection", __FILE__, __LINE__);
        return -1;
    }
    if (UseSelection && !mngr->DataInMem()) {
        AssertFailed("gNetzMngr->Obj(ObjTyp())->DataInMem()", __FILE__, __LINE__);
        return -1;
    }
    if (!mDB || count < 1 || count > EDIFLTCOUNT)
        return -1;
    // Prepared on a copy: an invalid condition leaves the filter in force
    // and the caller's conditions as they were.
    EdiFlt prepared[EDIFLTCOUNT];
    std::copy(conds, conds + count, prepared);
    for (int i = 1; i < count; ++i)
        if (prepared[i].Fld)
            OemUmlautsToAnsi(prepared[i].String);
    for (int i = 0; i < count; ++i)
        if (PrepareFltCond(mDB, prepared[i], i == 0, 0) != 0)
            return -1;
    const bool filtering = AnyFilterCond(prepared, count);
    const bool sorting = prepared[0].Fld != 0;
    if (!filtering && !sorting && !UseSelection)
        return -1;
    FilterOff(0);

    const int32_t total = mDB->RecCount();
    SortKeys keys;
    // The column of the sort field; 0 for an additional field reference
    // that the table lacks, whose keys are then empty.
    const int16_t sortFld = CondFldNo(mDB, prepared[0].Fld);
    if (sorting) {
        keys.numeric = prepared[0].Numeric != 0;
        keys.descending = prepared[0].Opt != 0;
        keys.desc = prepared[0].Desc;
        if (!keys.numeric) {
            const int len = sortFld > 0 ? mDB->FldLen(sortFld, 1) : 0;
            const bool project = sortFld == prepared[0].Fld && IsProjectRefFld(mDB, sortFld, nullptr);
            keys.slot = project ? kProjectTitleSlot : FltTextSlotSize(len);
            TraceMsg(2, "ItemSize = %d, x = %d\n", len + 2, int(keys.slot));
        }
    }
    std::vector<int32_t> list;
    try {
        list.reserve(size_t(total));
        if (sorting && keys.numeric)
            keys.numbers.resize(size_t(total) + 2);
        else if (sorting)
            keys.texts.resize(size_t(total) + 2);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return -1;
    }
    if (total > 1000)
        StatusWinText(0, 0, GetStr1(kTxtManyRecs), long(total));
    mDB->StartBigRead(0);
    for (int32_t j = 0; j < total; ++j) {
        if (j % 1000 == 0 && StatusProgress(0, 1, j, total, "%s", GetStr1(kTxtScanning)) != 0) {
            mDB->EndBigRead();
            CloseStatusWinIfTemp();
            return -1;
        }
        mDB->ReadRec(j);
        if (sorting && keys.numeric) {
            keys.numbers[size_t(j)] = mDB->GetDouble(sortFld);
        } else if (sorting && sortFld > 0) {
            char text[512] = {};
            mDB->GetText(sortFld, text);
            text[std::min(keys.slot - 1, sizeof text - 1)] = 0;
            keys.texts[size_t(j)] = text;
        }
        if (IsLineHidden(j))
            continue;
        if (UseSelection) {
            auto* obj = dynamic_cast<CDrawGraficObj*>(gNetzMngr->ObjAt(uint16_t(ObjTyp()), j + 1));
            if (!obj || !obj->Selected())
                continue;
        }
        if (filtering && MatchRecordConds(mDB, prepared, count) != 0)
            continue;
        list.push_back(j);
    }
    mDB->EndBigRead();
    if (sorting) {
        StatusProgress(0, 0, 0, 0, GetStr1(kTxtSorting), long(list.size()));
        keys.passing = long(list.size());
        const auto start = std::chrono::steady_clock::now();
        std::sort(list.begin(), list.end(), [&](int32_t a, int32_t b) { return keys.Before(a, b); });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        TraceMsg(2, "%ld S\204tzen mit %ld Vergleichen in %lf Sekunden Sortiert\n", long(list.size()),
                 keys.comparisons, took.count());
        if (keys.cancelled) {
            CloseStatusWinIfTemp();
            return -1;
        }
    }
    TraceMsg(2, "%ld von %ld S\204tzen aktiv\n", long(list.size()), long(total));

    for (int i = 0; i < EDIFLTCOUNT; ++i)
        mConds[i] = i < count ? prepared[i] : EdiFlt{};
    mRecArr = std::move(list);
    if (WriteFltFile() != 0) {
        mRecArr.clear();
        CloseStatusWinIfTemp();
        return -1;
    }
    char text[256] = {};
    BuildFilterText(mConds, EDIFLTCOUNT, text, sizeof text);
    std::snprintf(mMesString, sizeof mMesString, "%s%s", UseSelection ? GetStr1(kTxtSelection) : "", text);
    TraceMsg(2, "mMesString = \"%s\"\n", mMesString);
    mFilterOn = 1;
    SyncToFilter();
    CloseStatusWinIfTemp();
    UpdateEdiWinsOfView(this);
    StatusBarDefault();
    return 0;
}

void CDbView::SyncToFilter()
{
    if (!mDB || !gNetzMngr || EdiPrintRunning())
        return;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(ObjTyp()));
    if (!mngr || !mngr->Desc() || !mngr->Desc()->HasObjects() || !mngr->DataInMem())
        return;
    TraceMsg(2, "Syncronizing %d to Filter\n", int(ObjTyp()));
    int loaded = 0;
    (void)PrepareMngr(uint16_t(ObjTyp()), 0, 0, 0, &loaded); // objects are in memory already
    StatusBarText(0, "%s", GetStr1(kTxtMarking));
    const bool onlyFiltered = mFilterOn && mConds[2].Opt;
    bool hadMark = loaded != 0;
    for (int32_t i = 1; i <= mngr->Count(); ++i) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(i));
        if (!obj)
            continue;
        if (!mFilterOn && obj->IsMarked())
            hadMark = true;
        obj->SetMark(onlyFiltered ? 1 : 0);
    }
    if (onlyFiltered) {
        gNetzMngr->SelectAll(0, 0, 0, 0);
        for (int32_t line = 0; line < RecLineCount(); ++line) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(LineObj(line));
            if (!obj)
                continue;
            obj->SetMark(0);
            if (!obj->Selected())
                obj->Select();
        }
    }
    if (mConds[2].Opt || hadMark) {
        if (mConds[2].Opt)
            gNetzMngr->UpdateSelection();
        else
            gNetzMngr->SelectAll(0, 0, 0, 0);
        // The visibility pass begins with the node manager's layer pass and
        // ends with its size pass, so the nodes follow the changed marks.
        gNetzMngr->SetVisibles();
        InvalidateGrafWin();
    }
    StatusBarDefault();
}
