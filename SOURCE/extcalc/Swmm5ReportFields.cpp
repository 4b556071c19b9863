// The summary tables of ZOLVSWMM.rpt with the result field, column and
// factor of each value (the volumes of 10^6 litres as m3), the passes over
// the elements before and after the reading, and the columns of a line.
#include "SOURCE/extcalc/Swmm5ReportPriv.h"
#include "SOURCE/extcalc/Swmm5Results.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <strings.h>

namespace {

RptItem RptFld(const char* Field, int Column, double Factor = 1.0)
{
    return {Field, 0, Column, Factor};
}

RptItem RptMapFld(int Entry, int Column)
{
    return {nullptr, Entry, Column, 1.0};
}

} // namespace

const std::vector<RptSection>& SwmmReportSections()
{
    static const std::vector<RptSection> kSections = {
        {"NODE DEPTH SUMMARY", 2, KNOMNGR, {RptFld("WMAX", 3), RptFld("WMAXNN", 4)}, nullptr, {}},
        {"NODE SURCHARGE SUMMARY", 2, KNOMNGR,
         {RptFld("TSURCHARGE", 2), RptFld("MAXSCHARGE", 3), RptFld("MINWASSGOK", 4)}, nullptr, {}},
        {"NODE FLOODING SUMMARY", 2, KNOMNGR,
         {RptFld("TFLOOD", 1), RptFld("MAXFLODINT", 2), RptFld("FLOODVOL", 5, 1000)}, nullptr, {}},
        {"NODE INFLOW SUMMARY", 2, KNOMNGR, {RptFld("MAXINFLOWD", 2), RptFld("MAXINFTOTL", 3)}, nullptr, {}},
        {"OUTFALL LOADING SUMMARY", 2, KNOMNGR,
         {RptFld("OUTFREQ", 1), RptFld("OUTAVGFLOW", 2), RptFld("OUTMAXFLOW", 3), RptFld("OUTVOLTOTL", 4, 1000)},
         nullptr, {}},
        {"LINK FLOW SUMMARY", 2, LEIMNGR,
         {RptMapFld(CFldMap::kMaxFlow, 2), RptFld("MAXVELOC", 5), RptFld("DESFLOWREL", 6),
          RptMapFld(CFldMap::kDesFillRel, 7)},
         nullptr, {}},
        {"CROSS SECTION SUMMARY", 1, LEIMNGR, {RptFld("AFULL", 3), RptFld("DESFLOW", 7)}, nullptr, {}},
        {"PUMPING SUMMARY", 2, PUMMNGR, {RptFld("AVGFLOW", 4), RptFld("TOTALVOL", 6, 1000)}, nullptr, {}},
        {"STORAGE VOLUME SUMMARY", 2, BEHMNGR,
         {RptFld("AVGFILLM3", 1, 1000), RptFld("AVGFILL00", 2), RptFld("MAXFILLM3", 4, 1000), RptFld("MAXFILL00", 5),
          RptFld("MAXOUTFLW", 8)},
         "EXFIL",
         {RptFld("AVGFILLM3", 1, 1000), RptFld("AVGFILL00", 2), RptFld("MAXFILLM3", 5, 1000), RptFld("MAXFILL00", 6),
          RptFld("MAXOUTFLW", 9)}},
        {"SUBCATCHMENT RUNOFF SUMMARY", 2, FLAMNGR,
         {RptFld("TOTLPERCPT", 1), RptFld("TOTLINFILT", 4), RptFld("TOTLOUTFLW", 5), RptFld("TOTLOUTFL3", 6, 1000),
          RptFld("OUTFLWPEAK", 7), RptFld("RUNCOEFF", 8)},
         "IMPERV",
         {RptFld("TOTLPERCPT", 1), RptFld("TOTLINFILT", 4), RptFld("TOTLOUTFLW", 7), RptFld("TOTLOUTFL3", 8, 1000),
          RptFld("OUTFLWPEAK", 9), RptFld("RUNCOEFF", 10)}},
    };
    return kSections;
}

std::string SwmmTrimmed(const std::string& Text)
{
    const size_t from = Text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return {};
    return Text.substr(from, Text.find_last_not_of(" \t") - from + 1);
}

std::string SwmmReportName(CGraficObjwDB& Obj, uint16_t Mngr)
{
    CKyxObjArr* mngr = Obj.Manager();
    if (!mngr || !mngr->mFldMap)
        return {};
    char text[256] = {};
    Obj.GetStr((*mngr->mFldMap)[Mngr == KNOMNGR ? CFldMap::kKnoName : CFldMap::kZolvexID], text);
    return SwmmTrimmed(text);
}

