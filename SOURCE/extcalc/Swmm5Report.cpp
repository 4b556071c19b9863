// Reading the newer storm-water model's report ZOLVSWMM.rpt: the summary
// tables of nodes, outfalls, links, cross-sections, pumps, storage units
// and subcatchments into result fields of the elements, and whether the
// run counts as successful.
//
// The engine that runs here writes its summary columns separated by
// blanks and, in the subcatchment and storage tables, two columns more
// than the ";" separated layout (pervious and impervious runoff, exfil-
// tration loss); such a table is recognised by its column heading and
// read with the columns shifted. When the input file asks for the input
// summary, the engine writes it before the analysis options: those lines
// do not count among the report's opening lines.
#include "SOURCE/extcalc/Swmm5Results.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSwmm5ReportFile = "ZOLVSWMM.rpt";
constexpr size_t kReportMaxLine = 32767;
constexpr long kReportHeadLines = 23;
constexpr long kReportMinLines = 30;
constexpr const char* kReportDashLine = "  ------------------------------------------";

// A value of a summary table: its target field by name, or (Field null)
// the entry of the element type's field map; the column and a factor.
struct RptItem {
    const char* Field;
    int MapEntry;
    int Column;
    double Factor;
};

struct RptSection {
    const char* Title;
    int Dashes;
    uint16_t Mngr;
    std::vector<RptItem> Items;
    // The heading word of the wider layout and its items.
    const char* WideMark;
    std::vector<RptItem> WideItems;
};

RptItem Fld(const char* Field, int Column, double Factor = 1.0)
{
    return {Field, 0, Column, Factor};
}

RptItem MapFld(int Entry, int Column)
{
    return {nullptr, Entry, Column, 1.0};
}

const std::vector<RptSection>& RptSections()
{
    static const std::vector<RptSection> kSections = {
        {"NODE DEPTH SUMMARY", 2, KNOMNGR, {Fld("WMAX", 3), Fld("WMAXNN", 4)}, nullptr, {}},
        {"NODE SURCHARGE SUMMARY", 2, KNOMNGR,
         {Fld("TSURCHARGE", 2), Fld("MAXSCHARGE", 3), Fld("MINWASSGOK", 4)}, nullptr, {}},
        {"NODE FLOODING SUMMARY", 2, KNOMNGR,
         {Fld("TFLOOD", 1), Fld("MAXFLODINT", 2), Fld("FLOODVOL", 5, 1000)}, nullptr, {}},
        {"NODE INFLOW SUMMARY", 2, KNOMNGR, {Fld("MAXINFLOWD", 2), Fld("MAXINFTOTL", 3)}, nullptr, {}},
        {"OUTFALL LOADING SUMMARY", 2, KNOMNGR,
         {Fld("OUTFREQ", 1), Fld("OUTAVGFLOW", 2), Fld("OUTMAXFLOW", 3), Fld("OUTVOLTOTL", 4, 1000)}, nullptr, {}},
        {"LINK FLOW SUMMARY", 2, LEIMNGR,
         {MapFld(CFldMap::kMaxFlow, 2), Fld("MAXVELOC", 5), Fld("DESFLOWREL", 6), MapFld(CFldMap::kDesFillRel, 7)},
         nullptr, {}},
        {"CROSS SECTION SUMMARY", 1, LEIMNGR, {Fld("AFULL", 3), Fld("DESFLOW", 7)}, nullptr, {}},
        {"PUMPING SUMMARY", 2, PUMMNGR, {Fld("AVGFLOW", 4), Fld("TOTALVOL", 6, 1000)}, nullptr, {}},
        {"STORAGE VOLUME SUMMARY", 2, BEHMNGR,
         {Fld("AVGFILLM3", 1, 1000), Fld("AVGFILL00", 2), Fld("MAXFILLM3", 4, 1000), Fld("MAXFILL00", 5),
          Fld("MAXOUTFLW", 8)},
         "EXFIL",
         {Fld("AVGFILLM3", 1, 1000), Fld("AVGFILL00", 2), Fld("MAXFILLM3", 5, 1000), Fld("MAXFILL00", 6),
          Fld("MAXOUTFLW", 9)}},
        {"SUBCATCHMENT RUNOFF SUMMARY", 2, FLAMNGR,
         {Fld("TOTLPERCPT", 1), Fld("TOTLINFILT", 4), Fld("TOTLOUTFLW", 5), Fld("TOTLOUTFL3", 6, 1000),
          Fld("OUTFLWPEAK", 7), Fld("RUNCOEFF", 8)},
         "IMPERV",
         {Fld("TOTLPERCPT", 1), Fld("TOTLINFILT", 4), Fld("TOTLOUTFLW", 7), Fld("TOTLOUTFL3", 8, 1000),
          Fld("OUTFLWPEAK", 9), Fld("RUNCOEFF", 10)}},
    };
    return kSections;
}

