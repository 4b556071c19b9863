// The shapefile export command: the output path, the loop over the element
// types written as geometry with the status window, and per type its main
// and index files record by record and its attribute file copied from the
// network's table (written first with the records in memory) with valid
// field names.
#include "SOURCE/imex/ShapeExport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/imex/ShapeBytes.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kTxtGeoSaveTitle = 3092;
constexpr int kTxtShapeExporting = 3095;
constexpr uint16_t kBendTypeCode = 1010;
constexpr int kShapeOverwriteAskAll = 0;

int gShapeOverwriteAll = 0;

} // namespace

ShapeBox GeoExportNetBox()
{
    ShapeBox box;
    if (!gNetzMngr || !gNetzMngr->Data())
        return box;
    CWRect border = gNetzMngr->Data()->Border;
    if (border.GetType() != World)
        (void)border.Convert(World, gApplWin.GSSyMax);
    box.XMin = std::min(border.x1, border.x2);
    box.YMin = std::min(border.y1, border.y2);
    box.XMax = std::max(border.x1, border.x2);
    box.YMax = std::max(border.y1, border.y2);
    return box;
}

namespace {

int ShapeTypeOf(const CElementDesc& Desc)
{
    if (Desc.IsStrek())
        return SHAPE_POLYLINE;
    if (Desc.IsFreeMoveable() || Desc.IsInLineStrDep() || Desc.IsKnoDependent())
        return SHAPE_POINT;
    return SHAPE_NULL;
}

int ShapePointRecord(CCoreGraficObj* Obj, const CElementDesc& Desc, CShapeBytes& Rec)
{
    const CWorldPoint* pos = GeoExportPointPos(Obj);
    if (!pos)
        return -1;
    Rec.BigInt(10);
    Rec.Int(SHAPE_POINT);
    const double shift = Desc.IsKnoDependent() ? GeoKnoDepShift() : 0.0;
    WriteShapePoint(Rec, pos->WorldX() + shift, pos->WorldY());
    return 0;
}

int ShapeLinkRecord(CStrObj* Link, CShapeBytes& Rec)
{
    std::vector<const CWorldPoint*> points;
    if (GeoLinkPoints(Link, points) != 0)
        return -1;
    float rect[4] = {};
    Link->CalcRect(rect);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    DevToWorld(rect[0], rect[1], &x1, &y1, 0);
    DevToWorld(rect[2], rect[3], &x2, &y2, 0);
    const int n = int(points.size());
    Rec.BigInt((n * 16 + 48) / 2);
    Rec.Int(SHAPE_POLYLINE);
    Rec.Double(std::min(x1, x2));
    Rec.Double(std::min(y1, y2));
    Rec.Double(std::max(x1, x2));
    Rec.Double(std::max(y1, y2));
    Rec.Int(1);
    Rec.Int(n);
    Rec.Int(0);
    for (const CWorldPoint* p : points)
        WriteShapePoint(Rec, p->WorldX(), p->WorldY());
    return 0;
}

struct ShapeOutputs {
    std::unique_ptr<CBinFile> shp;
    std::unique_ptr<CBinFile> shx;
    std::string shpPath;
    std::string shxPath;
};

// Writes one object's record into the main file and its entry into the
// index file. 0 or -1.
int WriteShapeObject(CCoreGraficObj* Obj, const CElementDesc& Desc, int ShapeType, ShapeOutputs& Out)
{
    const int64_t start = Out.shp->Tell();
    CShapeBytes rec;
    rec.BigInt(Obj->ArrNo());
    const int built = ShapeType == SHAPE_POINT ? ShapePointRecord(Obj, Desc, rec)
                                               : (dynamic_cast<CStrObj*>(Obj)
                                                      ? ShapeLinkRecord(dynamic_cast<CStrObj*>(Obj), rec)
                                                      : -1);
    if (built != 0) {
        TraceMsg(0, "ExportShapeType: %s %d has no position\n", Desc.IDTag(), int(Obj->ArrNo()));
        return -1;
    }
    const int32_t length = ShapeBigInt(rec.Bytes().data() + 4);
    if (rec.WriteTo(*Out.shp, Out.shpPath) != 0)
        return -1;
    if (start + length * 2 + 8 != Out.shp->Tell()) {
        InternalError("LastPos + Length * 2 + 8 == ftell(ShapeFile)", 0, __FILE__, __LINE__);
        return -1;
    }
    CShapeBytes index;
    index.BigInt(int32_t(start / 2));
    index.BigInt(length);
    return index.WriteTo(*Out.shx, Out.shxPath);
}

int WriteShapeObjects(uint16_t Typ, int ShapeType, ShapeOutputs& Out)
{
    CKyxObjArr* mngr = gNetzMngr->Obj(Typ);
    const CElementDesc& desc = *mngr->Desc();
    const int32_t count = mngr->Count();
    for (int32_t i = 1; i <= count; ++i) {
        CCoreGraficObj* obj = mngr->GetObj(i);
        if (!obj || obj->IsDeleted())
            continue;
        if (StatusProgress(1, 1, i, count, GetStr1(2622), desc.Name()))
            return -1;
        if (WriteShapeObject(obj, desc, ShapeType, Out) != 0)
            return -1;
    }
    return 0;
}

// Closes a written file; -1 when the close failed.
int CloseShapeFile(std::unique_ptr<CBinFile>& File, const std::string& Path)
{
    if (!File)
        return 0;
    const int result = File->Close();
    File.reset();
    if (result == 0)
        return 0;
    ReportExportWriteError(Path.c_str());
    return -1;
}

// The bends of a pipe type must be in memory before its records are built.
void LoadShapeBends(uint16_t Typ)
{
    CKyxObjArr* mngr = gNetzMngr->Obj(Typ);
    for (int32_t i = 1; i <= mngr->Count(); ++i)
        if (auto* pipe = dynamic_cast<CStrKniObj*>(mngr->GetObj(i))) {
            if (CKyxObjArr* bends = pipe->KniMngr(); bends && !bends->DataInMem())
                (void)PrepareMngrLoad(bends->MngrIndex(), 1, 0, nullptr);
            return;
        }
}

} // namespace

