// The compaction command: the scan of every value, the preview of what it
// saves, the rebuild of the tables through the structure update with the
// compaction rules, and the COMPACT mark of the general parameters. The
// map and the identifying lengths are reset on every way out.
#include "SOURCE/netfiles/NetCompact.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/QzvExchange.h"
#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtPreview = 1193;
constexpr int kTxtReading = 1287;
constexpr int kTxtCompacted = 1980;
constexpr int kTxtCannotOpen = 2274;
constexpr int kTxtNotCompacted = 9645;
constexpr const char* kStatusText = "Compact Network";
constexpr const char* kExchangeDummy = "comact_dummy.txt";
constexpr int kProgressEvery = 100;

// The position of the scan's progress over all tables.
long sScanPos = 0;
long sScanTotal = 0;

CElementDesc* Desc(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ) : nullptr;
}

// The table of the type, opened read-only in `table`: 1 opened, 0 no
// file, -1 failed (reported).
int OpenTypeTable(const char* netName, const fs::path& dir, int Typ, CDbObj& table)
{
    const fs::path path = NetFileName(uint16_t(Typ), netName, dir);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec))
        return 0;
    if (table.Open(path.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtCannotOpen), path.c_str());
        return -1;
    }
    return 1;
}

// The length a value counts with: the trimmed text, 0 for a number 0.
int ValueLength(CDbObj& table, int16_t No)
{
    char text[256];
    table.GetText(No, text);
    const int len = int(std::strlen(TrimBlanks(text)));
    if (len > 0 && table.FldIsNum(No, 0) && table.GetDouble(No) == 0.0)
        return 0;
    return len;
}

// Everything global of the command back to its idle state.
void ResetCompactState()
{
    gAllObjFldLenMap.clear();
    gCompactIdLen = 0;
    gCompactNameLen = 0;
    sScanPos = sScanTotal = 0;
}

// The exchange pair of an electric network: its own exchange network
// linked with the text exchange network whose export tables say which
// columns the electrical program's exchange writes.
struct ExchangePair {
    std::unique_ptr<CTEXTNetWork> text;
    std::unique_ptr<CZLIMEXNetWork> own;
};

int PrepareExchangePair(const char* netName, const fs::path& dir, ExchangePair& pair)
{
    pair.text = NewQZVExchangeNet();
    if (!pair.text) {
        ReportFileError(nullptr, (gApplSetup.ZOLVEXDir / "QZVWIN" / "ExpFields.csv").c_str());
        return -1;
    }
    pair.text->SetFileName(gApplSetup.TEMPDir / kExchangeDummy);
    pair.own = BuildZLIMEXObj(0);
    pair.own->SetDir(dir.c_str());
    pair.own->SetFileName(netName);
    pair.own->LinkPartner(pair.text.get());
    return 0;
}

int ScanAll(const char* netName, const fs::path& dir)
{
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = Desc(typ);
        if (!IsCompactType(typ) || !desc || !desc->FldMap())
            continue;
        if (ScanFieldLengths(netName, dir, typ) != 0)
            return -1;
    }
    // Without any identifier the structure update would compact nothing
    // and the command would report a compaction it did not do.
    if (gCompactIdLen == 0)
        gCompactIdLen = 1;
    return 0;
}

int Preview(const char* netName, const fs::path& dir, const CZLIMEXNetWork* exportNet, std::string& text)
{
    int unused = 0;
    int64_t saved = 0;
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = Desc(typ);
        if (typ == GENMNGR || !IsCompactType(typ) || !desc || !desc->FldMap())
            continue;
        if (CompactPreflight(netName, dir, typ, unused, saved, exportNet) != 0)
            return -1;
    }
    char size[64];
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, GetStr1(kTxtPreview), unused, FormatByteSize64(saved, size));
    text = buffer;
    return 0;
}

// Step 10: the general parameters' logical column COMPACT set to true.
int MarkCompact(const char* netName, const fs::path& dir)
{
    const fs::path path = NetFileName(GENMNGR, netName, dir);
    CDbObj table;
    if (path.empty() || table.Open(path.c_str(), 0) != 0) {
        ReportFileError(GetStr1(kTxtCannotOpen), path.c_str());
        return -1;
    }
    int r = 0;
    if (const int16_t no = table.FldNo("COMPACT"); no > 0 && table.RecCount() > 0) {
        table.ReadRec(0);
        table.SetBoolFld(no, 1);
        r = table.RewriteRec();
        if (r != 0)
            ReportFileError(GetStr1(kTxtCannotOpen), path.c_str());
    }
    table.Close();
    return r == 0 ? 0 : -1;
}

// Names the tables that were not compacted.
void ReportNotCompacted(const char* netName, const std::vector<std::string>& failed)
{
    std::string names;
    for (const std::string& path : failed)
        names += (names.empty() ? "" : ", ") + fs::path(path).filename().string();
    TraceMsg(0, "CompactNetwork: not every table of \"%s\" could be compacted: %s\n", netName, names.c_str());
    MessageDlog(GetStr1(kTxtNotCompacted), names.c_str());
}

