// The record view's groups: records grouped by the value of one field
// (group 0 is the total), each group with the statistics of every column
// (sums, means, minima and maxima), the group lines that show them, and
// saving and re-applying the filter and grouping state.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/WinEventMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

constexpr int kTxtTotal = 1272;
constexpr int kTxtManyRecs = 1634;
constexpr int kTxtNamedGroups = 1635;
constexpr int kTxtGrouping = 1636;
constexpr int kTxtAskBeyond100 = 1637;
constexpr int kTxtMeans = 1638;
constexpr int kTxtSorting = 1639;
constexpr int kTxtFirstKind = 2187;
constexpr int kMaxKindFld = 4095;
constexpr int32_t kAskAtGroups = 101;

// The statistic field count: every field when a column shows a calculated
// field, the fields with cross references when a column shows one, else
// the stored and scenario fields.
int16_t StatFldCount(CKyxDbObj& db)
{
    int calc = 0, xref = 0;
    CFldArr& clmns = db.EdiFlds();
    for (int16_t i = 0; i < clmns.Count(); ++i)
        if (const OneObjFld* d = db.FldDesc(clmns.Get(i))) {
            calc |= (d->Flags & 0x50) != 0;
            xref |= (d->Flags & 0x28) != 0;
        }
    if (calc)
        return int16_t(db.FldCount());
    if (xref)
        return int16_t(db.CDbxRef::FldCount());
    return int16_t(db.CDbScenario::FldCount());
}

// 'N' or 'C' for each column's field, 0 for every other field number.
std::vector<char> FldKinds(CKyxDbObj& db)
{
    std::vector<char> kinds(kMaxKindFld + 1, 0);
    CFldArr& clmns = db.EdiFlds();
    for (int16_t i = 0; i < clmns.Count(); ++i)
        if (const int16_t f = clmns.Get(i); f > 0 && f <= kMaxKindFld)
            kinds[size_t(f)] = db.FldIsNum(f, 1) ? 'N' : 'C';
    return kinds;
}

void AddValue(DbStat& s, double v)
{
    if (gOptnEdi.GroupAbs)
        v = std::fabs(v);
    if (v > 0 || !gOptnEdi.GroupNegative) {
        s.PosSum += v;
        s.PosMin = std::min(s.PosMin, v);
        s.PosMax = std::max(s.PosMax, v);
        ++s.PosCount;
        s.HasPos = 1;
    } else if (v < 0) {
        s.NegSum += v;
        s.NegMin = std::min(s.NegMin, v);
        s.NegMax = std::max(s.NegMax, v);
        ++s.NegCount;
        s.HasNeg = 1;
    } else {
        ++s.ZeroCount;
    }
}

std::string Trimmed(const char* text)
{
    std::string s = text;
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

} // namespace

int32_t CDbView::LinesPerGroup()
{
    return gOptnEdi.GroupNegative ? 9 : 5;
}

int32_t CDbView::GroupLineCount() const
{
    const int32_t count = GroupCount();
    if (count == 0)
        return 0;
    return mGroupDispFull || count == 1 ? LinesPerGroup() * count : count + 1;
}

void CDbView::GroupLineToStat(int32_t g, int32_t* group, int32_t* kind) const
{
    int32_t gr = 0, k = 0;
    if (mGroupDispFull || GroupCount() == 1) {
        const int32_t per = LinesPerGroup();
        gr = (g + 1) / per;
        k = g - gr * per;
    } else if (g == -1) {
        k = -1;
    } else {
        gr = g;
    }
    if (group)
        *group = gr;
    if (kind)
        *kind = k;
}

double CDbView::GroupStat(int32_t group, int kind, int16_t fld) const
{
    if (kind < 0 || kind >= STAT_KINDS) {
        InternalError("Case Invalid", kind, __FILE__, __LINE__);
        return 0;
    }
    if (group < 0 || group >= GroupCount() || fld < 1 || fld > mStatFldCount)
        return 0;
    const DbStat& s = mGroups[size_t(group)].Stats[size_t(fld)];
    const double values[STAT_KINDS] = {s.PosSum, s.PosMean, s.PosMin, s.PosMax,
                                       s.NegSum, s.NegMean, s.NegMin, s.NegMax};
    return values[kind];
}

