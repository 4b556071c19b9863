// The run of a reorganisation: closing the network, its scenes file, the
// log, the order of the passes, the questions and messages at the end, the
// summary and the progress total.
#include "SOURCE/netfiles/ReorgNet.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/ReorgClientRefs.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgFreeEnds.h"
#include "SOURCE/netfiles/ReorgIds.h"
#include "SOURCE/netfiles/ReorgInterp.h"
#include "SOURCE/netfiles/ReorgLinkObjs.h"
#include "SOURCE/netfiles/ReorgLinks.h"
#include "SOURCE/netfiles/ReorgNodes.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/netfiles/NetViewsReset.h"

#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr int kNodes = 1;
constexpr int kHouseNodes = 37;
constexpr int kGenParams = 12;
constexpr int kLinkClass = 1002;
// Types whose file is no element table.
constexpr uint32_t kNoElementTable = 0x4000000;
// The size of the summary text.
constexpr size_t kSummarySize = 32768;

// The type whose file has extension ext; 0 when none.
int TypeByExt(const char* ext)
{
    for (int i = 0; gElementMngr && i <= gElementMngr->Count(); ++i) {
        if (!gElementMngr->HasDesc(i))
            continue;
        const CFileDesc* file = gElementMngr->Get(i)->FileDesc();
        if (file && std::strcmp(file->mExt, ext) == 0)
            return i;
    }
    return 0;
}

std::filesystem::path FileOfExt(const char* ext, const char* netName, const std::filesystem::path& dir)
{
    const int typ = TypeByExt(ext);
    return typ ? NetFileName(uint16_t(typ), netName, dir) : std::filesystem::path();
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

std::filesystem::path OldScenes(const std::filesystem::path& scenes)
{
    return std::filesystem::path(scenes.string() + "-old");
}

// Writes the open network's scenes file anew, with the managers that take
// part in the scenes loaded, keeping the old file until the new one is
// written. 0, or -1 (the old file is back).
int RewriteOpenScenes(const std::filesystem::path& scenes)
{
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(i));
        if (NeededButNotInMem(mngr) && PrepareMngr(uint16_t(i), 1, 0, 1, nullptr) != 0)
            return -1;
    }
    std::error_code ec;
    const std::filesystem::path old = OldScenes(scenes);
    std::filesystem::remove(old, ec);
    if (Exists(scenes)) {
        std::filesystem::rename(scenes, old, ec);
        if (ec)
            return -1;
    }
    gNetzMngr->mScenesModified = 1;
    if (gNetzMngr->ReadWriteScenes(1, nullptr, 1) != 0) {
        if (Exists(old))
            std::filesystem::rename(old, scenes, ec);
        return -1;
    }
    std::filesystem::remove(old, ec);
    return 0;
}

// Closes the open network netName after the user agreed, its scenes
// written first when it has any. 0, or -1 when the user declined or the
// scenes could not be written.
int CloseOpenNet(const std::filesystem::path& scenes, bool& scenesExist)
{
    if (AskYesNoTxt(2418) != 1)
        return -1;
    const bool noScenes = !scenesExist && (!gSceneList || gSceneList->Count() == 0);
    if (!noScenes) {
        if (RewriteOpenScenes(scenes) != 0)
            return -1;
        scenesExist = false;
    }
    ResetNetViews();
    return 0;
}

// The id-length settings of the network data, kept for the run.
class IdLengthsKept {
public:
    IdLengthsKept()
    {
        if (CNetMngrData* data = Data()) {
            mIdLen = data->mMaxIDLen;
            mNameLen = data->mMaxKnoNameLen;
        }
    }
    ~IdLengthsKept()
    {
        if (CNetMngrData* data = Data()) {
            data->mMaxIDLen = mIdLen;
            data->mMaxKnoNameLen = mNameLen;
        }
    }
    IdLengthsKept(const IdLengthsKept&) = delete;
    IdLengthsKept& operator=(const IdLengthsKept&) = delete;

private:
    static CNetMngrData* Data() { return gNetzMngr ? gNetzMngr->Data() : nullptr; }
    int32_t mIdLen = 0;
    int32_t mNameLen = 0;
};

std::string Rule()
{
    return std::string(76, '=');
}

// The free-end question and, on yes, the connection of the free ends.
// A cancel there leaves the run going; -1 only when a record could not be
// written.
int OfferFreeEnds(const char* netName, const std::filesystem::path& dir, const ReorOptions* options)
{
    const std::string question = ReorgText(2896, int(gReorData.freeLinkEnds));
    bool yes = false;
    if (options)
        yes = options->connectFreeEnds || options->connectFreeEnds2;
    else
        yes = AskYesNo("%s", question.c_str()) == 1;
    ReorgLogAnswer(kReorAction, question, yes ? 220 : 221);
    if (yes && ReorgConnectFreeEnds(netName, dir, options) == kReorWriteFailed)
        return -1;
    return 0;
}

