// Solver input, status and completion files in the temporary directory.
#include "SOURCE/calcctl/CalcStatus.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/MemStatus.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kTextCalcMem = 1227;
constexpr int kTextFileNotFound = 1341;
constexpr int kTextRemoving = 2122;
constexpr int kTextWriting = 207;
constexpr int kTextWritingParams = 1235;
constexpr int kTextSupplyDiff = 3378;
constexpr int kTextIsolated = 3376;
constexpr int kTextIsolatedNote = 3547;
constexpr int kBerTxtLog = 4;

// The network parameter table with its record current: the manager's own
// table when it is open, else the file opened read-only for this use.
class ParamRecord {
public:
    ParamRecord()
    {
        if (!gNetzMngr)
            return;
        CKyxObjArr* mngr = gNetzMngr->Obj(GENMNGR);
        if (mngr && mngr->mDB && mngr->mDB->HasFile()) {
            mTable = mngr->mDB;
        } else {
            mOwn = std::make_unique<CDbObj>();
            if (mOwn->Open(gNetzMngr->NetFilePath(GENMNGR).c_str(), 1) == 0)
                mTable = mOwn.get();
        }
        if (mTable && (mTable->RecCount() <= 0 || mTable->ReadRec(0) < 0))
            mTable = nullptr;
    }
    ~ParamRecord()
    {
        if (mOwn && mOwn->HasFile())
            mOwn->Close();
    }
    ParamRecord(const ParamRecord&) = delete;
    ParamRecord& operator=(const ParamRecord&) = delete;

    CDbObj* Table() const { return mTable; }

private:
    std::unique_ptr<CDbObj> mOwn;
    CDbObj* mTable = nullptr;
};

// Writes `bytes` as the whole file `path` through a temporary file in the
// same directory: 0, or -1 with the old file left.
int WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    const std::filesystem::path tmp = path.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return -2;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(tmp, ec);
        return -1;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return -1;
    }
    return 0;
}

// Writes a solver input file with its status-bar line and messages.
int WriteInputFile(const char* name, const std::string& bytes)
{
    const std::string path = CalcTempFile(name).string();
    StatusBarText(3, GetStr1(kTextWriting), path.c_str());
    const int rc = WriteWholeFile(path, bytes);
    if (rc == -2) {
        ReportFileError(GetStr1(kTextFileNotFound), path.c_str());
        return -1;
    }
    if (rc != 0) {
        ReportReadWriteError(path.c_str());
        return -1;
    }
    return 0;
}

// The run's own total of a summary field, for a parameter table that has
// no column for it; 0 for a field the run keeps no total of.
double RunTotal(CFldRef& ref)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen)
        return 0.0;
    const std::pair<CFldRef*, double> totals[] = {
        {&GENFLDVOLU, gen->VOLU},           {&GENFLDVOLUSTART, gen->VOLUSTART}, {&GENFLDSUMZUFLUSS, gen->SUMZUFLUSS},
        {&GENFLDGESMENGE, gen->GESMENGE}, {&GENFLDQELASUMIN, gen->QELASUMIN}, {&GENFLDQELASUMOUT, gen->QELASUMOUT}};
    for (const auto& [field, value] : totals)
        if (field == &ref)
            return value;
    return 0.0;
}

// A summary field's value: its column in the parameter table, else the
// run's own total.
double FieldValue(CDbObj* table, CFldRef& ref)
{
    const int16_t no = table ? table->CheckFldRef(ref) : 0;
    return no > 0 ? table->GetDouble(no) : RunTotal(ref);
}

bool IsQelaRun()
{
    return gCalcRunState.Qela != 0;
}

// The label of a field, cut at its first blank when asked.
std::string Label(CDbObj* table, CFldRef& ref, bool cut)
{
    std::string label = ref.Name();
    OneObjFld desc;
    const int16_t no = table ? table->CheckFldRef(ref) : 0;
    if (no > 0 && table->FillFldDesc(no, &desc) == 0 && desc.Text[0])
        label = desc.Text;
    if (cut) {
        const size_t blank = label.find(' ');
        if (blank != std::string::npos)
            label.resize(blank);
    }
    return label;
}

} // namespace

std::filesystem::path CalcTempDir()
{
    return gApplSetup.TEMPDir.empty() ? os::TempDir() : gApplSetup.TEMPDir;
}

std::filesystem::path CalcTempFile(const char* name)
{
    const std::filesystem::path dir = CalcTempDir();
    if (auto found = os::FindFileNoCase(dir, name))
        return *found;
    return dir / name;
}

bool CalcTempFileExists(const char* name)
{
    return os::FindFileNoCase(CalcTempDir(), name).has_value();
}

