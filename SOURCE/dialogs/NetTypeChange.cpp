// The network-type button of the open-network dialog: a network gets the
// general parameters of another medium's master file and keeps its own
// values. The new table is completed beside the old one and only then
// renamed over it, so a failure at any step leaves the network as it was.
#include "SOURCE/dialogs/OpenNetDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/tables/CDbObj.h"

#include <string>
#include <system_error>

namespace {

constexpr uint16_t kParamsTyp = 12;
constexpr int kTxtTableNotOpen = 2242;
constexpr int kTxtNoRecord = 2691;
constexpr int kTxtConfirmType = 3503;
constexpr int kListOk = 1;
// Appended to the network name for the table being built.
constexpr const char* kTypeChangeSuffix = "~NT";

void RemoveTypeChangeTemp(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!path.empty() && std::filesystem::remove(path, ec))
        TraceMsg(0, "Network type: removed \"%s\"\n", path.c_str());
}

// The network's values into the new table's first record; its medium
// column takes the new medium. 0, or -1 after a message.
int TakeOverParamValues(const std::filesystem::path& oldPath, const std::filesystem::path& newPath, char medium)
{
    CDbObj oldParams;
    if (oldParams.Open(oldPath.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtTableNotOpen), oldPath.c_str());
        return -1;
    }
    CDbObj newParams;
    if (newParams.Open(newPath.c_str(), 0) != 0) {
        ReportFileError(GetStr1(kTxtTableNotOpen), newPath.c_str());
        return -1;
    }
    if (oldParams.RecCount() < 1 || newParams.RecCount() < 1) {
        MessageDlog(GetStr1(kTxtNoRecord), (oldParams.RecCount() < 1 ? oldPath : newPath).c_str());
        return -1;
    }
    if (oldParams.ReadRec(0) < 0 || newParams.ReadRec(0) < 0 ||
        newParams.CopyRecByNames(&oldParams, nullptr, 0, 0) != 0) {
        ReportFileError(nullptr, newPath.c_str());
        return -1;
    }
    if (const int16_t medi = newParams.FldNo("MEDI"); medi > 0) {
        const char letter[2] = {medium, 0};
        newParams.PutText(medi, letter);
    }
    if (newParams.Flush() < 0) {
        ReportFileError(nullptr, newPath.c_str());
        return -1;
    }
    return 0;
}

} // namespace

int ChangeNetParamsMedium(const char* name, const std::filesystem::path& dir, char medium)
{
    const std::filesystem::path params = NetFileName(kParamsTyp, name, dir);
    std::error_code ec;
    if (params.empty() || !std::filesystem::is_regular_file(params, ec)) {
        ReportFileError(GetStr1(kTxtTableNotOpen), params.c_str());
        return -1;
    }
    const std::string tempName = std::string(name) + kTypeChangeSuffix;
    const std::filesystem::path temp = NetFileName(kParamsTyp, tempName.c_str(), dir);
    RemoveTypeChangeTemp(temp);
    int overwriteAll = 1;
    if (NetFileOp(NETOP_FROMMASTER, kParamsTyp, medium, &overwriteAll, name, dir, tempName.c_str(), dir) != 0
        || !std::filesystem::is_regular_file(temp, ec)) {
        TraceMsg(0, "Network type: no general parameters of medium %c for \"%s\"; the network is unchanged\n",
                 medium, name);
        RemoveTypeChangeTemp(temp);
        return -1;
    }
    if (TakeOverParamValues(params, temp, medium) != 0) {
        RemoveTypeChangeTemp(temp);
        return -1;
    }
    std::filesystem::rename(temp, params, ec);
    if (ec) {
        ReportFileError(nullptr, params.c_str());
        RemoveTypeChangeTemp(temp);
        return -1;
    }
    return 0;
}

int ChangeNetTypeDlg(const char* name, const std::filesystem::path& dir)
{
    char current = 0;
    if (GetNetMedium(name, dir, &current) != 0 || !gMediaList)
        return -1;
    if (gMediaList->OpenDlog(nullptr, 0) != kListOk || !gMediaList->ChosenMedium())
        return 1;
    const char medium = gMediaList->ChosenMedium();
    if (AskYesNoTxt(kTxtConfirmType) != 1)
        return 1;
    if (AskCloseNetIfOpen(name, dir) != 0)
        return -1;
    if (ChangeNetParamsMedium(name, dir, medium) != 0)
        return -1;
    TraceMsg(0, "Network type of \"%s\": %c -> %c\n", name, current, medium);
    (void)WriteNetLog(name, dir, "MEDIUM", "Netztyp: %s", GetMediumName(medium));
    return 0;
}
