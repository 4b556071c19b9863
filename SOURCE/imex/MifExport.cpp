// The MapInfo export: the command over the text partner with one MapInfo
// table per element type written as geometry, the MIF header with the
// network's border and the column declarations, and one graphic object per
// sent record (points for point-like elements, polylines for links).
#include "SOURCE/imex/MapInfoExchange.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/ShapeBytes.h"
#include "SOURCE/imex/ShapeExport.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/dialogs/StatusWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

constexpr int kTxtMifExporting = 3094;
constexpr int kTxtMifResult = 2403;
constexpr uint16_t kMifBendCode = 1010;
constexpr int kMifOnPipeCode = 1011;
constexpr int kMifSymbolCode1032 = 1032;

// The spelled-out forms of the code page 1252 umlauts and "ß".
const char* MifUmlaut(unsigned char C)
{
    switch (C) {
    case 0xE4: return "ae";
    case 0xF6: return "oe";
    case 0xFC: return "ue";
    case 0xC4: return "AE";
    case 0xD6: return "OE";
    case 0xDC: return "UE";
    case 0xDF: return "ss";
    default: return nullptr;
    }
}

bool MifNameBreaker(unsigned char C)
{
    static constexpr std::string_view kBreakers = "!.()[]\\/+*#'\xA7$%&^,-<> \"";
    return kBreakers.find(char(C)) != std::string_view::npos;
}

// The column type: numbers "Decimal(w, d)" with decimals or more than 9
// digits, else "Integer"; everything else "Char(w)".
std::string MifColumnType(const CIMEXFld& Fld)
{
    char text[64];
    if (Fld.Typ() == IMEXTYPENUM) {
        if (Fld.Decimals() > 0 || Fld.Width() > 9)
            std::snprintf(text, sizeof text, "Decimal(%d, %d)", Fld.Width(), std::max(Fld.Decimals(), 0));
        else
            std::snprintf(text, sizeof text, "Integer");
    } else {
        std::snprintf(text, sizeof text, "Char(%d)", std::max(Fld.Width(), 1));
    }
    return text;
}

CDrawGraficObj* MifDrawObj(CCoreGraficObj* Obj)
{
    return dynamic_cast<CDrawGraficObj*>(Obj);
}

// The element style's drawing colour, 24 bits.
long ElementMIFColor(CCoreGraficObj* Obj)
{
    CDrawGraficObj* draw = MifDrawObj(Obj);
    return draw ? long(uint32_t(draw->ColorValue()) & 0xFFFFFF) : 0;
}

// The direction of the pipe at an in-line object in degrees (tenths
// kept), 45 more when the fitting shuts the pipe off.
double MifOnPipeRotation(CCoreGraficObj* Obj)
{
    auto* onPipe = dynamic_cast<CInLineStrDepObj*>(Obj);
    if (!onPipe)
        return 0;
    const float at = onPipe->StrPos();
    const CWorldPoint from = onPipe->PointAtOffset(std::max(0.0f, at - 0.5f));
    const CWorldPoint to = onPipe->PointAtOffset(std::min(100.0f, at + 0.5f));
    const double angle = std::atan2(to.WorldY() - from.WorldY(), to.WorldX() - from.WorldX());
    double degrees = std::trunc(angle * 1800.0 / std::numbers::pi) / 10.0;
    auto* fitting = dynamic_cast<CHysObj*>(Obj);
    if (fitting && fitting->IsShutOff())
        degrees += 45;
    return degrees;
}

int MifSymbolLine(std::FILE* File, CCoreGraficObj* Obj, int TypeCode)
{
    int shape = 33;
    int size = 12;
    const char* font = "MapInfo 3.0 Compatible";
    double rotation = 0;
    if (TypeCode == kMifOnPipeCode) {
        shape = 38;
        size = 18;
        font = "MapInfo Oil&Gas";
        rotation = MifOnPipeRotation(Obj);
    } else if (TypeCode == kMifSymbolCode1032) {
        font = "MapInfo Oil&Gas";
    }
    return std::fprintf(File, "   Symbol (%d,%d,%d, \"%s\", 0, %f) \n", shape, int(ElementMIFColor(Obj)), size, font,
                        rotation);
}