// The steps of one node type; -1 ends them.
int KnoTypeSteps(const char* netName, const std::filesystem::path& dir, int knoTyp, const ReorOptions* options)
{
    const bool isNodes = knoTyp == kNodes;
    const bool nodeFileExists = ReorgTypeFileExists(knoTyp, gReorData.netName.c_str(), gReorData.dir);
    const bool nodePasses = isNodes || nodeFileExists;
    int32_t recCount = 0;
    if (nodePasses && ReorgReadKno(netName, dir, knoTyp, recCount) != 0)
        return -1;
    if (isNodes && nodeFileExists && ReorgOtherNode(netName, dir, knoTyp) != 0)
        return -1;
    if (ReorgStrTypes(netName, dir, knoTyp, recCount) != 0)
        return -1;
    if (isNodes && nodeFileExists && ReorgKnoCounts(netName, dir, knoTyp) != 0)
        return -1;
    if (nodePasses && ReorgDelUnconnectedKno(netName, dir, knoTyp) != 0)
        return -1;
    gReorData.nameIndex.Clear();
    if (ReorgParallelNumbers(netName, dir, knoTyp, recCount) != 0)
        return -1;
    const int strTyp = gElementMngr->HasDesc(knoTyp) ? gElementMngr->Get(knoTyp)->GetChildMngr(kLinkClass, 1) : 0;
    if (strTyp > 0 && ReorgStrDepObjects(netName, dir, strTyp) != 0)
        return -1;
    // Only a write that failed in these two steps ends the run; their other
    // failures leave the nodes as they were.
    if (gReorData.interpolate && gConList && isNodes && InterpolateKnoCoords(netName, dir) == kReorWriteFailed)
        return -1;
    if (gReorData.freeLinkEnds > 0 && isNodes && OfferFreeEnds(netName, dir, options) != 0)
        return -1;
    return 0;
}

// Opens the log of the run and writes its head.
void StartLog(const char* netName, const std::filesystem::path& dir)
{
    CurLogPrintf(kReorProblem, "%s", (ReorgText(3307, netName) + "\n").c_str());
    TraceMsg(0, "\n%s\n", Rule().c_str());
    TraceMsg(0, ">>>>> Reorganisation von %s\n", (dir / netName).string().c_str());
}

// The passes of the run: 0, or -1.
int RunPasses(const char* netName, const std::filesystem::path& dir, const ReorOptions* options)
{
    int result = ReorgKnoType(netName, dir, kNodes, options);
    if (result == 0)
        result = ReorgKnoType(netName, dir, kHouseNodes, options);
    if (result == 0)
        result = ReorgRegisterIDs(netName, dir);
    bool refsWanted = true;
    if (gReorData.duplicateIds > 0) {
        const std::string text = ReorgText(3005, int(gReorData.duplicateIds),
                                             ReorgCaption(gReorData.firstDupIdKind), int(gReorData.firstDupIdNo));
        refsWanted = AskDlog(text.c_str(), 1) != -1;
    }
    if (result == 0 && refsWanted)
        result = ReorgClientRefs(netName, dir);
    if (gReorData.houseIndexMisses > 0)
        MessageDlog(GetStr1(2858), int(gReorData.houseIndexMisses));
    return result;
}

// The end of the run: the scenes file of a closed network, the id list,
// the memory. -1 when the id list could not be written.
int FinishRun(int result, bool scenesExist, const std::filesystem::path& scenes, const std::filesystem::path& idList)
{
    // The scenes refer to the old numbers; a run that did not complete
    // leaves the tables partly renumbered, so the scenes file stays then.
    if (scenesExist && result == 0) {
        StatusProgress(0, 0, 0, 0, GetStr1(2714), scenes.string().c_str());
        std::error_code ec;
        std::filesystem::remove(scenes, ec);
    }
    if (!idList.empty() && ReadWriteAVLFile(gReorData.idList, 1, idList) != 0)
        result = -1;
    StatusProgress(0, 0, 0, 0, "%s", "cleanup memory");
    gReorData.nameIndex.Clear();
    gReorData.idIndex.Clear();
    gReorData.houseIndex.Clear();
    ClearGlobalConList();
    ReorgFreeFldMaps();
    ReorgFreeGrid();
    return result;
}

// The summary into the log, the status list and the status e-mail.
void ReportEnd(CLogFile& log)
{
    const std::string summary = ReorgSummary();
    log.Printf(kReorAction, "%s", summary.c_str());
    TraceMsg(0, "<<<<< Reorganisation beendet\n%s\n", Rule().c_str());
    if (gReorData.HasProblems())
        log.CloseAndShow(0, 0);
    const int cls = ReorgEndClass();
    StatusLog2Msg(cls, kReorCategory, "%s", summary.c_str());
    FinishStatus(gStatusWindow, cls, 3819);
    SendLogStatusEmail(kReorCategory, "%s", summary.c_str());
}

} // namespace

int ReorgOpenNet()
{
    if (!gNetzMngr)
        return -1;
    const std::string name = gNetzMngr->NetName();
    const std::filesystem::path dir = gNetzMngr->NetDir();
    (void)ReorgNet(name.c_str(), dir, nullptr);
    return OpenNet(name.c_str(), dir);
}