struct RptFileCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};

bool ReadReportLine(std::FILE* File, std::string& Line)
{
    Line.clear();
    int c = 0;
    while ((c = std::fgetc(File)) != EOF && c != '\n')
        if (Line.size() < kReportMaxLine)
            Line.push_back(char(c));
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return c != EOF || !Line.empty();
}

bool IsBlankLine(const std::string& Line)
{
    return std::all_of(Line.begin(), Line.end(), [](char c) { return std::isspace((unsigned char)c) != 0; });
}

std::string UpperText(std::string Text)
{
    for (char& c : Text)
        c = char(std::toupper((unsigned char)c));
    return Text;
}

std::string TrimmedText(const std::string& Text)
{
    const size_t from = Text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return {};
    return Text.substr(from, Text.find_last_not_of(" \t") - from + 1);
}

bool LiveShown(CGraficObjwDB* Obj)
{
    return Obj && !Obj->IsDeleted() && !Obj->IsStateHidden();
}

CGraficObjwDB* ObjOf(CKyxObjArr& Mngr, int32_t No)
{
    return No >= 1 && No <= Mngr.Count() ? dynamic_cast<CGraficObjwDB*>(Mngr.GetObj(No)) : nullptr;
}

// The target of an item in the element's table; null when the table has
// no such field.
CFldRef* ItemRef(CGraficObjwDB& Obj, const RptItem& Item, CFldRef& Named)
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

// The name an element is matched by in a section: the node name in node
// sections, the identifier in all others.
std::string RptElementName(CGraficObjwDB& Obj, uint16_t Mngr)
{
    CKyxObjArr* mngr = Obj.Manager();
    if (!mngr || !mngr->mFldMap)
        return {};
    char text[256] = {};
    Obj.GetStr((*mngr->mFldMap)[Mngr == KNOMNGR ? CFldMap::kKnoName : CFldMap::kZolvexID], text);
    return TrimmedText(text);
}

