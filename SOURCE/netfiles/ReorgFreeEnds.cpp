// Connecting free link ends: the node records are entered into a grid of
// square cells at least as wide as the tolerance, so that the nearest node
// within the tolerance of a link end is among the 3 x 3 cells around the
// end's cell. Ends without a node within reach can get a new node.
#include "SOURCE/netfiles/ReorgFreeEnds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgFreeGrid.h"
#include "SOURCE/netfiles/ReorgLinkObjs.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Texts: a table that does not open, progress of the nodes and of the
// links, ends without coordinates, a name that cannot be counted up, a
// name too long for the link's field, and the log lines of a created or
// connected start or end.
constexpr int kTxtNoTable = 2274;
constexpr int kTxtReadNodes = 2278;
constexpr int kTxtConnecting = 2899;
constexpr int kTxtNoCoords = 2900;
constexpr int kTxtNoCount = 1356;
constexpr int kTxtTooLong = 1408;
constexpr int kTxtCreated = 3779;
constexpr int kTxtStartEnd = 3780;
constexpr int kTxtEndEnd = 3781;
constexpr int kTxtConnected = 3782;
constexpr int kTxtEndNoCoord = 3783;
constexpr uint16_t kCurveClass = 1010;
constexpr const char* kMultiLayers = "#$!multiple-layers";
constexpr const char* kMultiZones = "#$!multiple-Zones";

CReorFreeEnds sgFree;
CProjectMap sgProjects;

bool HasFld(CDbObj* table, CFldRef& ref) { return table->CheckFldRef(ref) > 0; }

CFldMap* MapOf(int typ) { return ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr; }

struct NodeRec {
    double x = 0, y = 0, x2 = 0, y2 = 0;
    bool deleted = true;
    std::string name;
};

NodeRec ReadNode(CDbObj& nodes, int32_t rec)
{
    NodeRec n;
    CFldMap* map = MapOf(KNOMNGR);
    if (!map || nodes.ReadRec(rec) < 0)
        return n;
    n.deleted = nodes.GetDel() != 0;
    n.x = dGetFld(&nodes, map->Get(CFldMap::kXPos));
    n.y = dGetFld(&nodes, map->Get(CFldMap::kYPos));
    n.x2 = dGetFld(&nodes, map->Get(CFldMap::kXPos2));
    n.y2 = dGetFld(&nodes, map->Get(CFldMap::kYPos2));
    n.name = sGetFld(&nodes, map->Get(CFldMap::kKnoName));
    return n;
}

bool IsLineNode(const NodeRec& n) { return n.x2 != 0 && n.y2 != 0 && (n.x2 != n.x || n.y2 != n.y); }

double DistToNode(const NodeRec& n, double x, double y)
{
    if (!IsLineNode(n))
        return std::hypot(x - n.x, y - n.y);
    StrPartGeom rec{};
    rec.mX1d = n.x;
    rec.mY1d = n.y;
    rec.mX2d = n.x2;
    rec.mY2d = n.y2;
    const double len = std::hypot(n.x2 - n.x, n.y2 - n.y);
    rec.mLen = float(len);
    rec.mUx = float((n.x2 - n.x) / len);
    rec.mUy = float((n.y2 - n.y) / len);
    return StrPartDistToPoint(&rec, CWorldPoint(x, y), nullptr);
}

// Whether a node of that name is barred by the link's layer or zone.
bool BarredByRule(const std::string& name, std::string_view layer, std::string_view zone)
{
    const ReorOptions& o = gReorData.options;
    if (o.layers) {
        const auto it = sgFree.layers.find(name);
        if (it != sgFree.layers.end() && it->second != layer)
            return true;
    }
    if (o.zones) {
        const auto it = sgFree.zones.find(name);
        if (it != sgFree.zones.end() && it->second != zone)
            return true;
    }
    return false;
}

// Notes value for name, or the marker when the name has another value.
void NoteValue(CReorNameMap& map, const std::string& name, const std::string& value, const char* marker)
{
    const auto [it, added] = map.try_emplace(name, value);
    if (!added && it->second != value)
        it->second = marker;
}

void EnterNode(const NodeRec& n, int32_t rec)
{
    if (IsLineNode(n))
        sgFree.grid.AddLine(n.x, n.y, n.x2, n.y2, rec);
    else
        sgFree.grid.Add(n.x, n.y, rec);
    sgFree.names.Add(CReorEntry(n.name, rec, 0));
}

