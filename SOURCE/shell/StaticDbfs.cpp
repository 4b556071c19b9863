// Reading the static master tables into the program-wide settings: the
// network manager's flow setting, the cadastre-sheet names, the old type
// lists of the layer code and the global value limits.
#include "SOURCE/shell/StaticDbfs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::array<char, 16>> gKatasterNames;
int gKatasterCount = 0;

namespace {

constexpr int kTxtNotReadable = 2285;
constexpr int kTxtNoMemory = 191;
constexpr int kTxtForKataster = 2287;
constexpr int kTxtAlTypenWarning = 1703;
constexpr int kTxtStaticWarning = 1552;
constexpr int kTxtColorsWarning = 1553;
constexpr int kMaxMinMaxPairs = 13;

// "Logged": a file that is not there is only traced (a configuration
// without the table is usual); one that is there but cannot be read or
// opened is also shown.
void ReportMissing(const char* message, const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // The message may be the first text buffer itself: the format comes
        // from the second.
        char text[1024];
        std::snprintf(text, sizeof text, GetStr2(2217), message, path.c_str());
        TraceMsg(0, "*** %s\n", text);
        return;
    }
    ReportFileErrorLog(message, path.c_str());
}

CNetMngrData* NetData()
{
    return gNetzMngr ? gNetzMngr->Data() : nullptr;
}

void ReadFlowUnit(CDbObj& table)
{
    const int16_t no = table.FldNo("LITERSEKND");
    int flag = 0;
    if (no > 0 && table.RecCount() > 0 && table.ReadRec(0) == 0)
        flag = table.GetBoolFld(no) ? 1 : 0;
    if (CNetMngrData* data = NetData())
        data->mLiterSeknd = flag;
}

void ReadKatasterNames(CDbObj& table)
{
    FreeKatasterNames();
    try {
        gKatasterNames.assign(size_t(std::max<int32_t>(table.RecCount(), 0)), {});
    } catch (const std::bad_alloc&) {
        ReportFileErrorLog(GetStr1(kTxtNoMemory), GetStr2(kTxtForKataster));
        FreeKatasterNames();
        return;
    }
    gKatasterCount = int(gKatasterNames.size());
    if (gKatasterCount == 0)
        return;
    TraceMsg(1, "Speicher fuer %d Katasterblaetter angelegt\n", gKatasterCount);
    char text[256];
    for (int n = 0; n < gKatasterCount; ++n) {
        text[0] = '\0';
        if (table.ReadRec(n) == 0 && table.FldCount() >= 1)
            table.GetText(1, text);
        StrCopyN(gKatasterNames[size_t(n)].data(), text, gKatasterNames[size_t(n)].size());
    }
}

void ReadMinMax(CDbObj& table)
{
    gApplSetup.MinMaxCount = 0;
    if (table.RecCount() < 1 || table.ReadRec(0) != 0)
        return;
    int i = 1;
    for (; i <= kMaxMinMaxPairs && table.FldCount() >= 2 * i; ++i) {
        gApplSetup.MinMaxPairs[i][0] = float(table.GetDouble(int16_t(2 * i - 1)));
        gApplSetup.MinMaxPairs[i][1] = float(table.GetDouble(int16_t(2 * i)));
    }
    gApplSetup.MinMaxCount = i - 1;
}

// Step 5: what a missing table leaves.
void ClearTable(int Typ)
{
    switch (Typ) {
    case 1:
        FreeKatasterNames();
        break;
    case 2:
        if (CNetMngrData* data = NetData()) {
            for (auto* list : {data->mOldAbnTyps.data(), data->mOldLeiTyps.data()})
                for (int k = 0; k <= MAXSTRTYP; ++k) {
                    list[k].Name[0] = '\0';
                    list[k].Code[0] = '\0';
                }
        }
        break;
    case 3:
        gApplSetup.MinMaxCount = 0;
        break;
    default:
        break;
    }
}

// The static table whose path is `file`, compared without regard to case;
// -1 when none.
int StaticDbfOfFile(const char* file)
{
    if (!file || !*file)
        return -1;
    for (int typ = 0; typ < d_StatDbfCount; ++typ) {
        const fs::path path = StaticDbfPath(typ);
        if (!path.empty() && strcasecmp(path.c_str(), file) == 0)
            return typ;
    }
    return -1;
}

} // namespace

fs::path StaticDbfPath(int Typ)
{
    if (Typ < 0 || Typ >= d_StatDbfCount) {
        AssertFailed("Typ >= 0 && Typ < d_StatDbfCount", __FILE__, __LINE__);
        return {};
    }
    if (Typ == 2) {
        char path[512];
        return GetTypeTableFileName(1, path);
    }
    static const char* const kNames[] = {"ZOLVEX.DBF", "KATASTER.DBF", nullptr, "MINMAX.DBF"};
    return os::ResolvePathNoCase(gApplSetup.CONFIGDir / kNames[Typ]);
}

void ReadStaticDbf(int Typ)
{
    const fs::path path = StaticDbfPath(Typ);
    if (path.empty())
        return;
    TraceMsg(1, "ReadStaticDbf \"%s\"\n ", path.c_str());
    CDbObj table;
    if (!CanReadFile(path.c_str(), 1)) {
        ReportMissing(GetStr1(kTxtNotReadable), path);
        ClearTable(Typ);
        return;
    }
    const int readOnly = CanWriteFile(path.c_str(), 1) ? 0 : 1;
    if (table.Open(path.c_str(), readOnly) != 0) {
        ReportFileErrorLog("Interne Datei", path.c_str());
        ClearTable(Typ);
        return;
    }
    switch (Typ) {
    case 0:
        ReadFlowUnit(table);
        break;
    case 1:
        ReadKatasterNames(table);
        break;
    case 2:
        if (CNetMngrData* data = NetData())
            (void)data->ReadOldTypes(table.Dbf()); // reports its own failures
        break;
    default:
        ReadMinMax(table);
        break;
    }
    table.Close();
}

void ReadAllStaticDbfs()
{
    for (int typ = 0; typ < d_StatDbfCount; ++typ)
        ReadStaticDbf(typ);
}

void FreeKatasterNames()
{
    gKatasterNames.clear();
    gKatasterCount = 0;
}

void ReadStaticDbfAltypen()
{
    ReadStaticDbf(2);
}

int ReloadStaticDbf(const char* file)
{
    const int typ = StaticDbfOfFile(file);
    if (typ < 0)
        return -1;
    if (typ == 1)
        FreeKatasterNames();
    ReadStaticDbf(typ);
    if (typ == 0) {
        ApplyNetzMedium();
        gSubWinMgr.UpdateSubs(0);
        InvalidateGrafWin();
    } else if (typ == 1 && gOptnGraf.Kat && gOptnGraf.KatNo) {
        InvalidateGrafWin();
    }
    return typ;
}

int WarnIfStaticDbf(const char* file)
{
    int text = 0;
    const int typ = StaticDbfOfFile(file);
    if (typ >= 0)
        text = typ == 2 ? kTxtAlTypenWarning : kTxtStaticWarning;
    else if (file && strcasecmp(fs::path(file).filename().c_str(), "FARBEN.DBF") == 0)
        text = kTxtColorsWarning;
    if (text != 0)
        MessageDlogTxt(text);
    return text;
}
