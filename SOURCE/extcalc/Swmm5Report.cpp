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
#include "SOURCE/extcalc/Swmm5ReportPriv.h"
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
#include "SOURCE/tables/CFldRef.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSwmm5ReportFile = "ZOLVSWMM.rpt";
constexpr size_t kReportMaxLine = 32767;
constexpr long kReportHeadLines = 23;
constexpr long kReportMinLines = 30;
constexpr const char* kReportDashLine = "  ------------------------------------------";

struct RptFileCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};

bool ReadRptLine(std::FILE* File, std::string& Line)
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

bool IsBlankRptLine(const std::string& Line)
{
    return std::all_of(Line.begin(), Line.end(), [](char c) { return std::isspace((unsigned char)c) != 0; });
}

std::string UpperRptText(std::string Text)
{
    for (char& c : Text)
        c = char(std::toupper((unsigned char)c));
    return Text;
}

CGraficObjwDB* RptObjOf(CKyxObjArr& Mngr, int32_t No)
{
    return No >= 1 && No <= Mngr.Count() ? dynamic_cast<CGraficObjwDB*>(Mngr.GetObj(No)) : nullptr;
}

class CSwmm5ReportReader {
public:
    CSwmm5ReportReader(std::FILE* File, std::string Path) : mFile(File), mPath(std::move(Path)) {}

    int Run()
    {
        std::string raw;
        while (ReadRptLine(mFile, raw)) {
            ++mLineNo;
            if (!mInInputSummary)
                ++mHeadLineNo;
            const std::string upper = UpperRptText(raw);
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
        if (!IsBlankRptLine(Upper))
            for (const RptSection& s : SwmmReportSections())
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
        if (IsBlankRptLine(Upper)) {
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
        const std::string written = SwmmReportColumn(Raw.c_str(), 0);
        std::string name = written;
        std::replace(name.begin(), name.end(), '$', ' ');
        bool skip = false;
        CGraficObjwDB* obj = FindElement(written, name, skip);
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
            if (CFldRef* ref = SwmmReportItemRef(*obj, item, named))
                SetReportValue(*obj, *ref, Raw.c_str(), item.Column, item.Factor);
        }
        if (obj->FlushRec() != 0) {
            TraceMsg(0, "ReadSWMM5Report: the results of \"%s\" cannot be written\n", name.c_str());
            mStop = true;
        }
        ++mCursor;
    }

    CGraficObjwDB* FindElement(const std::string& Written, const std::string& Name, bool& Skip)
    {
        CKyxObjArr* mngr = epa::Mngr(mSection->Mngr);
        if (!mngr)
            return nullptr;
        if (CGraficObjwDB* at = RptObjOf(*mngr, mCursor);
            at && strcasecmp(epa::OutsideId(SwmmReportName(*at, mSection->Mngr)).c_str(), Written.c_str()) == 0)
            return at;
        if (mngr->LocalIDIndex() && mngr->Desc() && mngr->Desc()->LocalIDFld())
            if (CGraficObjwDB* local = mngr->FindLocalID(Name.c_str()))
                return MoveCursor(local);
        if (mSection->Mngr == BEHMNGR) {
            CGraficObjwDB* tank = FindTankByName(Name.c_str());
            if (!tank)
                tank = FindTankByWrittenName(Written);
            Skip = !tank;
            return tank;
        }
        CGraficObjwDB* obj = FindObjByZOLVEXID(Name.c_str());
        if (!obj)
            return MoveCursor(mWritten.Find(mSection->Mngr, Written));
        CKyxObjArr* owner = obj->Manager();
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
            if (CGraficObjwDB* at = RptObjOf(*mngr, mCursor))
                expected = SwmmReportName(*at, mSection->Mngr);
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
    CSwmm5WrittenNames mWritten;
};

} // namespace

int ReadSWMM5Report()
{
    const std::filesystem::path dir = SwmmWorkDir();
    const std::string path =
        os::FindFileNoCase(dir, kSwmm5ReportFile).value_or(dir / kSwmm5ReportFile).string();
    std::unique_ptr<std::FILE, RptFileCloser> file(std::fopen(path.c_str(), "r+"));
    if (!file) {
        ReportFileErrorLog(nullptr, path.c_str());
        return -1;
    }
    int result = ClearSwmmReportFields();
    if (result == 0)
        result = CSwmm5ReportReader(file.get(), path).Run();
    if (SetSwmmDesignVelocities() != 0) {
        TraceMsg(0, "ReadSWMM5Report: a full-flow velocity cannot be written\n");
        result = -1;
    }
    return result;
}