double CDbView::LineStat(int32_t g, int16_t fld) const
{
    int32_t group = 0, kind = 0;
    GroupLineToStat(g, &group, &kind);
    return kind < 0 ? 0 : GroupStat(group, kind, fld);
}

int CDbView::HasStatValues(const DbStat& stat, int kind)
{
    return IsNegStat(kind) ? stat.HasNeg : stat.HasPos;
}

std::string CDbView::StatKindText(int kind)
{
    if (kind < 0 || kind >= STAT_KINDS)
        return {};
    char text[256];
    return LoadResString(kTxtFirstKind + kind % 4, text, sizeof text);
}

std::string CDbView::GroupName(int32_t group) const
{
    if (group == 0)
        return GetStr1(kTxtTotal);
    if (group < 0 || group >= GroupCount())
        return {};
    const DbGroup& g = mGroups[size_t(group)];
    if (mDB && mGroupFld > 0 && mDB->FldIsNum(mGroupFld, 1) && !IsProjectRefFld(mDB, mGroupFld, nullptr)) {
        char text[256] = {};
        return mDB->FormatFldVal(mGroupFld, g.Value, text);
    }
    return g.Name;
}

int32_t CDbView::GroupRecCount(int32_t group) const
{
    return group >= 0 && group < GroupCount() ? mGroups[size_t(group)].RecCount : 0;
}

int CDbView::AddGroup(int16_t N)
{
    try {
        DbGroup group;
        group.Stats.resize(size_t(N) + 2);
        mGroups.push_back(std::move(group));
    } catch (const std::bad_alloc&) {
        FreeGroups();
        ReportOutOfMemory();
        SetAllWinsEventMask(-1, 0);
        return -1;
    }
    mStatFldCount = N;
    return 0;
}

void CDbView::AddRecToGroup(int32_t group, const std::vector<char>& kinds, int16_t N)
{
    DbGroup& g = mGroups[size_t(group)];
    for (int16_t f = 1; f <= N && size_t(f) < kinds.size(); ++f) {
        if (kinds[size_t(f)] == 0)
            continue;
        double v = 0;
        if (kinds[size_t(f)] == 'N') {
            v = mDB->GetDouble(f);
        } else {
            char text[512] = {};
            mDB->GetText(f, text);
            StrReplaceAll(text, sizeof text, ",", ".");
            TrimBlanks(text);
            if (!IsNumeric(text))
                continue;
            v = std::atof(text);
        }
        AddValue(g.Stats[size_t(f)], v);
    }
    ++g.RecCount;
}

void CDbView::FreeGroups()
{
    mGroups.clear();
    mGroups.shrink_to_fit();
}

int CDbView::InvalidateGroups()
{
    const int was = mGroupsCurrent;
    mGroupsCurrent = 0;
    if (was)
        UpdateEdiWinsOfView(this);
    return was;
}

void CDbView::SaveState()
{
    mSavedFilter = mFilterOn;
    mSavedGroups = GroupCount() > 0;
}

void CDbView::Reapply(int restoreSaved)
{
    const int hadGroups = GroupCount() > 0;
    if (mFilterOn || (restoreSaved && mSavedFilter))
        (void)ApplyFilter(mConds, EDIFLTCOUNT, 0); // reports its own failures
    if (hadGroups || (restoreSaved && mSavedGroups))
        (void)BuildGroups(mGroupByFld, mGroupFld, mGroupDispFull);
}

namespace {

// The group among 1 .. count - 1 holding the current record's value.
int32_t FindGroup(const std::vector<DbGroup>& groups, bool numeric, double value, const std::string& text)
{
    for (size_t i = 1; i < groups.size(); ++i)
        if (numeric ? groups[i].Value == value : strcasecmp(groups[i].Name.c_str(), text.c_str()) == 0)
            return int32_t(i);
    return -1;
}

} // namespace