const CWorldPoint* GeoExportPointPos(CCoreGraficObj* Obj)
{
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(Obj)) {
        auto* node = dynamic_cast<CFreeMoveObj*>(dep->Kno());
        return node ? node->Pos() : nullptr;
    }
    auto* free = dynamic_cast<CFreeMoveObj*>(Obj);
    return free ? free->Pos() : nullptr;
}

double GeoKnoDepShift()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return 10.0 * (gen && gen->OPTNMETER ? 1.0 : 0.001);
}

namespace {

// The end position of a link: its node's, else its own.
const CWorldPoint* GeoLinkEnd(CCoreGraficObj* Node, CWorldPoint* Own)
{
    auto* node = dynamic_cast<CFreeMoveObj*>(Node);
    const CWorldPoint* pos = node ? node->Pos() : nullptr;
    return pos ? pos : Own;
}

} // namespace

int GeoLinkPoints(CStrObj* Link, std::vector<const CWorldPoint*>& Points)
{
    Points.clear();
    Points.push_back(GeoLinkEnd(Link->StartKno(), Link->StartPos(0)));
    auto* pipe = dynamic_cast<CStrKniObj*>(Link);
    if (pipe && Link->Manager()->Desc()->TypeCode() == 1002)
        for (CKniIter it(pipe); it.More(); it.Next())
            if (CKniObj* bend = it.Bend(); bend && bend->Pos())
                Points.push_back(bend->Pos());
    Points.push_back(GeoLinkEnd(Link->EndKno(), Link->EndPos(0)));
    for (const CWorldPoint* p : Points)
        if (!p)
            return -1;
    return 0;
}