// The layers and zones of every pipe; -1 when the table does not open or
// on a cancel.
int NotePipeLayers(const char* netName, const std::filesystem::path& dir)
{
    CDbObj pipes;
    if (ReorgOpenTypeTable(LEIMNGR, netName, dir, pipes) != 0) {
        ReportFileError(nullptr, NetFileName(LEIMNGR, netName, dir).c_str());
        return -1;
    }
    pipes.CheckFldRef(gReorData.PZONE);
    ReorgSetFldMap(LEIMNGR, &pipes);
    const std::string progress = ReorgText(kTxtReadNodes, ReorgTypeName(LEIMNGR));
    const int32_t count = pipes.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, "%s", progress.c_str()) != 0)
            return -1;
        if (pipes.ReadRec(r) < 0)
            return -1;
        ReorgNoteLayerZone(&pipes, LEIMNGR);
    }
    return 0;
}

// The link being connected and what its ends did.
struct LinkCtx {
    CDbObj& links;
    int typ;
    CFldMap& map;
    CDbObj& nodes;
    CDbObj* curves;
    int32_t r;
    int created = 0;
    int connected = 0;
    int noCoord = 0;
    // The table whose record could not be written: the pass stops.
    CDbObj* failed = nullptr;
};

// The fields of one end: number, name, position, and the other end's
// number.
struct EndFields {
    CFldRef& no;
    CFldRef& name;
    CFldRef& x;
    CFldRef& y;
    CFldRef& otherNo;
};

EndFields FieldsOf(CFldMap& map, int end)
{
    if (end == 0)
        return {map.Get(CFldMap::kKnoNo), map.Get(CFldMap::kKnoName), map.Get(CFldMap::kXPos),
                map.Get(CFldMap::kYPos), map.Get(CFldMap::kEndNo)};
    return {map.Get(CFldMap::kEndNo), map.Get(CFldMap::kEndName), map.Get(CFldMap::kXPos2), map.Get(CFldMap::kYPos2),
            map.Get(CFldMap::kKnoNo)};
}

// The entry of the link that knows its end curve points: by the link's id,
// else by its end names.
CReorEntry* CurveEntry(LinkCtx& c)
{
    char buf[IDNAME_BUFSIZE] = {};
    if (GetIDName(uint16_t(c.typ), &c.links, &c.map, buf, sizeof buf, 1)) {
        OemUmlautsToAnsi(buf);
        CReorEntry* byId = buf[0] ? gReorData.idIndex.Find(buf) : nullptr;
        if (byId && byId->firstCurveOrder != 0)
            return byId;
    }
    return ReorgFindStrByNames(&c.links, c.typ, nullptr);
}

// Marks a curve point deleted; false when the curve point marked before
// could not be written.
bool DeleteCurveRec(CDbObj& curves, int32_t rec)
{
    if (rec < 0 || rec >= curves.RecCount())
        return true;
    if (curves.ReadRec(rec) < 0)
        return false;
    curves.SetDel();
    return true;
}

// The position of an end without coordinates from the link's first or
// last curve point; those curve points are deleted when connecting. Only
// curve points that were really seen count: a link without them leaves
// the end as it is and deletes nothing.
bool PositionFromCurves(LinkCtx& c, int end, bool connect, double& x, double& y)
{
    CReorEntry* e = CurveEntry(c);
    if (!e)
        return false;
    const bool known = end == 0 ? e->firstCurveOrder != 0 : e->lastCurveOrder != 0;
    if (!known)
        return false;
    x = end == 0 ? e->point1.x : e->point2.x;
    y = end == 0 ? e->point1.y : e->point2.y;
    if (connect && c.curves->RecCount() > 0) {
        if (e->firstCurveOrder != 0 && !DeleteCurveRec(*c.curves, e->firstCurveRec))
            c.failed = c.curves;
        if (e->lastCurveOrder != 0 && !DeleteCurveRec(*c.curves, e->lastCurveRec))
            c.failed = c.curves;
    }
    return true;
}