int ReorgNet(const char* netName, const std::filesystem::path& dir, const ReorOptions* options)
{
    gReorData.Init(options ? 1 : 0);
    if (options && options->houseIds)
        gReorData.houseIdAnswer = 1;
    std::string name = netName ? netName : "";
    name.resize(name.size() + 1);
    StripNetExtension(name.data());
    name.resize(std::strlen(name.c_str()));
    gReorData.netName = name;
    gReorData.dir = dir;

    const IdLengthsKept idLengths;
    const bool isOpen = CloseNetIfOpen(name.c_str(), dir, 0) != 0;
    const std::filesystem::path scenes = FileOfExt("SCN", name.c_str(), dir);
    bool scenesExist = Exists(scenes);
    if (isOpen) {
        if (CloseOpenNet(scenes, scenesExist) != 0)
            return -1;
    } else if (scenesExist && AskOkCancelTxt(1196) != 1) {
        return -1;
    }
    if (CheckNetFiles(name.c_str(), dir, 0) != 0)
        return -1;
    CheckNetStructures(name.c_str(), dir);

    CLogFile log(7, 8, 0);
    StartLog(name.c_str(), dir);
    const int32_t total = ReorgProgressTotal(name.c_str(), dir);
    if (!options)
        CloseStatusWin(1);
    StatusWinOpen(1, total, 2, 1, GetStr1(2273), name.c_str());
    gReorData.idIndex.Add(CReorEntry("NETWORK_PARAMS", 1, int16_t(kGenParams)));
    const std::filesystem::path idList = FileOfExt("LST", name.c_str(), dir);
    if (Exists(idList) && ReadWriteAVLFile(gReorData.idList, 0, idList) != 0)
        gReorData.idList.clear();

    int result = RunPasses(name.c_str(), dir, options);
    result = FinishRun(result, scenesExist, scenes, idList);
    ReportEnd(log);
    return result;
}

int ReorgKnoType(const char* netName, const std::filesystem::path& dir, int knoTyp, const ReorOptions* options)
{
    const int rc = KnoTypeSteps(netName, dir, knoTyp, options);
    ClearGlobalConList();
    gReorData.nameIndex.Clear();
    return rc;
}

std::string ReorgSummary()
{
    struct Line {
        int32_t CReorData::*counter;
        int textNo;
    };
    static constexpr Line kLines[] = {
        {&CReorData::packedAway, 3305},        {&CReorData::orphansDeleted, 3291},
        {&CReorData::loopsDeleted, 3292},      {&CReorData::dupNodesDeleted, 3293},
        {&CReorData::danglingNames, 3294},     {&CReorData::snapCreated, 3303},
        {&CReorData::snapConnected, 3302},     {&CReorData::danglingClientIds, 3296},
        {&CReorData::badClientTypes, 3467},    {&CReorData::danglingNamesCleared, 3299},
        {&CReorData::idsCreated, 3300},        {&CReorData::duplicateIds, 3301},
    };
    std::string text = GetStr1(3304);
    for (const Line& line : kLines) {
        const int32_t value = gReorData.*line.counter;
        if (value != 0 && text.size() < kSummarySize)
            text += ReorgText(line.textNo, int(value)) + "\n";
    }
    if (text.size() >= kSummarySize)
        text.resize(kSummarySize - 1);
    return text;
}

int ReorgEndClass()
{
    const CReorData& d = gReorData;
    if (d.danglingNames || d.danglingClientIds || d.badClientTypes || d.duplicateIds)
        return kReorProblem;
    if (d.loopsDeleted || d.dupNodesDeleted)
        return kReorWarning;
    return kReorAction;
}

int32_t ReorgProgressTotal(const char* netName, const std::filesystem::path& dir)
{
    int32_t total = 0;
    CFldRef clientId("CLIENTID");
    CFldRef client2Id("CLIENT2ID");
    for (int typ = 1; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        if (typ == 17 || !gElementMngr->HasDesc(typ))
            continue;
        CElementDesc* desc = gElementMngr->Get(typ);
        const CFileDesc* file = desc->FileDesc();
        if (!desc->DBIfAny() || !file || (file->mFlags & kNoElementTable))
            continue;
        const std::filesystem::path path = NetFileName(uint16_t(typ), netName, dir);
        CDbObj table;
        if (!Exists(path) || table.Open(path.c_str(), 1) != 0)
            continue;
        const int32_t n = table.RecCount();
        int32_t steps = n;
        if (desc->IsStrek() || desc->IsKnoDependent() || desc->IsStrDep())
            steps += n;
        if (desc->IsStrek())
            steps += n;
        if (typ == 2 || typ == 38)
            steps += n;
        if (typ == kNodes || typ == kHouseNodes)
            steps += 2 * n;
        if (table.CheckFldRef(clientId) > 0 || table.CheckFldRef(client2Id) > 0)
            steps += n;
        if (!ReorgIsIDPassType(typ))
            steps += n;
        total += steps;
    }
    return total;
}