int CDbView::BuildGroups(int byField, int16_t fld, int dispFull)
{
    mGroupsCurrent = 1;
    mGroupByFld = byField;
    if (!mDB)
        return -1;
    const int16_t N = StatFldCount(*mDB);
    bool projectFld = false, numeric = false;
    if (byField) {
        mGroupFld = fld;
        mGroupDispFull = dispFull;
        if (!mDB->FldNoValid(fld, 1))
            return -1;
        projectFld = IsProjectRefFld(mDB, fld, nullptr) != 0;
        numeric = !projectFld && mDB->FldIsNum(fld, 1);
    } else {
        mGroupFld = 0;
        mGroupDispFull = dispFull;
    }
    const std::vector<char> kinds = FldKinds(*mDB);
    FreeGroups();
    if (AddGroup(N) != 0)
        return -1;
    const int32_t lines = RecLineCount();
    if (lines > 1000)
        StatusWinText(0, 0, GetStr1(kTxtManyRecs), long(lines));
    mDB->StartBigRead(0);
    int32_t reported = 0;
    bool ok = true;
    for (int32_t j = 0; j < lines && ok; ++j) {
        const int32_t count = GroupCount();
        if (j % 50 == 0 || count != reported) {
            reported = count;
            char named[256] = {};
            if (count > 1)
                std::snprintf(named, sizeof named, GetStr1(kTxtNamedGroups), long(count - 1));
            if (StatusProgress(0, 1, j, lines, "%s %s", GetStr1(kTxtGrouping), named) != 0) {
                ok = false;
                break;
            }
        }
        mDB->ReadRec(LineToRecNo(j));
        if (IsLineHidden(j))
            continue;
        AddRecToGroup(0, kinds, N);
        if (!byField)
            continue;
        char text[512] = {};
        mDB->GetText(fld, text);
        const std::string name = Trimmed(text);
        const double value = numeric ? mDB->GetDouble(fld) : 0;
        int32_t group = FindGroup(mGroups, numeric, value, name);
        if (group < 0) {
            if (AddGroup(N) != 0) {
                ok = false;
                break;
            }
            group = GroupCount() - 1;
            DbGroup& g = mGroups.back();
            g.Value = value;
            char title[512] = {};
            StrCopyN(title, name.c_str(), sizeof title);
            if (projectFld)
                ProjectIdToTitle(title);
            g.Name = title;
            TraceMsg(1, "Created Group %d with \"%s\"\n", int(GroupCount()), title);
            if (GroupCount() == kAskAtGroups && AskOkCancel(GetStr1(kTxtAskBeyond100), 100) != 1) {
                ok = false;
                break;
            }
        }
        AddRecToGroup(group, kinds, N);
    }
    if (!ok) {
        FreeGroups();
        mDB->EndBigRead();
        CloseStatusWinIfTemp();
        return -1;
    }
    mDB->EndBigRead();
    StatusProgress(0, 1, lines, lines, "%s", GetStr1(kTxtMeans));
    for (DbGroup& g : mGroups)
        for (int16_t f = 1; f <= N; ++f) {
            DbStat& s = g.Stats[size_t(f)];
            if (s.PosCount)
                s.PosMean = s.PosSum / s.PosCount;
            if (s.NegCount)
                s.NegMean = s.NegSum / s.NegCount;
        }
    if (byField) {
        StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtSorting));
        TraceMsg(2, "Sorting\n");
        std::stable_sort(mGroups.begin() + 1, mGroups.end(), [&](const DbGroup& a, const DbGroup& b) {
            if (gOptnEdi.GroupSortByCount)
                return a.RecCount > b.RecCount;
            if (numeric)
                return a.Value < b.Value;
            return strcasecmp(a.Name.c_str(), b.Name.c_str()) < 0;
        });
    }
    CloseStatusWinIfTemp();
    UpdateEdiWinsOfView(this);
    return 0;
}