// The end's name for a new node: its own when free, else the next name
// from the prefix. False when the prefix cannot be counted up.
bool NewNodeName(CDbObj& nodes, std::string& name)
{
    if (!name.empty() && !sgFree.names.Find(name))
        return true;
    CFldMap* map = MapOf(KNOMNGR);
    const int16_t col = map ? nodes.CheckFldRef(map->Get(CFldMap::kKnoName)) : 0;
    const int width = std::clamp(col > 0 ? nodes.FldLen(col, 0) : 0, 1, 254);
    char prefix[256] = {};
    char plain[256] = {};
    std::snprintf(prefix, sizeof prefix, "%s", gReorData.options.prefix);
    do {
        if (IncrementNumberSuffix(prefix, plain, width, 1) != 0) {
            const std::string text = ReorgText(kTxtNoCount, gReorData.options.prefix);
            MessageDlog("%s", text.c_str());
            StatusLog2Msg(kReorProblem, kReorCategory, "%s", text.c_str());
            return false;
        }
    } while (sgFree.names.Find(plain));
    // The pattern keeps counting from the name just made.
    const size_t keep = std::min(std::strlen(prefix), sizeof gReorData.options.prefix - 1);
    std::memcpy(gReorData.options.prefix, prefix, keep);
    gReorData.options.prefix[keep] = '\0';
    name = plain;
    return true;
}

// A write cut short may have left part of the record over the end mark of
// the file; the mark goes back, so that readers that stop at it see no
// blank record. The count was never raised.
void RestoreEndMark(CDbObj& nodes)
{
    dfile* d = nodes.Dbf();
    const char eof = char(kDbfEofByte);
    if (d && d->file.Seek(int64_t(d->f_maxpos)))
        (void)d->file.Write(&eof, 1); // best effort: the append has failed already
}

// A new node record at (x, y); its number, or 0 when it could not be
// written. The record is written once, filled: a write that fails leaves
// the table without it, never with a blank record.
int32_t AppendNode(CDbObj& nodes, const std::string& name, double x, double y)
{
    CFldMap* map = MapOf(KNOMNGR);
    if (!map || nodes.Append(0, 1) != 0)
        return 0;
    const int32_t n = nodes.RecCount();
    PutFldText(&nodes, map->Get(CFldMap::kKnoName), name);
    PutFld(&nodes, map->Get(CFldMap::kXPos), x);
    PutFld(&nodes, map->Get(CFldMap::kXPos2), x);
    PutFld(&nodes, map->Get(CFldMap::kYPos), y);
    PutFld(&nodes, map->Get(CFldMap::kYPos2), y);
    if (HasFld(&nodes, map->Get(CFldMap::kZolvexID))) {
        char id[64] = {};
        PutFldText(&nodes, map->Get(CFldMap::kZolvexID), MakeUniqueIDName(id, KNOMNGR, n));
    }
    if (nodes.WriteNewRec() != 0) {
        RestoreEndMark(nodes);
        return 0;
    }
    sgFree.grid.Add(x, y, n - 1);
    sgFree.names.Add(CReorEntry(name, n - 1, 0));
    return n;
}

// Takes node n for the end: -1 when the user kept the end as it was.
int TakeNode(LinkCtx& c, EndFields& f, int32_t n, std::string& name)
{
    name = ReadNode(c.nodes, n - 1).name;
    const int16_t col = c.links.CheckFldRef(f.name);
    if (col > 0 && int(name.size()) > c.links.FldLen(col, 0)) {
        const char* label = c.links.FldLabel(col);
        const std::string text = ReorgText(kTxtTooLong, name.c_str(), label ? label : "", c.links.FileName());
        if (!AskContinue(&gReorData.dontAskNameLength, "%s", text.c_str()))
            return -1;
    }
    return 0;
}

// One end in connect mode, after the search: joined to node n, or to a new
// node when n is 0 and nodes may be created. 0, or -1 when nothing was
// done for a reason the user was told.
int ConnectEnd(LinkCtx& c, int end, EndFields& f, int32_t n, bool fromGeometry, double x, double y)
{
    std::string name;
    int message = kTxtConnected;
    if (n != 0) {
        if (TakeNode(c, f, n, name) != 0)
            return -1;
        ++c.connected;
    } else {
        if (!gReorData.options.createNodes)
            return 0;
        name = sGetFld(&c.links, f.name);
        if (!NewNodeName(c.nodes, name))
            return -1;
        n = AppendNode(c.nodes, name, x, y);
        if (n == 0) {
            c.failed = &c.nodes;
            return -1;
        }
        message = kTxtCreated;
        ++c.created;
    }
    PutFldText(&c.links, f.name, name);
    PutFld(&c.links, f.no, n);
    if (fromGeometry) {
        PutFld(&c.links, f.x, x);
        PutFld(&c.links, f.y, y);
    }
    ReorgNoteLayerZone(&c.links, c.typ);
    CurLogPrintf(kReorAction, GetStr1(message), int(n), name.c_str(), GetStr2(end == 0 ? kTxtStartEnd : kTxtEndEnd),
                 ReorgCaption(c.typ), int(c.r + 1));
    return 0;
}