int RunCompaction(const char* netName, const fs::path& dir)
{
    if (AskCloseNetIfOpen(netName, dir) != 0)
        return -1;
    char medium = 0;
    if (GetNetMedium(netName, dir, &medium) != 0)
        return -1;
    ExchangePair pair;
    if (IsElectricMedium(medium) && PrepareExchangePair(netName, dir, pair) != 0)
        return -1;
    if (LoadNetMasterStructs(netName, dir) != 0)
        return -1;
    sScanTotal = ReorgProgressTotal(netName, dir);
    (void)StatusWinText(1, int(sScanTotal), "%s", kStatusText);
    gAllObjFldLenMap.clear();
    std::string text;
    if (ScanAll(netName, dir) != 0 || Preview(netName, dir, pair.own.get(), text) != 0)
        return -1;
    if (RunCompactDlg(text.c_str()) != 1)
        return -1;
    std::vector<std::string> failed;
    const int updated = UpdateNetTables(netName, dir, &failed);
    gAllObjFldLenMap.clear();
    // A table that was not compacted must be offered the structure update
    // again: COMPACT is only set when every table was compacted.
    if (updated != 0) {
        ReportNotCompacted(netName, failed);
        return -1;
    }
    if ((gCompactDelUnused || gCompactChoice == 1) && MarkCompact(netName, dir) != 0)
        return -1;
    MessageDlogTxt(kTxtCompacted);
    return 0;
}

} // namespace

int IsCompactType(int Typ)
{
    CElementDesc* desc = Desc(Typ);
    if (!desc || Typ == MEASUREPOINTSMNGR || !desc->DBIfAny())
        return 0;
    CDbObj* master = *desc->MasterRef();
    return master && master->Dbf() ? 1 : 0;
}

int ScanFieldLengths(const char* netName, const fs::path& dir, int Typ)
{
    CDbObj table;
    const int opened = OpenTypeTable(netName, dir, Typ, table);
    if (opened <= 0)
        return opened;
    CElementDesc* desc = Desc(Typ);
    std::unique_ptr<CFldMap> map = desc && desc->FldMap() ? desc->CopyFldMap() : nullptr;
    std::map<std::string, int> lens;
    const int32_t count = table.RecCount();
    const int flds = table.FldCount();
    const char* name = desc ? desc->Name() : "";
    for (int32_t rec = 0; rec < count; ++rec) {
        if (StatusProgress(kProgressEvery, 0, sScanPos + rec, sScanTotal, GetStr1(kTxtReading), long(rec),
                           long(count), name) != 0) {
            table.Close();
            return -1;
        }
        table.ReadRec(rec);
        for (int16_t no = 1; no <= flds; ++no) {
            const int len = ValueLength(table, no);
            if (len == 0)
                continue;
            int& entry = lens[table.FldName(no)];
            entry = std::max(entry, len);
            const int kind = map ? IdFieldMinLen(table.FldName(no), *map, 1, 2) : 0;
            if (kind == 1)
                gCompactIdLen = std::max(gCompactIdLen, len);
            else if (kind == 2)
                gCompactNameLen = std::max(gCompactNameLen, len);
        }
    }
    sScanPos += count;
    gAllObjFldLenMap[Typ] = std::move(lens);
    table.Close();
    return 0;
}

int CompactPreflight(const char* netName, const fs::path& dir, int Typ, int& unusedCount, int64_t& savedBytes,
                     const CZLIMEXNetWork* exportNet)
{
    CDbObj table;
    const int opened = OpenTypeTable(netName, dir, Typ, table);
    if (opened <= 0)
        return opened;
    const auto all = gAllObjFldLenMap.find(Typ);
    if (all == gAllObjFldLenMap.end()) {
        AssertFailed("it_all != gAllObjFldLenMap.end()", __FILE__, __LINE__);
        table.Close();
        return -1;
    }
    std::map<std::string, int>& lens = all->second;
    const CTEXTTable* exported = exportNet ? exportNet->ExportTable(Typ) : nullptr;
    CElementDesc* desc = Desc(Typ);
    std::unique_ptr<CFldMap> map = desc && desc->FldMap() ? desc->CopyFldMap() : nullptr;
    const int64_t recs = table.RecCount();
    const char* file = table.FileName();
    for (int16_t no = 1; no <= table.FldCount(); ++no) {
        const std::string name = table.FldName(no);
        const int len = table.FldLen(no, 0);
        auto it = lens.find(name);
        if (it == lens.end() && exported && exported->ExportsFld(name.c_str()))
            it = lens.emplace(name, len).first;
        if (it == lens.end()) {
            ++unusedCount;
            savedBytes += int64_t(len) * recs;
            TraceMsg(1, "Cmpactize Preflight: %s: %16s is unused\n", file, name.c_str());
            continue;
        }
        const int common = map ? IdFieldMinLen(name.c_str(), *map, gCompactIdLen, gCompactNameLen) : 0;
        if (common > 0)
            it->second = common;
        if (len != it->second) {
            savedBytes += int64_t(len - it->second) * recs;
            TraceMsg(1, "Cmpactize Preflight: %s: %16s can be truncated from %d to %d\n", file, name.c_str(), len,
                     it->second);
        }
    }
    table.Close();
    return 0;
}

int CompactNetwork(const char* netName, const fs::path& dir)
{
    ResetCompactState();
    const int r = RunCompaction(netName, dir);
    ResetCompactState();
    CloseStatusWin(0);
    return r;
}