int WriteCalcMem(const char* path)
{
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        ReportFileError(GetStr1(kTextFileNotFound), path);
        return -1;
    }
    // The text goes out as it is: a percent sign in it is no conversion.
    std::fputs(GetStr1(kTextCalcMem), f);
    const bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed) {
        ReportReadWriteError(kCalcMemFile);
        return -1;
    }
    return 0;
}

int GetCalcErrFileState()
{
    const auto calcErr = os::FindFileNoCase(CalcTempDir(), kCalcErrFile);
    const auto fatalErr = os::FindFileNoCase(CalcTempDir(), kFatalErrFile);
    if (calcErr && !fatalErr) {
        std::ifstream in(*calcErr);
        if (!in)
            return 1;
        std::string line;
        std::getline(in, line);
        if (line.size() > 254)
            line.resize(254);
        if (!line.empty() && line[0] == '0')
            return 2;
    }
    return calcErr || fatalErr ? 1 : 0;
}

void RemoveCalcErrFiles()
{
    for (const char* name : {kCalcErrFile, kFatalErrFile}) {
        const auto found = os::FindFileNoCase(CalcTempDir(), name);
        if (!found)
            continue;
        TraceMsg(1, GetStr1(kTextRemoving), found->c_str());
        std::error_code ec;
        std::filesystem::remove(*found, ec);
    }
    // A new run starts: the driver's outcome of the last one is gone too.
    SetCalcFailed(0);
    if (!gCalcRunState.FromCalcCommand && gLogTypes[kBerTxtLog])
        gLogTypes[kBerTxtLog]->DeleteLogTypeFile();
}

int WriteTarech()
{
    const float hour = gNetzMngr ? gNetzMngr->GenData()->ZEITVON : 0.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%2fF", static_cast<double>(hour));
    return WriteInputFile(kTarechFile, text);
}

int WriteMgpar()
{
    const std::string path = CalcTempFile(kMgparFile).string();
    StatusBarText(3, GetStr1(kTextWriting), path.c_str());
    ParamRecord params;
    CDbObj* table = params.Table();
    if (!table) {
        ReportFileError(GetStr1(kTextFileNotFound), gNetzMngr ? gNetzMngr->NetFilePath(GENMNGR).c_str() : "");
        return -1;
    }
    StatusBarText(3, "%s", GetStr1(kTextWritingParams));
    std::vector<char> record(table->RecSize());
    if (record.empty() || table->GetRecBuf(record.data(), static_cast<int>(record.size())) != 0) {
        ReportReadWriteError(path.c_str());
        return -1;
    }
    // The field bytes without the record's deletion flag.
    return WriteInputFile(kMgparFile, std::string(record.begin() + 1, record.end()));
}

void WriteFieldLine(std::FILE* file, CDbObj* table, CFldRef& ref, int indent, const char* unit,
                    const char* label)
{
    OneObjFld desc;
    const int16_t no = table ? table->CheckFldRef(ref) : 0;
    const bool described = no > 0 && table->FillFldDesc(no, &desc) == 0;
    const std::string ownLabel = described && desc.Text[0] ? desc.Text : ref.Name();
    const double value = FieldValue(table, ref);
    char text[64];
    FormatDoubleGrouped(value, text, sizeof text, "%14.2lf");
    std::fprintf(file, indent ? "\n %-20s: %s %s" : "\n%s: %s %s", label ? label : ownLabel.c_str(), text,
                 unit ? unit : (described ? desc.Unit : ""));
}