// One end of the current link: in search mode (outNo given) only the
// nearest node and its distance; else connected. 0, or -1 when the end
// has no coordinates or was left as it was.
int ReorgConnectStrEnd(LinkCtx& c, int end, int32_t* outNo, double* outDist)
{
    EndFields f = FieldsOf(c.map, end);
    if (lGetFld(&c.links, f.no) != 0)
        return 0;
    double x = dGetFld(&c.links, f.x);
    double y = dGetFld(&c.links, f.y);
    const double x0 = dGetFld(&c.links, c.map.Get(CFldMap::kXPos));
    const double y0 = dGetFld(&c.links, c.map.Get(CFldMap::kYPos));
    const std::string layer = ReorgStrLayer(&c.links, c.map);
    const std::string zone = ReorgStrZone(&c.links, c.typ);
    bool fromGeometry = false;
    if ((x == 0 || y == 0 || (end == 1 && x == x0 && y == y0)) && c.curves)
        fromGeometry = PositionFromCurves(c, end, outNo == nullptr, x, y);
    if (x == 0 && y == 0) {
        if (!outNo) {
            ++c.noCoord;
            CurLogPrintf(kReorProblem, GetStr1(kTxtEndNoCoord), ReorgCaption(c.typ), int(c.r + 1));
        }
        return -1;
    }
    const int32_t exclude = lGetFld(&c.links, f.otherNo);
    if (outNo) {
        *outNo = ReorgNearestKno(c.nodes, x, y, exclude, outDist, layer, zone);
        return 0;
    }
    const int32_t n = ReorgNearestKno(c.nodes, x, y, exclude, nullptr, layer, zone);
    return ConnectEnd(c, end, f, n, fromGeometry, x, y);
}

// Both ends of the current link, the nearer one first when both would
// take the same node; after a failed write nothing more.
void ConnectLink(LinkCtx& c)
{
    int32_t startNode = 0, endNode = 0;
    double startDist = 0, endDist = 0;
    (void)ReorgConnectStrEnd(c, 0, &startNode, &startDist);
    (void)ReorgConnectStrEnd(c, 1, &endNode, &endDist);
    const bool endFirst = startNode != 0 && startNode == endNode && startDist > endDist;
    (void)ReorgConnectStrEnd(c, endFirst ? 1 : 0, nullptr, nullptr);
    if (!c.failed)
        (void)ReorgConnectStrEnd(c, endFirst ? 0 : 1, nullptr, nullptr);
}

// The curve-point table of link type typ, when it has one.
bool OpenCurves(int typ, const char* netName, const std::filesystem::path& dir, CDbObj& curves)
{
    CElementDesc* desc = gElementMngr->Get(typ);
    const int curveTyp = desc->GetParentMngr(kCurveClass, 1);
    return curveTyp > 0 && ReorgOpenTypeTable(curveTyp, netName, dir, curves) == 0;
}


// The options for this run: the caller's, or the dialog's. -1 on a cancel.
int TakeOptions(const ReorOptions* options)
{
    ReorOptions& o = gReorData.options;
    o.createNodes = 1;
    if (options) {
        o = *options;
        if (IsBlankStr(o.prefix))
            std::snprintf(o.prefix, sizeof o.prefix, "%s", gNewObjPrefs.KNam);
        return 0;
    }
    std::snprintf(o.prefix, sizeof o.prefix, "%s", gNewObjPrefs.KNam);
    o.layers = gOptn.DenyConnectLayers;
    o.zones = gOptn.DenyConnectPressClass;
    if (RunReorgOptionsDlg(&o) != 0)
        return -1;
    std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "%.11s", o.prefix);
    gOptn.DenyConnectLayers = o.layers;
    gOptn.DenyConnectPressClass = o.zones;
    return 0;
}