void ResetShapeOverwriteAll()
{
    gShapeOverwriteAll = 0;
}

CShapeFileSet::~CShapeFileSet()
{
    for (const Entry& e : mFiles)
        std::filesystem::remove(e.temp, mIgnored);
}

std::string CShapeFileSet::Add(const std::string& Target)
{
    const std::filesystem::path target(Target);
    const auto temp = os::MakeTempFileBeside(target);
    if (!temp)
        return {};
    mFiles.push_back({*temp, target});
    return temp->string();
}

int CShapeFileSet::Commit()
{
    int result = 0;
    for (const Entry& e : mFiles) {
        if (result == 0 && os::ReplaceWithFile(e.temp, e.target) != 0) {
            ReportExportWriteError(e.target.c_str());
            result = -1;
        }
        std::filesystem::remove(e.temp, mIgnored);
    }
    mFiles.clear();
    return result;
}

std::string ShapeOutputName(const std::string& Base, uint16_t Typ, const char* Ext)
{
    char name[1024];
    std::snprintf(name, sizeof name, "%s_%s.%s", Base.c_str(), gNetzMngr->Obj(Typ)->Desc()->IDTag(), Ext);
    return name;
}

std::unique_ptr<CBinFile> OpenShapeOutput(const std::string& Base, uint16_t Typ, const char* Ext, std::string& Path,
                                          CShapeFileSet& Files)
{
    Path = ShapeOutputName(Base, Typ, Ext);
    if (AskOverwriteFile(Path.c_str(), &gShapeOverwriteAll, kShapeOverwriteAskAll) != 1)
        return nullptr;
    const std::string temp = Files.Add(Path);
    auto file = std::make_unique<CBinFile>();
    if (temp.empty() || !file->Open(temp.c_str(), "w+b")) {
        ReportFileError(nullptr, Path.c_str());
        return nullptr;
    }
    return file;
}

int IsExportableGeoType(uint16_t Typ)
{
    if (!gNetzMngr || !gElementMngr || Typ < 1 || Typ > gElementMngr->Count() || !gElementMngr->HasDesc(Typ))
        return 0;
    const CElementDesc* desc = gElementMngr->Get(Typ);
    if (gNetzMngr->Obj(Typ)->RecCount() <= 0)
        return 0;
    if (!(desc->IsStrek() || desc->IsFreeMoveable() || desc->IsKnoDependent() || desc->IsInLineStrDep()))
        return 0;
    return desc->IsDrawingObj() || desc->IsPointClient() || desc->IsPointSrvr() || desc->IsGisObj() ? 0 : 1;
}

namespace {

// The main and index files of Typ into Files (not yet in place).
int WriteShapeGeometry(uint16_t Typ, const std::string& Base, CShapeFileSet& Files)
{
    if (!gNetzMngr)
        return -1;
    const CElementDesc& desc = *gNetzMngr->Obj(Typ)->Desc();
    const int shapeType = ShapeTypeOf(desc);
    if (shapeType == SHAPE_NULL)
        return -1;
    if (shapeType == SHAPE_POLYLINE)
        LoadShapeBends(Typ);
    const ShapeBox box = GeoExportNetBox();
    ShapeOutputs out;
    out.shp = OpenShapeOutput(Base, Typ, "SHP", out.shpPath, Files);
    if (out.shp && WriteShapeHeader(*out.shp, shapeType, box, out.shpPath) == 0)
        out.shx = OpenShapeOutput(Base, Typ, "SHX", out.shxPath, Files);
    if (!out.shx || WriteShapeHeader(*out.shx, shapeType, box, out.shxPath) != 0) {
        out.shx.reset();
        out.shp.reset();
        return -1;
    }
    int result = WriteShapeObjects(Typ, shapeType, out);
    if (WriteShapeFileLength(*out.shp, out.shpPath) != 0 || WriteShapeFileLength(*out.shx, out.shxPath) != 0)
        result = -1;
    if (CloseShapeFile(out.shp, out.shpPath) != 0 || CloseShapeFile(out.shx, out.shxPath) != 0)
        result = -1;
    return result;
}

// The attribute file is a copy of the type's table file, so the records
// held in memory (edits, calculation results) are written to it first:
// the shapes then carry the values the user sees. A read-only network's
// file cannot take them and is copied as it is stored.
int WriteShapeTable(uint16_t Typ)
{
    if (gNetzMngr->IsReadOnly()) {
        TraceMsg(0, "ExportShapeType: the table of %s is copied as the read-only network stores it\n",
                 gNetzMngr->Obj(Typ)->Desc()->IDTag());
        return 0;
    }
    if (gNetzMngr->ReleaseMngrDB(Typ) == 0)
        return 0;
    TraceMsg(0, "ExportShapeType: the table of %s could not be written\n", gNetzMngr->Obj(Typ)->Desc()->IDTag());
    return -1;
}

} // namespace