int MifLinkObject(std::FILE* File, CStrObj* Link)
{
    std::vector<const CWorldPoint*> points;
    if (GeoLinkPoints(Link, points) != 0)
        return std::fprintf(File, "None\n");
    if (std::fprintf(File, "PLine %d\n", int(points.size())) < 0)
        return -1;
    for (const CWorldPoint* p : points)
        if (std::fprintf(File, "%lf %lf\n", p->WorldX(), p->WorldY()) < 0)
            return -1;
    const int bits = Link->DrawAttribs() ? Link->DrawAttribs()->LineWidthCode() : 0;
    return std::fprintf(File, "   Pen (%d,%d,%ld)\n", bits ? bits : 1, 2, ElementMIFColor(Link));
}

std::string MifPathOf(const CTEXTNetWork& Net, short Typ)
{
    const std::filesystem::path base = std::filesystem::path(Net.Dir()) / Net.FileName();
    const std::filesystem::path stem = base.parent_path() / base.stem();
    return stem.string() + "_" + GetElementDesc(Typ)->IDTag() + ".MIF";
}

} // namespace

std::string MapInfoColumnName(std::string_view Name)
{
    std::string out;
    for (const char c : Name) {
        const auto u = static_cast<unsigned char>(c);
        if (const char* spelled = MifUmlaut(u))
            out += spelled;
        else
            out += MifNameBreaker(u) ? '_' : c;
    }
    return out;
}

CMapInfoExportTable::CMapInfoExportTable(short Typ) : CTEXTTable(Typ, ImexTypeName(Typ, 0), PlacesAddedFlds) {}

CMapInfoExportTable::~CMapInfoExportTable() = default;

int CMapInfoExportTable::PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report)
{
    if (!IsReceiver) {
        AssertFailed("Write", __FILE__, __LINE__);
        return -1;
    }
    auto* net = TextNet();
    if (!net || !(net->Attribs() & UseNetWorkBaseName)) {
        AssertFailed("Parent()->Attribs() & CTEXTNetWork::UseNetWorkBaseName", __FILE__, __LINE__);
        return -1;
    }
    if (int rc = CTEXTTable::PrepareTable(Partner, IsReceiver, Report))
        return rc;
    mMIFPath = MifPathOf(*net, Typ());
    if (AskOverwriteFile(mMIFPath.c_str(), &IMEXTransferOnce::OverwriteAll, 0) != 1)
        return -1;
    mMIF = mMIFOut->Open(mMIFPath);
    if (!mMIF) {
        ReportFileError(nullptr, mMIFPath.c_str());
        return -1;
    }
    return WriteMIFHeader();
}

int CMapInfoExportTable::WriteMIFHeader()
{
    const std::string delimiter = TextNet()->RowDelimiter();
    const ShapeBox box = GeoExportNetBox();
    std::fprintf(mMIF, "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \"%s\"\n", delimiter.c_str());
    std::fprintf(mMIF, "CoordSys NonEarth Units \"%s\" Bounds (%lf, %lf) (%lf, %lf)\n", GetLengthUnitName(), box.XMin,
                 box.YMin, box.XMax, box.YMax);
    std::fprintf(mMIF, "Columns %d\n", FldCount());
    for (int i = 0; i < FldCount(); ++i)
        std::fprintf(mMIF, "  %s %s\n", MapInfoColumnName(Fld(i)->FldName()).c_str(), MifColumnType(*Fld(i)).c_str());
    const int rc = std::fprintf(mMIF, "Data\n\n");
    return rc < 0 || std::ferror(mMIF) ? -1 : 0;
}