// The cell unit of the network: 1 for metres, 0.001 otherwise; -1 when the
// general parameters do not open.
double CellUnit(const char* netName, const std::filesystem::path& dir)
{
    CDbObj gen;
    if (ReorgOpenTypeTable(GENMNGR, netName, dir, gen) != 0) {
        ReportFileError(ReorgCaption(GENMNGR), NetFileName(GENMNGR, netName, dir).c_str());
        return -1;
    }
    CFldRef metres("OPTNMETER");
    return bGetRecFld(&gen, 0, metres) ? 1.0 : 0.001;
}

} // namespace

CReorFreeEnds& ReorgFreeEndData() { return sgFree; }

void ReorgUpdateExtent(int typ, CDbObj* table)
{
    CFldMap* map = MapOf(typ);
    if (!map || !HasFld(table, map->Get(CFldMap::kXPos)) || !HasFld(table, map->Get(CFldMap::kYPos)))
        return;
    const auto widen = [](double x, double y) {
        if (x == 0 || y == 0)
            return;
        gReorData.minX = std::min(gReorData.minX, x);
        gReorData.maxX = std::max(gReorData.maxX, x);
        gReorData.minY = std::min(gReorData.minY, y);
        gReorData.maxY = std::max(gReorData.maxY, y);
    };
    widen(dGetFld(table, map->Get(CFldMap::kXPos)), dGetFld(table, map->Get(CFldMap::kYPos)));
    widen(dGetFld(table, map->Get(CFldMap::kXPos2)), dGetFld(table, map->Get(CFldMap::kYPos2)));
}

void ReorgFreeGrid()
{
    sgFree.grid.Clear();
    sgFree.names.Clear();
    sgFree.layers.clear();
    sgFree.zones.clear();
}

std::string ReorgStrLayer(CDbObj* table, CFldMap& fieldMap)
{
    std::string layer = sGetFld(table, fieldMap.Get(CFldMap::kLayer));
    if (layer.empty())
        return sGetFld(table, fieldMap.Get(CFldMap::kTyp));
    const CProjectRec* project = sgProjects.FindID(uint16_t(std::atol(layer.c_str())));
    if (project && project->mDefaultMngr != 0)
        layer.clear();
    return layer;
}

std::string ReorgStrZone(CDbObj* table, int typ)
{
    return typ == LEIMNGR ? sGetFld(table, gReorData.PZONE) : std::string();
}

void ReorgNoteLayerZone(CDbObj* table, int typ)
{
    CFldMap* map = MapOf(typ);
    if (!map || table->GetDel())
        return;
    const std::string layer = ReorgStrLayer(table, *map);
    const std::string zone = ReorgStrZone(table, typ);
    for (const int entry : {CFldMap::kKnoName, CFldMap::kEndName}) {
        const std::string name = sGetFld(table, map->Get(entry));
        if (name.empty())
            continue;
        if (!layer.empty())
            NoteValue(sgFree.layers, name, layer, kMultiLayers);
        if (!zone.empty())
            NoteValue(sgFree.zones, name, zone, kMultiZones);
    }
}

int32_t ReorgNearestKno(CDbObj& nodeTable, double x, double y, int32_t excludeNo, double* outDist,
                        std::string_view layer, std::string_view zone)
{
    const double tolerance = gReorData.options.tolerance;
    double best = 1e20;
    int32_t result = 0;
    for (const CReorCell& cell : CReorGrid::SearchOrder(sgFree.grid.CellOf(x, y))) {
        const std::vector<int32_t>* entries = sgFree.grid.At(cell);
        if (!entries)
            continue;
        for (const int32_t rec : *entries) {
            if (rec + 1 == excludeNo)
                continue;
            const NodeRec n = ReadNode(nodeTable, rec);
            if (n.deleted || BarredByRule(n.name, layer, zone))
                continue;
            const double d = DistToNode(n, x, y);
            if (d <= tolerance && d < best) {
                best = d;
                result = rec + 1;
                if (outDist)
                    *outDist = best;
            }
        }
    }
    return result;
}

