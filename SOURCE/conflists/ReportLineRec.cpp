// The report line record field by field, and the named choices of the
// record range.
#include "SOURCE/conflists/ReportLineRec.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <strings.h>

namespace {

// The name bytes of a stored field reference, before its number.
constexpr size_t kFldNameSize = 32;
// The stored condition up to its reserved bytes, which stay as read.
constexpr size_t kCondUsedBytes = 305;

int16_t Get16(const void* rec, size_t at)
{
    return recfld::Get<int16_t>(rec, at);
}

constexpr ReportRangeChoice kRecordChoices[] = {{3054, 0}, {3055, -1}};
constexpr ReportRangeChoice kGroupChoices[] = {{3056, 0}, {3057, 1}, {3058, 2}, {3059, 3}};

std::string Trimmed(const char* text)
{
    std::string s(text ? text : "");
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

} // namespace

CFldRef LoadReportFldRef(const void* Rec, size_t At)
{
    const std::string name(recfld::Text(Rec, At, kFldNameSize));
    if (name.size() >= kFldNameSize - 1)
        return CFldRef();
    return CFldRef(name.c_str(), Get16(Rec, At + kFldNameSize));
}


void StoreReportFldRef(void* Rec, size_t At, const CFldRef& Ref)
{
    recfld::SetText(Rec, At, kFldNameSize, Ref.Name());
    recfld::Set<int16_t>(Rec, At + kFldNameSize, Ref.FldNo());
}

int16_t ReportFldArrCount(const void* Rec)
{
    return Get16(Rec, report::FldArrCountAt);
}

ReportLineRec ReadReportLine(const void* Rec)
{
    using namespace report;
    const auto* bytes = static_cast<const unsigned char*>(Rec);
    ReportLineRec l;
    l.NewPage = Get16(Rec, NewPageAt);
    l.BlankLines = Get16(Rec, BlankLinesAt);
    l.Heading = recfld::Text(Rec, HeadingAt, HeadingSize);
    l.Separator = Get16(Rec, SeparatorAt);
    l.MngrIndex = Get16(Rec, MngrIndexAt);
    l.UseFilter = Get16(Rec, UseFilterAt);
    for (int i = 0; i < CondCount; ++i) {
        ReadFltCond(bytes + CondsAt + size_t(i) * CondSize, l.Conds[size_t(i)]);
        l.CondFlds[size_t(i)] = LoadReportFldRef(Rec, CondFldsAt + size_t(i) * FldRefSize);
    }
    l.Group = Get16(Rec, GroupAt);
    l.GroupDesc = Get16(Rec, GroupDescAt);
    l.Totals = Get16(Rec, TotalsAt);
    l.SingleValue = Get16(Rec, SingleValueAt);
    l.First = recfld::Get<int32_t>(Rec, FirstAt);
    l.Last = recfld::Get<int32_t>(Rec, LastAt);
    l.ViewOption = Get16(Rec, ViewOptionAt);
    l.GroupFld = LoadReportFldRef(Rec, GroupFldAt);
    l.ValueFld = LoadReportFldRef(Rec, ValueFldAt);
    l.MngrTag = recfld::Text(Rec, MngrTagAt, MngrTagSize);
    return l;
}

void WriteReportLine(const ReportLineRec& l, void* Rec)
{
    using namespace report;
    auto* bytes = static_cast<unsigned char*>(Rec);
    recfld::Set<int16_t>(Rec, NewPageAt, l.NewPage);
    recfld::Set<int16_t>(Rec, BlankLinesAt, l.BlankLines);
    recfld::SetText(Rec, HeadingAt, HeadingSize, l.Heading);
    recfld::Set<int16_t>(Rec, SeparatorAt, l.Separator);
    recfld::Set<int16_t>(Rec, MngrIndexAt, l.MngrIndex);
    recfld::Set<int16_t>(Rec, UseFilterAt, l.UseFilter);
    for (int i = 0; i < CondCount; ++i) {
        unsigned char cond[FLTCOND_SIZE];
        WriteFltCond(l.Conds[size_t(i)], cond);
        std::copy(cond, cond + kCondUsedBytes, bytes + CondsAt + size_t(i) * CondSize);
        StoreReportFldRef(Rec, CondFldsAt + size_t(i) * FldRefSize, l.CondFlds[size_t(i)]);
    }
    recfld::Set<int16_t>(Rec, GroupAt, l.Group);
    recfld::Set<int16_t>(Rec, GroupDescAt, l.GroupDesc);
    recfld::Set<int16_t>(Rec, TotalsAt, l.Totals);
    recfld::Set<int16_t>(Rec, SingleValueAt, l.SingleValue);
    recfld::Set<int32_t>(Rec, FirstAt, l.First);
    recfld::Set<int32_t>(Rec, LastAt, l.Last);
    recfld::Set<int16_t>(Rec, ViewOptionAt, l.ViewOption);
    StoreReportFldRef(Rec, GroupFldAt, l.GroupFld);
    StoreReportFldRef(Rec, ValueFldAt, l.ValueFld);
    recfld::SetText(Rec, MngrTagAt, MngrTagSize, l.MngrTag);
}

namespace {

// A field reference rebuilt from the field number an old file stored.
CFldRef OldFldRef(CKyxDbObj* db, uint8_t oldNo)
{
    CFldRef ref;
    if (db && oldNo != 0 && ref.RemapOldFldNo(db, oldNo) != 1)
        ref = CFldRef();
    return ref;
}

} // namespace

void ConvertStoredReportLine(unsigned char* Rec, int32_t Version)
{
    using namespace report;
    ConvertFltConds88(Rec + CondsAt, CondCount, CondTail, Version);
    const std::string tag(recfld::Text(Rec, MngrTagAt, MngrTagSize));
    const int typ = tag.empty() ? 0 : GetMngrIndex(tag.c_str(), 0);
    if (!VersionAtLeast(Version, "5.0") && Get16(Rec, MngrIndexAt) > 0) {
        ReportLineRec l = ReadReportLine(Rec);
        CKyxObjArr* mngr = gNetzMngr && typ > 0 ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
        CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
        l.GroupFld = OldFldRef(db, Rec[OldGroupFldAt]);
        l.ValueFld = OldFldRef(db, Rec[OldValueFldAt]);
        for (int k = 0; k < CondCount; ++k)
            l.CondFlds[size_t(k)] = OldFldRef(db, Rec[CondsAt + size_t(k) * CondSize]);
        WriteReportLine(l, Rec);
    }
    // A tag this network does not know keeps the stored index.
    if (typ > 0)
        recfld::Set<int16_t>(Rec, MngrIndexAt, int16_t(typ));
}

const ReportRangeChoice* ReportRangeChoices(int Totals, int* Count)
{
    if (Totals) {
        *Count = int(std::size(kGroupChoices));
        return kGroupChoices;
    }
    *Count = int(std::size(kRecordChoices));
    return kRecordChoices;
}

bool ReportRangeFromText(const char* Text, int Totals, int32_t* Value)
{
    const std::string t = Trimmed(Text);
    int n = 0;
    const ReportRangeChoice* choices = ReportRangeChoices(Totals, &n);
    for (int i = 0; i < n; ++i)
        if (strcasecmp(Trimmed(GetStr1(choices[i].Text)).c_str(), t.c_str()) == 0) {
            *Value = choices[i].Value;
            return true;
        }
    char* end = nullptr;
    errno = 0;
    const long number = t.empty() ? 0 : std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0' || errno != 0 || number < INT32_MIN + 1L || number > INT32_MAX)
        return false;
    *Value = int32_t(number - 1);
    return true;
}

std::string ReportRangeText(int32_t Value, int Totals)
{
    int n = 0;
    const ReportRangeChoice* choices = ReportRangeChoices(Totals, &n);
    for (int i = 0; i < n; ++i)
        if (choices[i].Value == Value)
            return GetStr1(choices[i].Text);
    char text[24];
    std::snprintf(text, sizeof text, "%ld", long(Value) + 1);
    return text;
}