int CMapInfoExportTable::WriteMIFObject(CCoreGraficObj* Obj)
{
    if (!Obj || !Obj->Manager() || !Obj->Manager()->Desc())
        return std::fprintf(mMIF, "None\n");
    const CElementDesc& desc = *Obj->Manager()->Desc();
    if (desc.IsStrek()) {
        auto* link = dynamic_cast<CStrObj*>(Obj);
        return link ? MifLinkObject(mMIF, link) : std::fprintf(mMIF, "None\n");
    }
    if (!(desc.IsKnoDependent() || desc.IsFreeMoveable() || desc.IsInLineStrDep()))
        return std::fprintf(mMIF, "None\n");
    const CWorldPoint* pos = GeoExportPointPos(Obj);
    if (!pos)
        return std::fprintf(mMIF, "None\n");
    const double shift = desc.IsKnoDependent() ? GeoKnoDepShift() : 0.0;
    if (std::fprintf(mMIF, "Point %lf %lf\n", pos->WorldX() + shift, pos->WorldY()) < 0)
        return -1;
    return MifSymbolLine(mMIF, Obj, desc.TypeCode());
}

int CMapInfoExportTable::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    if (!mMIF || !gNetzMngr)
        return -1;
    CCoreGraficObj* obj = Pos ? gNetzMngr->Obj(uint16_t(Typ()))->GetObj(Pos[0] + 1) : nullptr;
    return WriteMIFObject(obj) < 0 || std::ferror(mMIF) ? -1 : 0;
}

int CMapInfoExportTable::Close()
{
    int result = 0;
    if (mMIF) {
        const bool failed = std::ferror(mMIF) != 0;
        const int err = errno;
        mMIF = nullptr;
        if (TextNet() && TextNet()->DropsOutput()) {
            mMIFOut->Discard();
            if (failed) {
                errno = err;
                ReportExportWriteError(mMIFPath.c_str());
            }
        } else if (const int err = mMIFOut->Finish()) {
            TraceMsg(0, "CMapInfoExportTable: \"%s\" was not written completely: %s\n", mMIFPath.c_str(),
                     std::strerror(err));
            errno = err;
            ReportExportWriteError(mMIFPath.c_str());
            result = -1;
        } else if (TextNet()) {
            // The MIF file replaces the old one with the MID files.
            TextNet()->PlaceAtClose(std::move(mMIFOut));
            mMIFOut = std::make_unique<os::ReplacingFile>();
        }
    }
    const int text = CTEXTTable::Close();
    return result ? result : text;
}

namespace {

// The text partner with one MapInfo table per element type written as
// geometry (not the bends, which are part of their pipes).
std::unique_ptr<CTEXTNetWork> BuildMapInfoExportNet(const std::filesystem::path& Target)
{
    auto net = std::make_unique<CTEXTNetWork>(UseSeperateFiles | UseNetWorkBaseName | CloseTablesAfterWrite |
                                              SyncronizeAddMissing | UseFldTitlesNotNames);
    net->SetDir(Target.parent_path().c_str());
    net->SetFileName((Target.filename().string() + ".MID").c_str());
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ) {
        if (!IsExportableGeoType(uint16_t(typ)) || GetElementDesc(typ)->TypeCode() == kMifBendCode)
            continue;
        if (net->AddTable(new CMapInfoExportTable(short(typ))) != 0)
            return nullptr;
        net->SetStringDelimiter("\"");
        net->SetRowDelimiter(",");
        (void)PrepareMngrLoad(uint16_t(typ), 1, 0, nullptr);
    }
    return net;
}

} // namespace

int MapInfoExport()
{
    std::string base;
    if (const int answer = AskGeoExportBase("MIF", "MapInfo", base); answer != 0)
        return answer;
    const std::filesystem::path target(base);
    CStatusWinCloser closer(gStatusWindow == nullptr);
    (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtMifExporting));
    auto partner = BuildMapInfoExportNet(target);
    if (!partner)
        return -1;
    auto own = BuildZLIMEXObj(UseCurrentNetwork | InteractiveRun);
    const int result = partner->Transfer(own.get());
    own.reset();
    partner.reset();
    if (result > 0) {
        char text[256];
        MessageDlog(GetStr1(kTxtMifResult), result, GetImexErrorText(result, text));
    }
    TraceMsg(0, "MapInfoExport \"%s\" returns %d\n", target.c_str(), result);
    return result;
}