int ReorgReadKnoGrid(const char* netName, const std::filesystem::path& dir, CDbObj& nodeTable)
{
    if (ReorgOpenTypeTable(KNOMNGR, netName, dir, nodeTable) != 0) {
        ReportFileError(GetStr1(kTxtNoTable), NetFileName(KNOMNGR, netName, dir).c_str());
        return -1;
    }
    ReorgSetFldMap(KNOMNGR, &nodeTable);
    const std::string progress = ReorgText(kTxtReadNodes, ReorgTypeName(KNOMNGR));
    const int32_t count = nodeTable.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, "%s", progress.c_str()) != 0)
            return -1;
        const NodeRec n = ReadNode(nodeTable, r);
        if (!n.deleted)
            EnterNode(n, r);
    }
    if ((gReorData.options.layers || gReorData.options.zones) && NotePipeLayers(netName, dir) != 0)
        return -1;
    StatusAddPos(count);
    return 0;
}

int ReorgConnectStrType(const char* netName, const std::filesystem::path& dir, int strTyp, CDbObj& nodeTable)
{
    CDbObj links;
    if (ReorgOpenTypeTable(strTyp, netName, dir, links) != 0) {
        ReportFileError(GetStr1(kTxtNoTable), NetFileName(uint16_t(strTyp), netName, dir).c_str());
        return -1;
    }
    CFldMap* map = MapOf(strTyp);
    if (!map)
        return -1;
    CDbObj curves;
    const bool withCurves = OpenCurves(strTyp, netName, dir, curves);
    if (strTyp == LEIMNGR)
        links.CheckFldRef(gReorData.PZONE);
    LinkCtx c{links, strTyp, *map, nodeTable, withCurves ? &curves : nullptr, 0};
    const int32_t count = links.RecCount();
    int result = 0;
    for (int32_t r = 0; r < count && result == 0 && !c.failed; ++r) {
        if (StatusProgress(50, 1, r + 1, count, GetStr1(kTxtConnecting), ReorgTypeName(strTyp), c.created,
                           c.connected) != 0 ||
            links.ReadRec(r) < 0) {
            result = -1;
            break;
        }
        c.r = r;
        if (!links.GetDel())
            ConnectLink(c);
    }
    StatusAddPos(count);
    if (!c.failed && links.Flush() < 0)
        c.failed = &links;
    if (!c.failed && withCurves && curves.Flush() < 0)
        c.failed = &curves;
    if (!c.failed && nodeTable.Flush() < 0)
        c.failed = &nodeTable;
    if (c.failed) {
        ReportFileError(nullptr, c.failed->Path());
        result = kReorWriteFailed;
    }
    gReorData.snapCreated += c.created;
    gReorData.snapConnected += c.connected;
    if (c.noCoord != 0) {
        const std::string text = ReorgText(kTxtNoCoords, c.noCoord);
        MessageDlog("%s", text.c_str());
        StatusLog2Msg(kReorWarning, kReorCategory, "%s", text.c_str());
    }
    return result;
}

int ReorgConnectFreeEnds(const char* netName, const std::filesystem::path& dir, const ReorOptions* options)
{
    if (TakeOptions(options) != 0)
        return -1;
    const double unit = CellUnit(netName, dir);
    if (unit < 0)
        return -1;
    (void)sgProjects.ReadWrite(0, NetFileName(PROJECTMNGR, netName, dir).c_str());
    const double cell = std::max(double(gReorData.options.tolerance), unit);
    const bool hasExtent = gReorData.minX <= gReorData.maxX && gReorData.minY <= gReorData.maxY;
    sgFree.grid.Setup(hasExtent ? gReorData.minX : 0, hasExtent ? gReorData.minY : 0, cell);
    CDbObj nodes;
    int result = ReorgReadKnoGrid(netName, dir, nodes);
    const int32_t created = gReorData.snapCreated;
    for (int typ = 1; result == 0 && gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = gElementMngr->HasDesc(typ) ? gElementMngr->Get(typ) : nullptr;
        if (desc && desc->IsStrek() && desc->ParentCount() > 0 && desc->Parent(0) == KNOMNGR && ReorgHasFldMap(typ))
            result = ReorgConnectStrType(netName, dir, typ, nodes);
    }
    // The record count of new nodes goes into the header here, where its
    // failure can still fail the pass; closing would only trace it.
    if (result != kReorWriteFailed && gReorData.snapCreated != created && nodes.WriteHeader() != 0) {
        ReportFileError(nullptr, nodes.Path());
        result = kReorWriteFailed;
    }
    sgProjects.Clear();
    return result;
}
