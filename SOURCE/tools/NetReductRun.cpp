// The network reduction run.
#include "SOURCE/tools/NetReductRun.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/BendReduct.h"
#include "SOURCE/tools/NodeReductPasses.h"
#include "SOURCE/tools/NodeReductText.h"
#include "SOURCE/tools/ToolObjs.h"

#include <string>

namespace {

constexpr int kReductLogType = 22;
constexpr size_t kSummaryMax = 255;

const char* MngrName(uint16_t m)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
    return arr ? arr->Name() : "";
}

void LoadMngrs()
{
    int loaded = 0;
    if (gNetReductOptions.ReductVL)
        (void)PrepareMngrLoad(KNIMNGR, 1, 0, &loaded);
    if (gNetReductOptions.ReductHA) {
        (void)LoadRelatedMngrs(HLEIMNGR);
        (void)PrepareMngrLoad(HAUMNGR, 1, 0, &loaded);
        (void)PrepareMngrLoad(METERMNGR, 1, 0, &loaded);
    }
}

// The tool's name as the log type shows it, without the menu's marks.
std::string ToolName()
{
    char name[256] = {};
    if (const auto& type = gLogTypes[kReductLogType])
        return type->OperationName(name, sizeof name);
    return GetStr1(TXT_REDUCT_TITLE);
}

void Append(std::string& summary, const char* text)
{
    summary.append(text);
    if (summary.size() > kSummaryMax)
        summary.resize(kSummaryMax);
}

} // namespace

float BendReductDist(float maxDist, int metreCoords)
{
    return maxDist * (metreCoords ? 1.0f : 0.001f);
}

int RunNetReduction()
{
    if (!gNetzMngr)
        return 0;
    tools::Scoped<int> bulk(gBulkUpdate, 1);
    CUndoLock noUndo;
    LoadMngrs();
    const NetReductOptions& o = gNetReductOptions;
    CLogFile log(kReductLogType, 0, 0);
    std::string summary = ToolName() + ": ";
    if (o.OptimizeKNI) {
        const GenFileParams* gen = gNetzMngr->GenData();
        const float dist = BendReductDist(o.MaxDist, gen ? gen->OPTNMETER : 0);
        if (o.ReductVL) {
            (void)CKniReducer(LEIMNGR, dist, o.MaxAngle).Run();
            Append(summary, (std::string(MngrName(KNIMNGR)) + "; ").c_str());
        }
        if (o.ReductHA) {
            (void)CKniReducer(HLEIMNGR, dist, o.MaxAngle).Run();
            Append(summary, (std::string(MngrName(HKNIMNGR)) + "; ").c_str());
        }
    }
    if (o.OptimizeNODE) {
        if (o.ReductVL) {
            ReduceNodes(LEIMNGR);
            Append(summary, MngrName(KNOMNGR));
        }
        if (o.ReductHA) {
            ReduceNodes(HLEIMNGR);
            Append(summary, MngrName(HKNOMNGR));
        }
    }
    if (WriteNetLog(gNetzMngr->NetName(), gNetzMngr->NetDir(), "REDUKT", "%s", summary.c_str()) != 0)
        log.Printf(LOG_ERROR, "The record REDUKT could not be written into the network's log table.\n");
    log.CloseAndShow(TXT_REDUCT_TITLE, 0);
    return 0;
}
