// The shapefile import table: the main file opened beside the attribute
// file, the shape record of each attribute record found by its number,
// checked against the record and the file, and its points written into the
// receiving element (position, end point and a pipe's bends).
#include "SOURCE/imex/ShapeImport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/MifPoints.h"
#include "SOURCE/imex/ShapeBytes.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kTxtShpNotOpened = 2809;
constexpr int kTxtUnknownShape = 3308;
constexpr int kTxtShapesLeft = 3605;
constexpr int kLogShapes = 0x80000;
constexpr uint16_t kShapePipeCode = 1002;
constexpr int kShapeRecHeader = 8;

CFldMap* ShapeFldMap(CIMEXTable* Receiver)
{
    auto* own = dynamic_cast<CZLIMEXTable*>(Receiver);
    return own ? own->FldMap() : nullptr;
}

// Entry Index of the receiving table's field map (Name without a map),
// written only when the table has that field.
void ShapePutCoord(CIMEXTable* Receiver, int* RecvPos, int Index, const char* Name, double Value)
{
    CFldMap* map = ShapeFldMap(Receiver);
    const CFldRef ref = map ? (*map)[Index] : CFldRef(Name);
    if (Receiver->GetFldByZOLVEXID(ref, nullptr, 0))
        (void)Receiver->PutFldNum(RecvPos, ref, Value, 1);
}

} // namespace

CARCINFOTable::CARCINFOTable(unsigned char* TableRec, CIMEXDBFFields* FldList) : CIMEXDBFTable(TableRec, FldList) {}

CARCINFOTable::~CARCINFOTable() = default;

std::string CARCINFOTable::ShpPathOfTable() const
{
    const std::string& path = ChosenPath();
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return {};
    const std::filesystem::path shp = path.substr(0, dot) + ".SHP";
    if (auto found = os::FindFileNoCase(shp.parent_path(), shp.filename().string()))
        return found->string();
    return shp.string();
}

int CARCINFOTable::Open(int ReadOnly, CIMEXTable* Partner)
{
    if (int rc = CIMEXDBFTable::Open(ReadOnly, Partner))
        return rc;
    mShpPath = ShpPathOfTable();
    auto shp = std::make_unique<CBinFile>();
    if (mShpPath.empty() || !shp->Open(mShpPath, "rb") || shp->Seek(SHAPE_HEADER_SIZE, SEEK_SET) != 0) {
        ReportFileError(GetStr1(kTxtShpNotOpened), mShpPath.empty() ? ChosenPath().c_str() : mShpPath.c_str());
        CIMEXDBFTable::Close();
        return -1;
    }
    mShp = std::move(shp);
    mShapeRecNo = 0;
    return 0;
}

int CARCINFOTable::Close()
{
    if (mShp) {
        const int64_t left = mShp->Remaining();
        (void)mShp->Close();
        mShp.reset();
        if (left > 0) {
            const std::string mid = std::filesystem::path(mShpPath).replace_extension(".MID").string();
            MessageDlog(GetStr1(kTxtShapesLeft), mShpPath.c_str(), mid.c_str(), int(mShapeRecNo), 0);
            CurLogPrintf(kLogShapes, "-> %d Bytes left\n", int(left));
        }
    }
    return CIMEXDBFTable::Close();
}

int CARCINFOTable::WriteRec(int* Pos)
{
    AssertFailed("Can Not Add Records to Arc Info Files so far", __FILE__, __LINE__);
    (void)CIMEXDBFTable::WriteRec(Pos);
    return 0;
}

int CARCINFOTable::SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos)
{
    return ReadShapeOfRecord(Pos ? Pos[0] : -1, Receiver, RecvPos);
}

// Moves to the content of shape record Pos + 1, passing over records with
// smaller numbers; Start and Size give the whole record. 0 or -1.
int CARCINFOTable::FindShapeRecord(int Pos, int64_t& Start, int64_t& Size)
{
    for (;;) {
        Start = mShp->Tell();
        uint8_t head[kShapeRecHeader];
        if (mShp->Remaining() < kShapeRecHeader ||
            ReadWriteData(0, head, 1, sizeof head, *mShp, mShpPath.c_str()) != sizeof head)
            return -1;
        const int32_t number = ShapeBigInt(head);
        const int32_t length = ShapeBigInt(head + 4);
        // A shape numbered ahead of the record means the record's own
        // shape is missing from the file: the record takes none.
        if (number > Pos + 1) {
            TraceMsg(0, "ReadShapeOfRecord: \"%s\" has no shape %d, the next is numbered %d\n", mShpPath.c_str(),
                     Pos + 1, int(number));
            return -1;
        }
        Size = int64_t(length) * 2 + kShapeRecHeader;
        if (length <= 0 || Size - kShapeRecHeader > mShp->Remaining()) {
            TraceMsg(0, "ReadShapeOfRecord: record %d of \"%s\" has the length %d words, beyond its file\n",
                     int(number), mShpPath.c_str(), int(length));
            return -1;
        }
        if (number == Pos + 1)
            return 0;
        if (mShp->Seek(Start + Size, SEEK_SET) != 0)
            return -1;
    }
}