void WriteVolumeSummary(std::FILE* file, int /*unused*/)
{
    if (!file || !gNetzMngr)
        return;
    ParamRecord params;
    CDbObj* t = params.Table();
    const char medium = gNetzMngr->Medium();
    const bool qela = IsQelaRun();
    const bool water = IsWaterMedium(medium) && !qela;
    InitMediumUnits();
    const std::string startLabel = Label(t, GENFLDVOLUSTART, !qela);
    const std::string flowUnitText = UnitPlaceholderText("StrLsm3");
    const char* flowUnit = flowUnitText.c_str();
    OneObjFld desc;
    const int16_t gesNo = t ? t->CheckFldRef(GENFLDGESMENGE) : 0;
    const std::string gesUnit = gesNo > 0 && t->FillFldDesc(gesNo, &desc) == 0 ? desc.Unit : "";
    const char* startUnit = IsThermalMedium(medium) ? "m3" : (water ? "m3" : gesUnit.c_str());
    WriteFieldLine(file, t, GENFLDVOLUSTART, 1, startUnit, startLabel.c_str());
    if (IsThermalMedium(medium))
        return;
    if (qela)
        WriteFieldLine(file, t, GENFLDVOLU, 1, nullptr, nullptr);
    CFldRef& supply = qela ? GENFLDQELASUMOUT : GENFLDSUMZUFLUSS;
    CFldRef& withdrawal = qela ? GENFLDQELASUMIN : GENFLDGESMENGE;
    const double isolated = IsolatedWithdrawal();
    WriteFieldLine(file, t, supply, 1, water ? flowUnit : nullptr, nullptr);
    if (isolated != 0.0)
        std::fputs("\n", file);
    WriteFieldLine(file, t, withdrawal, 1, water ? flowUnit : nullptr, nullptr);
    const double diff = FieldValue(t, supply) - FieldValue(t, withdrawal);
    char text[64];
    if (diff != 0.0) {
        FormatDoubleGrouped(diff, text, sizeof text, "%14.2lf");
        std::fprintf(file, "\n %-20s: %s %s", GetStr1(kTextSupplyDiff), text, water ? flowUnit : gesUnit.c_str());
    }
    if (isolated != 0.0) {
        std::fputs("\n                       ====================", file);
        FormatDoubleGrouped(isolated, text, sizeof text, "%14.2lf");
        std::fprintf(file, "\n %-20s: %s %s", GetStr1(kTextIsolated), text, water ? flowUnit : gesUnit.c_str());
        std::fputs("\n", file);
        std::fprintf(file, "%s\n", GetStr1(kTextIsolatedNote));
    }
    if (qela) {
        WriteFieldLine(file, t, GENFLDVOLUFEHL, 1, nullptr, nullptr);
        WriteFieldLine(file, t, GENFLDVOLUFELREL, 1, nullptr, nullptr);
    }
}

void WriteCalcSummaries()
{
    if (!gNetzMngr)
        return;
    char path[1024];
    TempFilePath(gLogTypes[kBerTxtLog] ? gLogTypes[kBerTxtLog]->FileName() : "BER.TXT", path, sizeof path);
    if (std::FILE* f = std::fopen(path, "a")) {
        WriteVolumeSummary(f, 0);
        if (std::fclose(f) != 0)
            ReportReadWriteError(path);
    }
    if (gTraceLevel > 0 && gTraceFile) {
        WriteVolumeSummary(gTraceFile, 0);
        std::fputs("\n\n", gTraceFile);
    }
    const char medium = gNetzMngr->Medium();
    if (IsThermalMedium(medium))
        return;
    ParamRecord params;
    CDbObj* t = params.Table();
    const double isolated = IsolatedWithdrawal();
    if (isolated != 0.0) {
        std::string note = GetStr1(kTextIsolatedNote);
        const size_t dot = note.find('.');
        if (dot != std::string::npos)
            note.resize(dot);
        char value[64];
        FormatDoubleGrouped(isolated, value, sizeof value, "%14.2lf");
        OneObjFld desc;
        const int16_t no = t ? t->CheckFldRef(GENFLDGESMENGE) : 0;
        const std::string unit = no > 0 && t->FillFldDesc(no, &desc) == 0 ? desc.Unit : "";
        StatusLog2Msg(STATUS_ERROR, 1, "%s; %s: %s\n %s", note.c_str(), GetStr1(kTextIsolated), value, unit.c_str());
    }
    const double relErr = FieldValue(t, GENFLDVOLUFELREL);
    if (relErr > 1.0) {
        OneObjFld desc;
        const int16_t no = t ? t->CheckFldRef(GENFLDVOLUFELREL) : 0;
        const bool described = no > 0 && t->FillFldDesc(no, &desc) == 0;
        StatusLog2Msg(relErr < 10.0 ? STATUS_WARNING : STATUS_ERROR, 4, "%s %.2f%%%s",
                      described ? desc.Text : GENFLDVOLUFELREL.Name(), relErr, described ? desc.Unit : "");
    }
}

void ShowCalcResultText()
{
    ShowLogType(kBerTxtLog);
}

int FreePicturesIfNeeded()
{
    const uint64_t caches =
        static_cast<uint64_t>(CalcGroupCacheBytes(CALCGRP_NODES) + CalcGroupCacheBytes(CALCGRP_PIPES));
    const uint64_t needed = caches * (gCalcRunState.HouseAssign ? 5 : 2);
    os::MemoryStatus mem;
    const uint64_t availKB = os::ReadMemoryStatus(mem) ? mem.availPhys / 1024 + 1 : 1;
    const uint64_t avail = (availKB - 1) * 1024;
    if (needed <= avail)
        return 0;
    char neededText[32], availText[32];
    FormatByteSize64(static_cast<int64_t>(needed), neededText);
    FormatByteSize64(static_cast<int64_t>(avail), availText);
    TraceMsg(0, "*** FreePicturesIfNeeded: needed = %s, avail = %s\n", neededText, availText);
    if (gNetzMngr)
        if (auto* pictures = dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR)))
            pictures->FreePictures(0);
    return 1;
}