int ExportShapeGeometry(uint16_t Typ, const std::string& Base)
{
    CShapeFileSet files;
    if (WriteShapeGeometry(Typ, Base, files) != 0)
        return -1;
    return files.Commit();
}

namespace {

// The three files of Typ into Files (not yet in place).
int WriteShapeType(uint16_t Typ, const std::string& Base, CShapeFileSet& Files)
{
    if (WriteShapeGeometry(Typ, Base, Files) != 0 || WriteShapeTable(Typ) != 0)
        return -1;
    const std::string dbf = ShapeOutputName(Base, Typ, "DBF");
    const std::string temp = Files.Add(dbf);
    if (temp.empty()) {
        ReportExportWriteError(dbf.c_str());
        return -1;
    }
    const std::string table = gNetzMngr->NetFilePath(Typ).string();
    if (CopyFileWithProgress(temp.c_str(), table.c_str()) != 0 || FixDbfFieldNames(temp.c_str()) != 0)
        return -1;
    return 0;
}

} // namespace

int ExportShapeType(uint16_t Typ, const std::string& Base)
{
    CShapeFileSet files;
    return WriteShapeType(Typ, Base, files) == 0 ? files.Commit() : -1;
}

int AskGeoExportBase(const char* Ext, const char* Format, std::string& Base)
{
    char path[512];
    std::snprintf(path, sizeof path, "%s", gImExDataFile);
    char title[256];
    std::snprintf(title, sizeof title, GetStr1(kTxtGeoSaveTitle), Format);
    if (const int answer = AskFileSaveForPath(path, Ext, title); answer != 0)
        return answer;
    if (!gNetzMngr || !gElementMngr)
        return -1;
    Base = std::filesystem::path(path).replace_extension().string();
    return 0;
}

int ExportShapefiles()
{
    std::string base;
    if (const int answer = AskGeoExportBase("SHP", "ArcView", base); answer != 0)
        return answer;
    ResetShapeOverwriteAll();
    CStatusWinCloser closer(gStatusWindow == nullptr);
    (void)StatusWinText(-1, 0, GetStr1(kTxtShapeExporting), long(gNetzMngr->TotalRecCount(0)));
    // The files of every type replace the old ones together, and only when
    // all of them were written.
    CShapeFileSet files;
    int result = 0;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ) {
        if (!IsExportableGeoType(uint16_t(typ)) || GetElementDesc(typ)->TypeCode() == kBendTypeCode)
            continue;
        if (PrepareMngrLoad(uint16_t(typ), 1, 0, nullptr) != 0 || WriteShapeType(uint16_t(typ), base, files) != 0) {
            result = -1;
            break;
        }
        StatusAddPos(gNetzMngr->Obj(uint16_t(typ))->Count());
    }
    if (result == 0)
        result = files.Commit();
    TraceMsg(0, "ExportShapefiles \"%s\" returns %d\n", base.c_str(), result);
    return result;
}
