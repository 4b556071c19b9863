// Consumer offsets and the interpolation of node coordinates.
#include "SOURCE/netfiles/ReorgInterp.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <string>

namespace {

// Network log action of a reorganisation.
constexpr int kReorLogAction = 6;
constexpr const char* kSrc = "KYXREOR3";
constexpr int kNodes = 1;
constexpr int kPipes = 2;
constexpr int kGenParams = 12;
// Consumers at one node are drawn this far apart.
constexpr double kOffsetStep = 1000;
// Steps the walk takes before it gives up.
constexpr int kMaxDepth = 10;

// The links entered at node n of the connection list; null beyond it.
const CGrowArr* ConEntry(int32_t n)
{
    if (!gConList || n <= 0 || n > gKnoConList.Count())
        return nullptr;
    return &gConList[n];
}

// Whether the consumer's offset is asked for and granted.
bool OffsetGranted()
{
    if (gReorData.consumerOffsetAnswer == -1) {
        const std::string question = GetStr1(2727);
        gReorData.consumerOffsetAnswer = AskYesNo("%s", question.c_str()) == 1 ? 1 : 0;
        WriteNetLogEvent(gReorData.netName.c_str(), gReorData.dir, kReorLogAction, "%s", GetStr1(2728));
        StatusLog2Msg(kReorAction, kReorCategory, "%s -> %s", question.c_str(),
                      ReorgLabel(gReorData.consumerOffsetAnswer == 1 ? 220 : 2128).c_str());
    }
    return gReorData.consumerOffsetAnswer == 1;
}

// Whether the coordinates are in metres (OPTNMETER of the general
// parameters): 0 or 1, or -1 when the table does not open.
int MetreNetwork()
{
    CDbObj gen;
    if (ReorgOpenTypeTable(kGenParams, gReorData.netName.c_str(), gReorData.dir, gen) != 0) {
        ReportFileError(ReorgCaption(kGenParams), NetFileName(uint16_t(kGenParams), gReorData.netName.c_str(), gReorData.dir).string().c_str());
        return -1;
    }
    CFldRef optnMeter("OPTNMETER");
    const int metres = gen.RecCount() > 0 ? bGetRecFld(&gen, 0, optnMeter) : 0;
    gen.Close();
    return metres ? 1 : 0;
}

struct Found {
    int32_t pipe = 0;
    double x = 0, y = 0, z = 0, length = 0;
};

// Places node b and writes it at once, so that a failed write is this
// node's and not lost in the next read; 1 when it got a position, -1 when
// it could not be written.
int InterpolateOne(int32_t b, CDbObj& nodes, CDbObj& pipes, CFldMap& nodeMap, bool metres)
{
    Found a;
    int32_t leave = 0;
    a.pipe = FindCoordKnoAlongStr(b, nodes, pipes, 0, a.x, a.y, a.length, a.z, 0, &leave);
    Found c;
    c.pipe = FindCoordKnoAlongStr(b, nodes, pipes, leave, c.x, c.y, c.length, c.z, 0);
    double x = 0, y = 0, z = 0;
    if (!a.pipe && !c.pipe) {
        TraceMsg(0, "Cant interpolate Kno NO %ld (! Str1 && ! Str2)\n", long(b));
        return 0;
    }
    if (a.pipe && c.pipe) {
        // Lengths that cancel out (a negative length in a table) weigh like
        // a length of 0: halfway, never a division by zero.
        const double sum = a.length + c.length;
        const double m = (a.length == 0 || c.length == 0 || sum == 0) ? 0.5 : a.length / sum;
        x = a.x + (c.x - a.x) * m;
        y = a.y + (c.y - a.y) * m;
        z = a.z + (c.z - a.z) * m;
    } else {
        const Found& one = a.pipe ? a : c;
        const double length = one.length == 0 ? 1000 : one.length;
        x = one.x;
        y = one.y + (metres ? length : length / 1000);
        z = one.z;
    }
    if (nodes.ReadRec(b - 1) < 0)
        return -1;
    PutFld(&nodes, nodeMap.Get(CFldMap::kXPos), x);
    PutFld(&nodes, nodeMap.Get(CFldMap::kYPos), y);
    PutFld(&nodes, nodeMap.Get(CFldMap::kGeoH), z);
    if (nodes.Flush() < 0)
        return -1;
    TraceMsg(0, "Kno No %ld successfully interpolatet\n", long(b));
    return 1;
}

} // namespace

