// Creating the files of a new network from the master tables of a medium
// and filling its general parameters.
#include "SOURCE/netfiles/NetCreate.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/os/Files.h"

namespace {

constexpr uint16_t kParamsTyp = 12;
constexpr int kLogCreated = 4;
constexpr int kTxtTableNotOpen = 2242;
constexpr int kTxtNoRecord = 2691;
constexpr int kTxtOtherMedium = 2692;
constexpr const char* kConfigTable = "ZOLVEX.DBF";

// The open network's general parameters replace the fresh ones when the
// medium dialog's take-over box was ticked; the box counts for one
// creation only.
int TakeOverOpenParams(const char* netName, const std::filesystem::path& dir)
{
    const int takeOver = gMediaKeepNetData;
    gMediaKeepNetData = 0;
    if (!takeOver || !IsNetworkOpen())
        return 0;
    int overwriteAll = 1;
    return NetFileOp(NETOP_COPY, kParamsTyp, gNewNetMedium, &overwriteAll, gNetzMngr->NetName(), gNetzMngr->NetDir(),
                     netName, dir);
}

// Warns when the master's parameters carry another medium than the chosen
// one; the network keeps the table's letter.
void CheckMedium(CDbObj& params)
{
    const int16_t no = params.FldNo("MEDI");
    if (no <= 0)
        return;
    char text[256] = "";
    params.GetText(no, text);
    if (text[0] != gNewNetMedium)
        MessageDlog(GetStr1(kTxtOtherMedium), text[0], gNewNetMedium);
}

// The columns of the configuration's program-wide table that the
// parameters also have take the values of its first record. A table that
// cannot be read is reported and left out.
void CopyConfigValues(CDbObj& params)
{
    const std::filesystem::path dir = gApplSetup.CONFIGDir;
    const auto found = os::FindFileNoCase(dir, kConfigTable);
    const std::filesystem::path path = found ? *found : dir / kConfigTable;
    CDbObj config;
    if (config.Open(path.c_str(), 1) != 0) {
        ReportFileError(nullptr, path.c_str());
        return;
    }
    if (config.RecCount() > 0 && config.ReadRec(0) >= 0 && params.CopyRecByNames(&config, nullptr, 0, 0) != 0)
        TraceMsg(0, "CreateNet: the values of \"%s\" were not taken\n", path.c_str());
    config.Close();
}

void SetTrue(CDbObj& params, const char* column)
{
    if (const int16_t no = params.FldNo(column); no > 0)
        params.SetBoolFld(no, 1);
}

int FillParams(const char* netName, const std::filesystem::path& dir)
{
    const std::filesystem::path path = NetFileName(kParamsTyp, netName, dir);
    CDbObj params;
    if (path.empty() || params.Open(path.c_str(), 0) != 0) {
        ReportFileError(GetStr1(kTxtTableNotOpen), path.c_str());
        return -1;
    }
    if (params.RecCount() < 1) {
        MessageDlog(GetStr1(kTxtNoRecord), path.c_str());
        params.Close();
        return -1;
    }
    (void)params.ReadRec(0);
    CheckMedium(params);
    CopyConfigValues(params);
    // The name is written last so that no configuration column replaces it.
    SetParamsNetName(netName, dir, params);
    SetTrue(params, "NEWLAYER");
    SetTrue(params, "USESWMM5");
    const int written = params.Flush();
    params.Close();
    if (written < 0) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return 0;
}

void OpenNewNet(const char* netName, const std::filesystem::path& dir)
{
    if (OpenNet(netName, dir) != 0)
        return;
    // The user sees and completes the new network's general data at once.
    (void)RunNetParamDlog();
    (void)ZoomToBorderDefault();
}

} // namespace

int CreateNet(const char* netName, const std::filesystem::path& dir, int openAfter)
{
    if (!netName || !*netName)
        return -1;
    if (NetExists(netName, dir) && MoveNetToOld(netName, dir, nullptr) != 0)
        return -1;
    if (NetFilesOp(NETOP_FROMMASTER, gNewNetMedium, nullptr, {}, netName, dir) != 0)
        return -1;
    if (TakeOverOpenParams(netName, dir) != 0)
        return -1;
    if (FillParams(netName, dir) != 0)
        return -1;
    if (openAfter)
        OpenNewNet(netName, dir);
    // The network stands; a log table that cannot be written has been
    // reported by the log writer.
    (void)WriteNetLogAction(netName, dir, kLogCreated);
    return 0;
}
