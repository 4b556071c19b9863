// The network comparison: each element type's table of the open network
// against the same type's table of the other network, record by record at
// the same position and field by field, into the report "Compare.txt".
#include "SOURCE/elemdlg/NetCompare.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/tables/SearchOperands.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

NetCompareOptions gNetCompareOptions;

namespace fs = std::filesystem;

namespace {

constexpr const char* kSrc = "NETCOMP";
constexpr int kProgressEvery = 500;
constexpr int kTxtFileError = 1341;
constexpr int kTxtHeader = 2144;
constexpr int kTxtStatus = 2145;
constexpr int kTxtNetworks = 2146;
constexpr int kTxtType = 2147;
constexpr int kTxtMissing = 2148;
constexpr int kTxtCounts = 2149;
constexpr int kTxtFldTypes = 2150;
constexpr int kTxtProgress = 2151;
constexpr int kTxtDeleted = 2152;
constexpr int kTxtNumDiff = 2153;
constexpr int kTxtTextDiff = 2154;
constexpr int kTxtDiffRecs = 2155;
constexpr int kTxtNoDiff = 2156;

// What the comparison keeps per field of a type.
struct FldStats {
    int count = 0;
    double maxAbs = 0;
    double maxRel = 0;
    int32_t rec = -1;
};

// The report: every write checked, the first failure kept.
class Report {
public:
    explicit Report(const fs::path& path) : mPath(path), mFile(std::fopen(path.c_str(), "w+t")) {}
    bool IsOpen() const { return mFile != nullptr; }
    void Put(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        std::va_list args;
        va_start(args, format);
        if (mFile && std::vfprintf(mFile.get(), format, args) < 0)
            mFailed = true;
        va_end(args);
    }
    // Closes the file: 0, or -1 when a write or the close failed.
    int Close()
    {
        if (!mFile)
            return -1;
        const bool flushed = std::fflush(mFile.get()) == 0 && !std::ferror(mFile.get());
        const bool closed = std::fclose(mFile.release()) == 0;
        return mFailed || !flushed || !closed ? -1 : 0;
    }

private:
    fs::path mPath;
    FilePtr mFile;
    bool mFailed = false;
};

// Whether the options let field fld of the open table take part.
bool Admitted(CKyxDbObj& table, CFldMap* map, int16_t fld)
{
    const NetCompareOptions& o = gNetCompareOptions;
    const char* name = table.FldName(fld);
    if (!name)
        return false;
    if (o.CalcInputsOnly) {
        const OneObjFld* desc = table.FldDesc(fld);
        if (!desc || !(desc->Flags & (FLDCALCIN | FLDCALCANY)))
            return false;
    }
    if (!map)
        return true;
    if (o.SkipIdFlds && map->IsIdFld(name))
        return false;
    if (o.SkipUserStamps && (strcasecmp(name, (*map)[CFldMap::kUserName].Name()) == 0 ||
                             strcasecmp(name, (*map)[CFldMap::kLastModi].Name()) == 0))
        return false;
    if (o.SkipCoords && map->IsPosFld(name))
        return false;
    return !o.NumberingOnly || map->IsNoFld(name);
}

// The comparison of one type's two tables, record by record.
class TypeCompare {
public:
    TypeCompare(Report& report, CStatusWindow& status, const char* typeName, CKyxDbObj& open, CDbObj& other,
                CFldMap* map)
        : mReport(report), mStatus(status), mTypeName(typeName), mOpen(open), mOther(other), mMap(map),
          mFlds(int16_t(std::min(open.FldCount(), other.FldCount()))), mRecs(std::min(open.RecCount(), other.RecCount())),
          mStats(size_t(mFlds) + 1)
    {
    }

