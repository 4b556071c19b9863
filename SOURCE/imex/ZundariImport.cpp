// The ZUNDARI ASCII import: the three files opened one after the other
// through the text network, the pipe blocks read with their polyline and
// attribute lines and turned into a pipe's columns, end points and bends,
// the consumer and meter lines read by their fixed columns, and the menu
// command that runs the import into a network.
#include "SOURCE/imex/ZundariExchange.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/MifPoints.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

constexpr size_t kZunPathSize = 1024;
// A field that runs to the end of its line (the widest column a field
// definition holds).
constexpr int kZunLineEnd = 0x7FFF;

// The attribute lines of a pipe block that fill a pipe column.
struct ZunAttribute {
    int Line;
    const char* Column;
};
constexpr std::array<ZunAttribute, 7> kZunAttributes = {{
    {1, "STRANUM"},
    {2, "STRANGNR"},
    {4, "STRASSE"},
    {7, "DN"},
    {8, "RORL"},
    {9, "MATERIAL"},
    {11, "RAU"},
}};

// One fixed-column field: the columns From up to, not including, To.
struct ZunColumn {
    const char* Column;
    int Typ;
    int From;
    int To;
};
// A consumer's x value has at most ten characters before the y value
// begins; the y value runs to the end of the line, where the number's
// reading stops at the first character that is no part of it.
constexpr std::array<ZunColumn, 3> kZunConsumerColumns = {{
    {"NAME", IMEXTYPESTRING, 73, 102},
    {"XRECHTS", IMEXTYPENUM, 110, 120},
    {"YHOCH", IMEXTYPENUM, 120, kZunLineEnd},
}};
constexpr std::array<ZunColumn, 4> kZunMeterColumns = {{
    {"STRANUM", IMEXTYPESTRING, 6, 11},
    {"HAUSNUM", IMEXTYPESTRING, 12, 18},
    {"ORT", IMEXTYPESTRING, 19, 42},
    {"NAME", IMEXTYPESTRING, 73, 102},
}};

bool ZunStartsWith(const std::string& Line, const char* Tag)
{
    return Line.starts_with(Tag);
}

std::string ZunTrim(const std::string& Text)
{
    const size_t from = Text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return {};
    return Text.substr(from, Text.find_last_not_of(" \t") - from + 1);
}

std::string ZunFileName(const char* Pattern)
{
    char name[64];
    std::snprintf(name, sizeof name, Pattern, gCurMedium);
    return name;
}

bool ZunHasColumn(CIMEXTable* Table, const CFldRef& Column)
{
    return Table->GetFldByZOLVEXID(Column, nullptr, 0) != nullptr;
}