void ReorgConsumerOffset(CDbObj* consumerTable, int32_t recIdx)
{
    CFldMap* map = ReorgFldMap(5);
    if (!map || consumerTable->GetDel())
        return;
    const int32_t node = lGetFld(consumerTable, map->Get(CFldMap::kKnoNo));
    if (node == 0)
        return;
    const std::string name = sGetFld(consumerTable, map->Get(CFldMap::kKnoName));
    if (CReorEntry* entry = name.empty() ? nullptr : gReorData.nameIndex.Find(name))
        ++entry->consumerCount;
    const CGrowArr* before = ConEntry(node);
    const int32_t count = before ? before->Count() : 0;
    if (gReorData.consumerOffsetAnswer != 0 && dGetFld(consumerTable, map->Get(CFldMap::kDeltaX)) == 0 &&
        count > 0 && OffsetGranted())
        PutFld(consumerTable, map->Get(CFldMap::kDeltaY), kOffsetStep * count);
    AddStrToGlobalConList(node, 0, recIdx + 1);
}

int32_t FindCoordKnoAlongStr(int32_t knoNo, CDbObj& theDB, CDbObj& strDB, int32_t excludeStr, double& x, double& y,
                             double& length, double& z, int depth, int32_t* leave)
{
    if (depth > kMaxDepth) {
        TraceMsg(0, "To much recursion\n");
        return 0;
    }
    const CGrowArr* links = ConEntry(knoNo);
    int32_t p = 0;
    for (int32_t k = 0; links && (p = links->Get(k)) != 0 && p == excludeStr; ++k) {
    }
    if (p == 0) {
        TraceMsg(0, "No more Connection from Kno %ld\n", long(knoNo));
        return 0;
    }
    if (leave)
        *leave = p;
    CFldMap* pipeMap = ReorgFldMap(kPipes);
    CFldMap* nodeMap = ReorgFldMap(kNodes);
    if (!pipeMap || !nodeMap)
        return 0;
    const int32_t start = lGetRecFld(&strDB, p - 1, pipeMap->Get(CFldMap::kKnoNo));
    const int32_t end = lGetFld(&strDB, pipeMap->Get(CFldMap::kEndNo));
    length += lGetFld(&strDB, pipeMap->Get(CFldMap::kRorl));
    const int32_t other = start == knoNo ? end : start;
    if (other == 0) {
        TraceMsg(0, "Invalid Nodenum on Pipe %ld\n", long(p));
        return 0;
    }
    x = dGetRecFld(&theDB, other - 1, nodeMap->Get(CFldMap::kXPos));
    y = dGetFld(&theDB, nodeMap->Get(CFldMap::kYPos));
    z = dGetFld(&theDB, nodeMap->Get(CFldMap::kGeoH));
    if (x == 0 || y == 0)
        return FindCoordKnoAlongStr(other, theDB, strDB, p, x, y, length, z, depth + 1);
    return p;
}

int InterpolateKnoCoords(const char* /*netName*/, const std::filesystem::path& /*dir*/)
{
    if (!gConList) {
        AssertFailed("ConList != NULL", kSrc, 31);
        return -1;
    }
    const int metres = MetreNetwork();
    if (metres < 0)
        return -1;
    CDbObj nodes;
    if (ReorgOpenTypeTable(kNodes, gReorData.netName.c_str(), gReorData.dir, nodes) != 0) {
        ReportFileError(GetStr1(2274), NetFileName(uint16_t(kNodes), gReorData.netName.c_str(), gReorData.dir).string().c_str());
        return -1;
    }
    CDbObj pipes;
    if (ReorgOpenTypeTable(kPipes, gReorData.netName.c_str(), gReorData.dir, pipes) != 0) {
        ReportFileError(nullptr, NetFileName(uint16_t(kPipes), gReorData.netName.c_str(), gReorData.dir).string().c_str());
        return -1;
    }
    ReorgSetFldMap(kNodes, &nodes);
    ReorgSetFldMap(kPipes, &pipes);
    CFldMap* nodeMap = ReorgFldMap(kNodes);
    if (!nodeMap || !ReorgFldMap(kPipes))
        return -1;
    int count = 0;
    const int32_t total = nodes.RecCount();
    for (int32_t b = 1; b <= total; ++b) {
        (void)StatusProgress(50, 1, b, total, GetStr1(2723), count);
        const double x = dGetRecFld(&nodes, b - 1, nodeMap->Get(CFldMap::kXPos));
        if (x != 0 || dGetFld(&nodes, nodeMap->Get(CFldMap::kYPos)) != 0)
            continue;
        const int placed = InterpolateOne(b, nodes, pipes, *nodeMap, metres == 1);
        if (placed < 0) {
            ReportFileError(nullptr, nodes.Path());
            return kReorWriteFailed;
        }
        count += placed;
    }
    nodes.Close();
    pipes.Close();
    WriteNetLogEvent(gReorData.netName.c_str(), gReorData.dir, kReorLogAction, GetStr1(2724), count);
    StatusLog2Msg(kReorAction, kReorCategory, GetStr1(2724), count);
    return 0;
}