int CARCINFOTable::ReadShapeContent(int64_t Size, std::vector<uint8_t>& Content)
{
    Content.assign(size_t(Size - kShapeRecHeader), 0);
    return ReadWriteData(0, Content.data(), 1, Content.size(), *mShp, mShpPath.c_str()) == Content.size() ? 0 : -1;
}

int CARCINFOTable::ReadShapeOfRecord(int Pos, CIMEXTable* Receiver, int* RecvPos)
{
    if (!mShp)
        return -1;
    if (mShapeRecNo != Pos) {
        AssertFailed("mShapeRecNo == ourRec->RecNo", __FILE__, __LINE__);
        return -1;
    }
    int64_t start = 0;
    int64_t size = 0;
    std::vector<uint8_t> content;
    if (FindShapeRecord(Pos, start, size) != 0 || ReadShapeContent(size, content) != 0)
        return -1;
    if (int rc = TakeShape(content, Pos, Receiver, RecvPos))
        return rc;
    if (mShp->Seek(start + size, SEEK_SET) != 0)
        return -1;
    ++mShapeRecNo;
    return 0;
}

int CARCINFOTable::TakeShape(const std::vector<uint8_t>& Content, int Pos, CIMEXTable* Receiver, int* RecvPos)
{
    if (Content.size() < 4)
        return -1;
    const uint8_t* c = Content.data();
    const int32_t type = ShapeInt(c);
    const bool write = Receiver && RecvPos;
    switch (type) {
    case SHAPE_NULL:
        return 0;
    case SHAPE_POINT:
    case SHAPE_POINTZ:
    case SHAPE_MULTIPOINT:
        if (Content.size() < 20)
            return -1;
        if (write) {
            ShapePutCoord(Receiver, RecvPos, CFldMap::kXPos, "XRECHTS", ShapeDouble(c + 4));
            ShapePutCoord(Receiver, RecvPos, CFldMap::kYPos, "YHOCH", ShapeDouble(c + 12));
        }
        return 0;
    case SHAPE_POLYLINE:
    case SHAPE_POLYGON:
    case SHAPE_POLYLINEZ: {
        if (Content.size() < 44)
            return -1;
        const int32_t parts = ShapeInt(c + 36);
        if (parts < 0 || int64_t(parts) * 4 + 44 > int64_t(Content.size()))
            return -1;
        return TakePoints(Content, 44 + size_t(parts) * 4, ShapeInt(c + 40), Receiver, RecvPos);
    }
    case SHAPE_MULTIPOINTZ:
        if (Content.size() < 40)
            return -1;
        return TakePoints(Content, 40, ShapeInt(c + 36), Receiver, RecvPos);
    default:
        CurLogPrintf(kLogShapes, GetStr1(kTxtUnknownShape), int(type), mShpPath.c_str(), Pos + 1);
        return 0;
    }
}

int CARCINFOTable::TakePoints(const std::vector<uint8_t>& Content, size_t At, int32_t Count, CIMEXTable* Receiver,
                              int* RecvPos)
{
    if (Count < 0 || int64_t(At) + int64_t(Count) * 16 > int64_t(Content.size())) {
        TraceMsg(0, "ReadShapeOfRecord: %d points do not fit their record in \"%s\"\n", int(Count), mShpPath.c_str());
        return -1;
    }
    if (!Receiver || !RecvPos)
        return 0;
    const bool pipe = GetElementDesc(Receiver->Typ())->TypeCode() == kShapePipeCode;
    CFldMap* map = ShapeFldMap(Receiver);
    for (int32_t k = 0; k < Count; ++k) {
        const double x = ShapeDouble(Content.data() + At + size_t(k) * 16);
        const double y = ShapeDouble(Content.data() + At + size_t(k) * 16 + 8);
        if (pipe && k > 0 && k < Count - 1) {
            if (int rc = AddMIFBend(Receiver, this, RecvPos, k, x, y))
                return rc;
        } else {
            (void)SetMIFPoint(Receiver, RecvPos, map, x, y, k);
        }
    }
    return 0;
}

CIMEXNetWork* BuildArcInfoObj(CIMEXConfig* Config, const unsigned char* Desc)
{
    if (!Config || !Desc) {
        ZLX_ASSERT(!"Config && Desc");
        return nullptr;
    }
    auto net = std::make_unique<CIMEXNetWork>(Desc, CloseTablesAfterWrite | KeepTableOrder);
    for (int i = 0; i < Config->Count(); ++i) {
        auto* list = dynamic_cast<CIMEXDBFFields*>(Config->StructArrOf(i));
        if (net->AddTable(new CARCINFOTable(Config->Table(i), list)) != 0) {
            ZLX_ASSERT(!"new CARCINFOTable(Config->Table(i), (CIMEXDBFFields *)Config->StructArrOf(i))");
            return nullptr;
        }
    }
    TraceMsg(0, "BuildArcInfoObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}