// The table of Typ over the file of Pattern with Columns, added to Net; 0,
// or -1 (asserted with What) when it cannot be added.
template <size_t N>
int ZunAddTable(CTEXTNetWork& Net, short Typ, const char* Pattern, const std::array<ZunColumn, N>& Columns,
                const char* What)
{
    auto table = std::make_unique<CZUNDARITable>(Typ, ZunFileName(Pattern));
    for (const ZunColumn& c : Columns)
        if (table->AddFld(new CTEXTFld(CFldRef(c.Column), c.Typ, c.From, c.To, 0, 0, 1.0, nullptr, nullptr)) != 0) {
            AssertFailed(What, __FILE__, __LINE__);
            return -1;
        }
    if (Net.AddTable(table.release()) != 0) {
        AssertFailed(What, __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

} // namespace

int CZUNDARINetWork::Open(int ReadOnly)
{
    if (!ReadOnly) {
        AssertFailed("Can Not Add Records", __FILE__, __LINE__);
        return -1;
    }
    return CTEXTNetWork::Open(ReadOnly);
}

CZUNDARITable::CZUNDARITable(short Typ, std::string FileName)
    : CTEXTTable(Typ, FileName.c_str(), 0), mFileName(std::move(FileName))
{
}

bool CZUNDARITable::IsPipeFile() const
{
    return Typ() == LEIMNGR;
}

int CZUNDARITable::Open(int ReadOnly, CIMEXTable* Partner)
{
    CTEXTNetWork* net = TextNet();
    if (!net)
        return -1;
    if (!ReadOnly) {
        AssertFailed("Can Not Add Records", __FILE__, __LINE__);
        return -1;
    }
    char path[kZunPathSize];
    BuildPathStr(mFileName.c_str(), net->Dir(), path, sizeof path);
    if (int rc = net->OpenFile(path, ReadOnly))
        return rc;
    mPointCount = 0;
    return CTEXTTable::Open(ReadOnly, Partner);
}

// The point lines of a block up to its "20" line. A file that ends inside
// the block gives the block as read, so that the missing attribute lines
// end the import with 11 instead of the cut-off pipe vanishing unseen.
int CZUNDARITable::ReadPoints(int* Pos)
{
    CTEXTNetWork* net = TextNet();
    for (;;) {
        const int rc = CTEXTTable::ReadRec(Pos);
        if (rc == IMEX_END_OF_DATA)
            return 0;
        if (rc)
            return rc;
        const std::string& line = net->Buff();
        if (ZunStartsWith(line, "20"))
            return 0;
        if (mPointCount >= kZundariMaxPoints) {
            AssertFailed("mPointCount < 128", __FILE__, __LINE__);
            return -1;
        }
        mX[size_t(mPointCount)] = GetLineFieldDouble(line.c_str(), 0, ";");
        mY[size_t(mPointCount)] = GetLineFieldDouble(line.c_str(), 1, ";");
        ++mPointCount;
    }
}

int CZUNDARITable::ReadRec(int* Pos)
{
    if (!IsPipeFile())
        return CTEXTTable::ReadRec(Pos);
    if (int rc = CTEXTTable::ReadRec(Pos))
        return rc;
    CTEXTNetWork* net = TextNet();
    if (!ZunStartsWith(net->Buff(), "10")) {
        AssertFailed("strncmp(Buff(), \"10\", 2) == 0", __FILE__, __LINE__);
        return -1;
    }
    // The block's "10" line stays the record's text in the import log.
    const std::string head = net->Buff();
    mPointCount = 0;
    const int rc = ReadPoints(Pos);
    net->Buff() = head;
    return rc;
}

int CZUNDARITable::WriteRec(int* /*Pos*/)
{
    AssertFailed("Can Not Add Records", __FILE__, __LINE__);
    return -1;
}

int CZUNDARITable::PutAttributes(CIMEXTable* Receiver, int* RecvPos,
                                 const std::array<std::string, kZundariAttribLines>& Lines)
{
    for (const ZunAttribute& a : kZunAttributes) {
        if (!ZunHasColumn(Receiver, CFldRef(a.Column)))
            continue;
        std::string value = ZunTrim(Lines[size_t(a.Line)]);
        // The same bytes as the text fields of the other two files give.
        AnsiUmlautsToOem(value.data());
        (void)Receiver->PutFldText(RecvPos, CFldRef(a.Column), value.c_str(), 1);
    }
    return 0;
}

// The first point is the start, the last the end (one point is both), the
// points between are the bends in order. A block without points leaves
// the coordinates as they are. The end points go into the columns that
// the receiving element table's field map gives the start and end point
// (a pipe keeps them as XRA, YHA, XRB and YHB), where the reorganisation
// and the orientation rule read them; a receiver without map takes
// XRECHTS, YHOCH, XRECHTS2 and YHOCH2.
int CZUNDARITable::PutPoints(CIMEXTable* Receiver, int* RecvPos)
{
    if (mPointCount == 0)
        return 0;
    const size_t last = size_t(mPointCount - 1);
    auto* own = dynamic_cast<CZLIMEXTable*>(Receiver);
    CFldMap* map = own ? own->FldMap() : nullptr;
    const struct {
        int Entry;
        const char* Column;
        double Value;
    } ends[] = {{CFldMap::kXPos, "XRECHTS", mX[0]},
                {CFldMap::kYPos, "YHOCH", mY[0]},
                {CFldMap::kXPos2, "XRECHTS2", mX[last]},
                {CFldMap::kYPos2, "YHOCH2", mY[last]}};
    for (const auto& end : ends) {
        const CFldRef ref = map ? (*map)[end.Entry] : CFldRef(end.Column);
        if (ZunHasColumn(Receiver, ref))
            (void)Receiver->PutFldNum(RecvPos, ref, end.Value, 1);
    }
    for (size_t k = 1; k < last; ++k)
        if (int rc = AddMIFBend(Receiver, this, RecvPos, int(k), mX[k], mY[k]))
            return rc;
    return 0;
}

int CZUNDARITable::SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos)
{
    if (!IsPipeFile())
        return CTEXTTable::SenderRecDone(Pos, Receiver, RecvPos);
    CTEXTNetWork* net = TextNet();
    if (!net)
        return -1;
    // The attribute lines are read for a passed-over block too, so that the
    // next block starts at its "10" line.
    std::array<std::string, kZundariAttribLines> lines;
    for (std::string& line : lines)
        if (int rc = net->ReadLine(line))
            return rc;
    if (Receiver && RecvPos) {
        if (int rc = PutAttributes(Receiver, RecvPos, lines))
            return rc;
        if (int rc = PutPoints(Receiver, RecvPos))
            return rc;
    }
    return CTEXTTable::SenderRecDone(Pos, Receiver, RecvPos);
}

CTEXTNetWork* BuildZUNDARIObj()
{
    auto net = std::make_unique<CZUNDARINetWork>();
    net->SetDecimalSeparator(".");
    if (net->AddTable(new CZUNDARITable(LEIMNGR, ZunFileName(kZundariPipeFile))) != 0) {
        AssertFailed("myTable = new CZUNDARITable(LEIMNGR, fileName)", __FILE__, __LINE__);
        return nullptr;
    }
    if (ZunAddTable(*net, ABNMNGR, kZundariConsumerFile, kZunConsumerColumns,
                    "myTable = new CZUNDARITable(ABNMNGR, fileName)") != 0 ||
        ZunAddTable(*net, METERMNGR, kZundariMeterFile, kZunMeterColumns,
                    "myTable = new CZUNDARITable(METERMNGR, fileName)") != 0)
        return nullptr;
    TraceMsg(0, "BuildZUNDARIObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}

int ImportZundariAscii()
{
    int useCurrent = 0;
    int kind = 0;
    std::filesystem::path netDir;
    std::filesystem::path dataDir;
    char netName[257] = "";
    char dataFile[257] = "";
    if (int rc = GetImexFiles(-1, 1, useCurrent, kind, netDir, netName, dataDir, dataFile))
        return rc;
    return RunImex(-1, 1, useCurrent, IMEXKIND_ZUNDARI, netDir, netName, dataDir, dataFile);
}