    // 0, 1 when the user cancelled, -1 on a failed check.
    int Run()
    {
        for (int16_t f = 1; f <= mFlds; ++f)
            if (mOpen.FldTyp(f) != mOther.FldTyp(f)) {
                mReport.Put(GetStr1(kTxtFldTypes), int(f));
                return 0;
            }
        int cancelled = 0;
        for (int32_t k = 0; k < mRecs; ++k) {
            if (k % kProgressEvery == 0)
                cancelled |= Progress(k);
            CompareRecord(k);
        }
        cancelled |= mStatus.ShowProgress(0, 0, mRecs, mRecs, ProgressText().c_str());
        mStatus.mBasePos += int(mRecs);
        return Summary() != 0 ? -1 : cancelled;
    }

private:
    std::string ProgressText() const
    {
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(kTxtProgress), mTypeName, mDiffRecs, mMaxRel);
        return text;
    }
    int Progress(int32_t k) { return mStatus.ShowProgress(0, 0, k, mRecs, ProgressText().c_str()); }

    void CompareRecord(int32_t k)
    {
        (void)mOpen.ReadRec(k);
        (void)mOther.ReadRec(k);
        if ((mOpen.GetDel() != 0) != (mOther.GetDel() != 0))
            ++mDelDiffs;
        bool differs = false;
        for (int16_t f = 1; f <= mFlds; ++f) {
            if (!Admitted(mOpen, mMap, f) || !FieldDiffers(k, f))
                continue;
            if (!differs && gNetCompareOptions.ListAll)
                mReport.Put("%s %d:\n", mTypeName, int(k + 1));
            differs = true;
            if (gNetCompareOptions.ListAll) {
                char a[256] = {};
                char b[256] = {};
                mOpen.GetText(f, a);
                mOther.GetText(f, b);
                mReport.Put("    %s: (%s/%s)\n", mOpen.FldLabel(f), TrimBlanks(a), TrimBlanks(b));
            }
        }
        if (differs) {
            ++mDiffRecs;
            if (gNetCompareOptions.ListAll)
                mReport.Put("\n");
        }
    }

    bool FieldDiffers(int32_t k, int16_t f)
    {
        FldStats& s = mStats[size_t(f)];
        char otherText[256] = {};
        mOther.GetText(f, otherText);
        if (mOther.FldIsNum(f, 1)) {
            const double theirs = mOther.GetDouble(f);
            if (MatchFld(&mOpen, f, 1, OP_EQUAL, otherText, theirs))
                return false;
            const double ours = mOpen.GetDouble(f);
            const double d = std::fabs(theirs - ours);
            if (s.count == 0 || d > s.maxAbs) {
                s.maxAbs = d;
                s.rec = k;
            }
            ++s.count;
            const double v = std::max(std::fabs(theirs), std::fabs(ours));
            const double r = v == 0 ? 100.0 : d / v * 100.0;
            s.maxRel = std::max(s.maxRel, r);
            mMaxRel = std::max(mMaxRel, r);
            return true;
        }
        char ownText[256] = {};
        mOpen.GetText(f, ownText);
        if (strcasecmp(TrimBlanks(ownText), TrimBlanks(otherText)) == 0)
            return false;
        if (s.count++ == 0)
            s.rec = k;
        return true;
    }

    // The lines after the records; -1 when a field with differences has no
    // description.
    int Summary()
    {
        if (mDelDiffs > 0)
            mReport.Put(GetStr1(kTxtDeleted), mDelDiffs);
        for (int16_t f = 1; f <= mFlds; ++f) {
            const FldStats& s = mStats[size_t(f)];
            if (s.count == 0)
                continue;
            const OneObjFld* desc = mOpen.FldDesc(f);
            if (!desc) {
                AssertFailed("netzDB->FldDesc(No)", kSrc, __LINE__);
                return -1;
            }
            if (mOther.FldIsNum(f, 1))
                mReport.Put(GetStr1(kTxtNumDiff), mOpen.FldLabel(f), s.count, FormatValue(f, s.maxAbs).c_str(),
                            desc->Unit, mTypeName, int(s.rec + 1), s.maxRel);
            else
                mReport.Put(GetStr1(kTxtTextDiff), mOpen.FldLabel(f), s.count, mTypeName, int(s.rec + 1));
        }
        if (mDiffRecs > 0)
            mReport.Put(GetStr1(kTxtDiffRecs), mDiffRecs);
        else
            mReport.Put("%s", GetStr1(kTxtNoDiff));
        return 0;
    }

