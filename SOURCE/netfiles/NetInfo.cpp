// Reading a closed network's general parameters, and the master files that
// stand in for a network's missing tables.
#include "SOURCE/netfiles/NetInfo.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/StandardFlds.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/tables/CDbObj.h"

#include <cctype>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXOPEN";
constexpr uint16_t kGenParams = 12;
constexpr uint16_t kGenParamsArchive = 76;
constexpr uint32_t kReplaceableByMaster = 0x10000000;
constexpr int kPipeTypeCatalogue = 2;
constexpr int kTxtCannotOpen = 2242;
constexpr int kTxtNoRecord = 2691;
constexpr int kTxtFileError = 1341;

bool IsOpenNet(const char* netName, const std::filesystem::path& dir)
{
    return IsNetworkOpen() && netName && strcasecmp(gNetzMngr->NetName(), netName) == 0 &&
           CompareDirs(gNetzMngr->NetDir(), dir) == 0;
}

// The text of the named column of the current record; empty without it.
std::string ColumnText(CDbObj& table, const char* column)
{
    const int16_t no = table.FldNo(column);
    if (no <= 0)
        return {};
    char text[256] = "";
    table.GetText(no, text);
    return TrimBlanks(text);
}

bool Replaceable(uint16_t Typ)
{
    CElementDesc* desc = gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ) : nullptr;
    return desc && desc->FileDesc() && (desc->FileDesc()->mFlags & kReplaceableByMaster);
}

// The catalogue table bound to an element type, null when none is.
const CTypeTableDef* CatalogueOfType(uint16_t Typ)
{
    for (const CTypeTableDef* def : gTypeTableList)
        if (def && def->mMngrIndex == Typ)
            return def;
    return nullptr;
}

} // namespace

int GetNetMedium(const char* netName, const std::filesystem::path& dir, char* mediumOut)
{
    if (IsOpenNet(netName, dir)) {
        *mediumOut = gNetzMngr->Medium();
        return 0;
    }
    const std::filesystem::path path = NetFileName(kGenParams, netName, dir);
    CDbObj table;
    if (path.empty() || table.Open(path.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtCannotOpen), path.c_str());
        return -1;
    }
    if (table.RecCount() <= 0) {
        MessageDlog(GetStr1(kTxtNoRecord), path.c_str());
        table.Close();
        return -1;
    }
    table.ReadRec(0);
    const std::string medium = ColumnText(table, "MEDI");
    *mediumOut = medium.empty() ? 0 : medium[0];
    table.Close();
    return 0;
}

int ReadNetTitleAndMedium(const std::filesystem::path& dir, const char* netName, char* titleOut, size_t titleSize,
                          char* mediumNameOut, size_t mediumNameSize)
{
    titleOut[0] = '\0';
    mediumNameOut[0] = '\0';
    const std::filesystem::path path = NetFileName(kGenParams, netName, dir);
    if (path.empty() || !CanReadFile(path.c_str(), 1))
        return 0;
    CDbObj table;
    if (table.Open(path.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtFileError), path.c_str());
        return -1;
    }
    std::string medium;
    std::string title;
    if (table.RecCount() > 0 && table.ReadRec(0) >= 0) {
        medium = ColumnText(table, "MEDI");
        title = ColumnText(table, "KTEX");
    }
    table.Close();
    const char letter = medium.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(medium[0])));
    StrCopyN(mediumNameOut, GetMediumName(letter), mediumNameSize);
    StrCopyN(titleOut, title.c_str(), titleSize);
    return 0;
}

std::filesystem::path NetOrMasterFileName(uint16_t Typ, const char* netName, const std::filesystem::path& dir)
{
    const std::filesystem::path own = NetFileName(Typ, netName, dir);
    if (own.empty() || std::filesystem::exists(own) || !Replaceable(Typ))
        return own;
    char medium = 0;
    if (GetNetMedium(netName, dir, &medium) == 0)
        if (const CTypeTableDef* def = CatalogueOfType(Typ); def && def->mFileName[0])
            return gApplSetup.CONFIGDir / def->mFileName;
    return gApplSetup.CONFIGDir / gElementMngr->Get(Typ)->Master();
}

int ClearCopiedMasterRecords(uint16_t Typ)
{
    if (Typ != kGenParamsArchive || !gNetzMngr)
        return 0;
    return ClearCopiedMasterRecordsAt(Typ, NetFileName(Typ, gNetzMngr->NetName(), gNetzMngr->NetDir()));
}

int ClearCopiedMasterRecordsAt(uint16_t Typ, const std::filesystem::path& path)
{
    if (Typ != kGenParamsArchive)
        return 0;
    // The master is the parameters' own table: the archive adds the time
    // column its records are told apart by, and drops the template record.
    // Without a definition of that column the archive keeps the master's
    // columns, as the time charts then say.
    if (!std::filesystem::exists(path))
        return 0;
    const bool timed = HasStandardTimeFld();
    if (!timed)
        TraceMsg(0, "ClearCopiedMasterRecords: no definition of the time column for \"%s\"\n", path.c_str());
    if ((timed ? AddTimeFldDropFirstRec(path.c_str()) : DropFirstRec(path.c_str())) != 0) {
        TraceMsg(0, "ClearCopiedMasterRecords: \"%s\" could not be made an archive\n", path.c_str());
        return -1;
    }
    return 0;
}

int CopyMasterFileToNet(uint16_t Typ)
{
    if (!IsNetworkOpen())
        return -1;
    int overwriteAll = 0;
    const int r = NetFileOp(NETOP_FROMMASTER, Typ, gNetzMngr->Medium(), &overwriteAll, nullptr, {},
                            gNetzMngr->NetName(), gNetzMngr->NetDir());
    if (r == 0 && ClearCopiedMasterRecords(Typ) != 0)
        return -1;
    if (!gApplState.ReadingNetz)
        ConstructMenuTree();
    return r;
}

void SetParamsNetName(const char* netName, const std::filesystem::path&, CDbObj& table)
{
    table.PutText(1, netName ? netName : "");
}

const char* PipeTypeTablePath()
{
    static char sPath[512] = "";
    const CTypeTableDef* def = gTypeTableList[kPipeTypeCatalogue];
    if (!def) {
        InternalError("gTypeTableList[2]", kPipeTypeCatalogue, kSrc, __LINE__);
        sPath[0] = '\0';
        return sPath;
    }
    BuildPath(def->mFileName, gApplSetup.CONFIGDir, sPath, sizeof sPath);
    return sPath;
}