// Every result field of the report's sections emptied on the elements, so
// that no value of an earlier run stays. 0, or -1 when a record cannot be
// written.
int ClearReportFields()
{
    std::set<uint16_t> mngrs;
    for (const RptSection& s : RptSections())
        mngrs.insert(s.Mngr);
    for (const uint16_t m : mngrs) {
        for (int32_t n = 1; n <= epa::CountOf(m); ++n) {
            CGraficObjwDB* obj = epa::LiveObj(m, n);
            if (!LiveShown(obj))
                continue;
            for (const RptSection& s : RptSections()) {
                if (s.Mngr != m)
                    continue;
                for (const auto* items : {&s.Items, &s.WideItems})
                    for (const RptItem& item : *items) {
                        CFldRef named;
                        if (CFldRef* ref = ItemRef(*obj, item, named))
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

// Full-flow velocity of every pipe with a full area, from the full flow in
// litres per second.
int SetDesignVelocities()
{
    int result = 0;
    for (int32_t n = 1; n <= epa::CountOf(LEIMNGR); ++n) {
        CGraficObjwDB* pipe = epa::LiveObj(LEIMNGR, n);
        if (!LiveShown(pipe) || !epa::HasColumn(*pipe, "DESVELOC"))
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

// One pass over the report.
class CSwmm5ReportReader {
public:
    CSwmm5ReportReader(std::FILE* File, std::string Path) : mFile(File), mPath(std::move(Path)) {}

    int Run()
    {
        std::string raw;
        while (ReadReportLine(mFile, raw)) {
            ++mLineNo;
            if (!mInInputSummary)
                ++mHeadLineNo;
            const std::string upper = UpperText(raw);
            if (!TakeLine(raw, upper) && mHeadLineNo <= kReportHeadLines && !HeadLine(upper))
                return -1;
            if (mStop)
                return -1;
        }
        if (mLineNo <= kReportMinLines) {
            TraceMsg(0, "ReadSWMM5Report: the report \"%s\" holds only %ld lines\n", mPath.c_str(), mLineNo);
            return -1;
        }
        if (mResult != 0)
            TraceMsg(0, "ReadSWMM5Report: the report \"%s\" has no analysis options\n", mPath.c_str());
        return mResult;
    }

private:
    // The report's opening lines: false for an error line.
    bool HeadLine(const std::string& Upper)
    {
        if (Upper.find("ANALYSIS OPTIONS") != std::string::npos) {
            mResult = 0;
            mInInputSummary = false;
        } else if (Upper.find("ELEMENT COUNT") != std::string::npos) {
            mInInputSummary = true;
        } else if (!mInInputSummary && Upper.find("ERROR") != std::string::npos) {
            TraceMsg(0, "ReadSWMM5Report: the engine reported an error in line %ld: %s\n", mLineNo, Upper.c_str());
            return false;
        }
        return true;
    }

    // Titles, dash lines and data lines; false when the line is none.
    bool TakeLine(const std::string& Raw, const std::string& Upper)
    {
        if (!IsBlankLine(Upper))
            for (const RptSection& s : RptSections())
                if (Upper.find(s.Title) != std::string::npos) {
                    Open(s);
                    return true;
                }
        if (Upper.compare(0, std::strlen(kReportDashLine), kReportDashLine) == 0) {
            ++mDashes;
            return true;
        }
        if (!mSection)
            return false;
        if (mDashes < mSection->Dashes) {
            if (mSection->WideMark && mDashes >= 1 && Upper.find(mSection->WideMark) != std::string::npos)
                mItems = &mSection->WideItems;
            return false;
        }
        if (mDashes != mSection->Dashes)
            return false;
        if (IsBlankLine(Upper)) {
            mSection = nullptr;
            return true;
        }
        DataLine(Raw);
        return true;
    }

    void Open(const RptSection& S)
    {
        mSection = &S;
        mItems = &S.Items;
        mDashes = 0;
        mCursor = 1;
    }

    void DataLine(const std::string& Raw)
    {
        std::string name = SwmmReportColumn(Raw.c_str(), 0);
        std::replace(name.begin(), name.end(), '$', ' ');
        bool skip = false;
        CGraficObjwDB* obj = FindElement(name, skip);
        if (skip)
            return;
        if (!obj) {
            Mismatch(Raw);
            return;
        }
        const bool own = obj->Manager() && obj->Manager()->MngrIndex() == mSection->Mngr;
        for (const RptItem& item : *mItems) {
            if (item.Field && !own)
                continue;
            CFldRef named;
            if (CFldRef* ref = ItemRef(*obj, item, named))
                SetReportValue(*obj, *ref, Raw.c_str(), item.Column, item.Factor);
        }
        if (obj->FlushRec() != 0) {
            TraceMsg(0, "ReadSWMM5Report: the results of \"%s\" cannot be written\n", name.c_str());
            mStop = true;
        }
        ++mCursor;
    }

    CGraficObjwDB* FindElement(const std::string& Name, bool& Skip)
    {
        CKyxObjArr* mngr = epa::Mngr(mSection->Mngr);
        if (!mngr)
            return nullptr;
        if (CGraficObjwDB* at = ObjOf(*mngr, mCursor);
            at && strcasecmp(RptElementName(*at, mSection->Mngr).c_str(), Name.c_str()) == 0)
            return at;
        if (mngr->LocalIDIndex() && mngr->Desc() && mngr->Desc()->LocalIDFld())
            if (CGraficObjwDB* local = mngr->FindLocalID(Name.c_str()))
                return MoveCursor(local);
        if (mSection->Mngr == BEHMNGR) {
            CGraficObjwDB* tank = FindTankByName(Name.c_str());
            Skip = !tank;
            return tank;
        }
        CGraficObjwDB* obj = FindObjByZOLVEXID(Name.c_str());
        CKyxObjArr* owner = obj ? obj->Manager() : nullptr;
        if (!owner)
            return nullptr;
        if (owner->MngrIndex() == mSection->Mngr)
            return MoveCursor(obj);
        if (!mSection->Items.front().Field)
            return obj;
        if (mSection->Mngr == LEIMNGR && owner->IsStrek())
            Skip = true;
        return nullptr;
    }

    CGraficObjwDB* MoveCursor(CGraficObjwDB* Obj)
    {
        if (Obj)
            mCursor = Obj->ArrNo();
        return Obj;
    }

    void Mismatch(const std::string& Raw)
    {
        std::string expected;
        if (CKyxObjArr* mngr = epa::Mngr(mSection->Mngr))
            if (CGraficObjwDB* at = ObjOf(*mngr, mCursor))
                expected = RptElementName(*at, mSection->Mngr);
        MessageDlog("Nodename mismatch in file %s Line %ld found:\n%s\nExpected %s", mPath.c_str(), mLineNo,
                    Raw.c_str(), expected.c_str());
        mStop = true;
    }

    std::FILE* mFile;
    std::string mPath;
    long mLineNo = 0;
    long mHeadLineNo = 0;
    bool mInInputSummary = false;
    bool mStop = false;
    int mResult = -1;
    const RptSection* mSection = nullptr;
    const std::vector<RptItem>* mItems = nullptr;
    int mDashes = 0;
    int32_t mCursor = 1;
};

} // namespace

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
            return TrimmedText(line.substr(at, end - at));
        if (end >= line.size())
            return {};
        at = end + 1;
    }
}

void SetReportValue(CGraficObjwDB& Obj, CFldRef& Ref, const char* Line, int Column, double Factor)
{
    (void)Obj.SetDouble(Ref, std::atof(SwmmReportColumn(Line, Column).c_str()) * Factor);
}

CGraficObjwDB* FindTankByName(const char* Name)
{
    for (int32_t n = 1; n <= epa::CountOf(BEHMNGR); ++n) {
        CGraficObjwDB* tank = epa::LiveObj(BEHMNGR, n);
        if (!LiveShown(tank))
            continue;
        char text[256] = {};
        tank->GetName(text);
        if (strcasecmp(TrimmedText(text).c_str(), Name) == 0)
            return tank;
    }
    return nullptr;
}

int ReadSWMM5Report()
{
    const std::filesystem::path dir = SwmmWorkDir();
    const std::string path =
        os::FindFileNoCase(dir, kSwmm5ReportFile).value_or(dir / kSwmm5ReportFile).string();
    std::unique_ptr<std::FILE, RptFileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        ReportFileErrorLog(nullptr, path.c_str());
        return -1;
    }
    int result = ClearReportFields();
    if (result == 0)
        result = CSwmm5ReportReader(file.get(), path).Run();
    if (SetDesignVelocities() != 0) {
        TraceMsg(0, "ReadSWMM5Report: a full-flow velocity cannot be written\n");
        result = -1;
    }
    return result;
}