    // A value in the field's own number format, trimmed.
    std::string FormatValue(int16_t f, double value)
    {
        const char* format = mOpen.FldFormat(f, 0);
        char text[128] = {};
        if (format && std::strchr(format, 'f'))
            std::snprintf(text, sizeof text, format, value);
        else
            std::snprintf(text, sizeof text, "%g", value);
        return TrimBlanks(text);
    }

    Report& mReport;
    CStatusWindow& mStatus;
    const char* mTypeName;
    CKyxDbObj& mOpen;
    CDbObj& mOther;
    CFldMap* mMap;
    int16_t mFlds;
    int32_t mRecs;
    std::vector<FldStats> mStats;
    int mDiffRecs = 0;
    int mDelDiffs = 0;
    double mMaxRel = 0;
};

// One element type: the header lines, then the records. 0, 1 when the
// user cancelled, -1 on a failed check.
int CompareType(Report& report, CStatusWindow& status, CKyxObjArr& mngr, const char* name, const fs::path& dir)
{
    const uint16_t typ = uint16_t(mngr.MngrIndex());
    const fs::path otherPath = NetFileName(typ, name, dir);
    std::error_code ec;
    const bool otherExists = !otherPath.empty() && fs::exists(otherPath, ec);
    CKyxDbObj* open = mngr.mDB && mngr.mDB->HasFile() ? mngr.mDB : nullptr;
    if (!open) {
        if (otherExists)
            report.Put(GetStr1(kTxtMissing), mngr.Name());
        return 0;
    }
    if (!otherExists) {
        report.Put(GetStr1(kTxtMissing), mngr.Name());
        return 0;
    }
    CDbObj other;
    if (other.Open(otherPath.c_str(), 1) != 0)
        return 0;
    report.Put(GetStr1(kTxtType), mngr.Name());
    report.Put(GetStr1(kTxtCounts), int(open->RecCount()), int(other.RecCount()), open->FldCount(), other.FldCount());
    TypeCompare compare(report, status, mngr.Name(), *open, other, mngr.mFldMap.get());
    const int result = compare.Run();
    other.Close();
    return result;
}

} // namespace

int CompareNetworks(const char* name, const fs::path& dir)
{
    if (!gNetzMngr || !name)
        return -1;
    const fs::path path = gApplSetup.TEMPDir / NETCOMPARE_FILE;
    Report report(path);
    if (!report.IsOpen()) {
        ReportFileError(GetStr1(kTxtFileError), path.c_str());
        return -1;
    }
    report.Put(GetStr1(kTxtHeader), path.c_str());
    CStatusWindow status;
    const int32_t total = gNetzMngr->TotalRecCount(0);
    (void)status.Open(1, int(total), 0, GetStr1(kTxtStatus), int(total));
    const std::string own = (gNetzMngr->NetDir() / gNetzMngr->NetName()).string();
    const std::string theirs = (dir / name).string();
    report.Put(GetStr1(kTxtNetworks), own.c_str(), theirs.c_str());
    int result = 0;
    for (int typ = 1; typ <= gNetzMngr->mMaxObj && result == 0; ++typ) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
        if (!mngr || !mngr->mDesc || !mngr->mDesc->HasRecords())
            continue;
        result = CompareType(report, status, *mngr, name, dir);
    }
    status.Close();
    if (report.Close() != 0) {
        ReportFileError(GetStr1(kTxtFileError), path.c_str());
        return -1;
    }
    if (result < 0)
        return -1;
    (void)ShowCompareLog();
    return 0;
}