CGraficObjwDB* CSwmm5WrittenNames::Find(uint16_t Mngr, const std::string& Written)
{
    auto at = mNames.find(Mngr);
    if (at == mNames.end()) {
        std::unordered_map<std::string, int32_t> names;
        for (int32_t n = epa::CountOf(Mngr); n >= 1; --n)
            if (CGraficObjwDB* obj = epa::LiveObj(Mngr, n); SwmmLiveShown(obj))
                names[epa::Upper(epa::OutsideId(SwmmReportName(*obj, Mngr)))] = n;
        at = mNames.emplace(Mngr, std::move(names)).first;
    }
    const auto name = at->second.find(epa::Upper(Written));
    return name == at->second.end() ? nullptr : epa::LiveObj(Mngr, name->second);
}

bool SwmmLiveShown(CGraficObjwDB* Obj)
{
    return Obj && !Obj->IsDeleted() && !Obj->IsStateHidden();
}

CFldRef* SwmmReportItemRef(CGraficObjwDB& Obj, const RptItem& Item, CFldRef& Named)
{
    CKyxDbObj* db = Obj.DB();
    if (!db)
        return nullptr;
    if (Item.Field) {
        Named = CFldRef(Item.Field, db);
        return Named.FldFound() ? &Named : nullptr;
    }
    CKyxObjArr* mngr = Obj.Manager();
    if (!mngr || !mngr->mFldMap)
        return nullptr;
    CFldRef& ref = (*mngr->mFldMap)[Item.MapEntry];
    return db->CheckFldRef(ref) > 0 ? &ref : nullptr;
}

int ClearSwmmReportFields()
{
    std::set<uint16_t> mngrs;
    for (const RptSection& s : SwmmReportSections())
        mngrs.insert(s.Mngr);
    for (const uint16_t m : mngrs) {
        for (int32_t n = 1; n <= epa::CountOf(m); ++n) {
            CGraficObjwDB* obj = epa::LiveObj(m, n);
            if (!SwmmLiveShown(obj))
                continue;
            for (const RptSection& s : SwmmReportSections()) {
                if (s.Mngr != m)
                    continue;
                for (const auto* items : {&s.Items, &s.WideItems})
                    for (const RptItem& item : *items) {
                        CFldRef named;
                        if (CFldRef* ref = SwmmReportItemRef(*obj, item, named))
                            (void)obj->SetStr(*ref, "");
                    }
            }
            if (obj->FlushRec() != 0) {
                TraceMsg(0, "ReadSWMM5Report: the record of element %ld of type %d cannot be written\n", long(n),
                         int(m));
                return -1;
            }
        }
    }
    return 0;
}

int SetSwmmDesignVelocities()
{
    int result = 0;
    for (int32_t n = 1; n <= epa::CountOf(LEIMNGR); ++n) {
        CGraficObjwDB* pipe = epa::LiveObj(LEIMNGR, n);
        if (!SwmmLiveShown(pipe) || !epa::HasColumn(*pipe, "DESVELOC"))
            continue;
        const double area = epa::Num(*pipe, "AFULL");
        if (area == 0)
            continue;
        CFldRef ref("DESVELOC", pipe->DB());
        (void)pipe->SetDouble(ref, epa::Num(*pipe, "DESFLOW") / area / 1000);
        if (pipe->FlushRec() != 0)
            result = -1;
    }
    return result;
}

std::string SwmmReportColumn(const char* Line, int Column)
{
    const std::string line(Line);
    const bool semicolons = line.find(';') != std::string::npos;
    size_t at = 0;
    for (int n = 0;; ++n) {
        size_t end = 0;
        if (semicolons) {
            end = std::min(line.find(';', at), line.size());
        } else {
            at = line.find_first_not_of(" \t", at);
            if (at == std::string::npos)
                return {};
            end = std::min(line.find_first_of(" \t", at), line.size());
        }
        if (n == Column)
            return SwmmTrimmed(line.substr(at, end - at));
        if (end >= line.size())
            return {};
        at = end + 1;
    }
}

void SetReportValue(CGraficObjwDB& Obj, CFldRef& Ref, const char* Line, int Column, double Factor)
{
    (void)Obj.SetDouble(Ref, std::atof(SwmmReportColumn(Line, Column).c_str()) * Factor);
}

namespace {

// The first live, shown tank whose trimmed name (as Form gives it) equals
// Name, ignoring case.
template <class NameForm>
CGraficObjwDB* FindSwmmTank(const char* Name, NameForm&& Form)
{
    for (int32_t n = 1; n <= epa::CountOf(BEHMNGR); ++n) {
        CGraficObjwDB* tank = epa::LiveObj(BEHMNGR, n);
        if (!SwmmLiveShown(tank))
            continue;
        char text[256] = {};
        tank->GetName(text);
        if (strcasecmp(Form(SwmmTrimmed(text)).c_str(), Name) == 0)
            return tank;
    }
    return nullptr;
}

} // namespace

CGraficObjwDB* FindTankByName(const char* Name)
{
    return FindSwmmTank(Name, [](std::string Text) { return Text; });
}

CGraficObjwDB* FindTankByWrittenName(const std::string& Written)
{
    return FindSwmmTank(Written.c_str(), [](const std::string& Text) { return epa::OutsideId(Text); });
}
