// The fields of one dBASE, shapefile, MapInfo or SDF table: the partner
// file's field names, the field lines and the table dialog 168 with its
// partner file, element type and partner field of each field.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFieldChecks.h"
#include "SOURCE/imex/ImexFldChooser.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/imex/MifColumns.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace imexrec;

namespace {

// Places in a field record.
constexpr int kFldNameAt = IMEXDBFDEF_NAME_AT;
constexpr size_t kFldNameSize = 32;
// Places in the table record.
constexpr int kIdTagAt = 38;

// Controls of dialog 168.
enum : int {
    kCtlChooseFile = 100,
    kCtlFile = 108,
    kCtlPartnerFlds = 203,
    kCtlTableOptions = 600,
    kCtlFldOptions = 601,
    kCtlType = 6101,
    kCtlAllFlds = 6200,
};
constexpr uint32_t kTypeListFlags = 2050;
constexpr int kTxtNotDbf = 3749;
constexpr int kTxtChooseFile = 2801;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// The partner file as it lies on disk: "\\" stored by Windows becomes "/",
// and a name whose case differs is found.
std::filesystem::path DiskPath(const std::string& stored)
{
    return os::ResolvePathNoCase(os::ToInternalPath(stored));
}

// The field names of a dBASE file; false when it cannot be opened.
bool ReadDbfFieldNames(const std::filesystem::path& path, std::vector<std::string>& names)
{
    dfile d;
    if (!dbfopen(&d, path.c_str(), ""))
        return false;
    for (uint32_t f = 1; f <= d.num_flds && f < d.fields.size(); ++f)
        names.emplace_back(d.fields[f].name);
    (void)dbfclose(&d); // opened for reading only
    return true;
}

} // namespace

std::string CIMEXDBFFields::PartnerFile()
{
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(Parent());
    return tables ? tables->PartnerFile(ParentEntry()) : std::string();
}

int CIMEXDBFFields::ReadPartnerFields()
{
    mFieldList.reset();
    const std::string stored = PartnerFile();
    const std::filesystem::path path = DiskPath(stored);
    std::error_code ec;
    if (stored.empty() || !std::filesystem::is_regular_file(path, ec))
        return -1;
    mFieldList = std::make_unique<std::vector<std::string>>();
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(Parent());
    std::vector<std::string> names;
    if (tables && tables->Kind() == IMEXKIND_MAPINFO) {
        if (ReadMIFColumns(path, names) != 0)
            return -1;
    } else {
        if (!IsDBFFile(path.c_str())) {
            MessageDlog(GetStr1(kTxtNotDbf), path.c_str());
            return -1;
        }
        if (!ReadDbfFieldNames(path, names))
            return -1;
    }
    mFieldList->push_back("");
    mFieldList->insert(mFieldList->end(), names.begin(), names.end());
    return 0;
}

char* CIMEXDBFFields::LineText(char* Buffer, int No)
{
    CIMEXTableDef::LineText(Buffer, No);
    const unsigned char* rec = FieldPart(No, 0);
    const std::string partner = rec ? GetText(rec, kFldNameAt, kFldNameSize) : std::string();
    const size_t used = std::strlen(Buffer);
    std::snprintf(Buffer + used, 256 - used, "->%s", partner.c_str());
    return Buffer;
}

void CIMEXDBFFields::UpdateButtons(WINDOW Win, int No)
{
    CIMEXTableDef::UpdateButtons(Win, No);
    std::error_code ec;
    const std::string file = PartnerFile();
    EnableCtls(Win, !file.empty() && std::filesystem::is_regular_file(DiskPath(file), ec), {SADLG_NEW});
    EnableCtls(Win, No >= 0 && mFieldList != nullptr, {IMEX_FLD_CHOOSER, kCtlPartnerFlds, kCtlFldOptions});
}

int CIMEXDBFFields::DlogToEntry(WINDOW Win, int No, char*)
{
    unsigned char* rec = FieldPart(No, 0);
    if (!rec)
        return 0;
    TakeImexFldChooser(Win, Typ(), FldRef(No), mChooserChanged);
    mChooserChanged = false;
    const WINDOW list = Ctl(Win, kCtlPartnerFlds);
    const int line = xvt_list_get_sel_index(list);
    char name[256] = {};
    if (line >= 0 && xvt_list_get_elt(list, line, name, sizeof name))
        PutText(rec, kFldNameAt, kFldNameSize, name);
    return 0;
}

int CIMEXDBFFields::EntryToDlog(WINDOW Win, int No)
{
    const unsigned char* rec = FieldPart(No, 0);
    ShowImexFldChooser(Win, Typ(), rec ? FldRef(No) : nullptr);
    mChooserChanged = false;
    ShowImexFldSummary(Win, rec ? FldOptions(No) : nullptr);
    const WINDOW list = Ctl(Win, kCtlPartnerFlds);
    xvt_list_clear(list);
    if (!mFieldList)
        return 0;
    const std::string current = rec ? GetText(rec, kFldNameAt, kFldNameSize) : std::string();
    for (size_t i = 0; i < mFieldList->size(); ++i) {
        xvt_list_add(list, -1, (*mFieldList)[i].c_str());
        if (rec && (*mFieldList)[i] == current)
            xvt_list_set_sel(list, int(i), true);
    }
    return 0;
}

long CIMEXDBFFields::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    unsigned char* table = static_cast<unsigned char*>(ParentData());
    if (Ev->type == E_CREATE && table) {
        (void)ReadPartnerFields(); // a missing or foreign file leaves the partner fields empty
        xvt_ctl_set_checked(Ctl(Win, kCtlAllFlds), gIMEXAllFlds != 0);
        FillObjTypeList(Ctl(Win, kCtlType), GetI16(table, IMEXTABLE_TYP_AT), kTypeListFlags);
        SetCtlText(Ctl(Win, kCtlFile), PartnerFile());
    }
    if (id == SADLG_OK)
        gIMEXAllFlds = xvt_ctl_is_checked(Ctl(Win, kCtlAllFlds)) ? 1 : 0;
    CIMEXTableDef::EventHandler(Win, Ev);
    if (!xvt_vobj_is_valid(Win) || !table)
        return 1;
    switch (id) {
    case kCtlChooseFile:
        ChoosePartnerFile(Win);
        break;
    case IMEX_FLD_CHOOSER:
        mChooserChanged = true;
        if (SelEntry() >= 0)
            CheckImexFldChoice(Win, Typ());
        break;
    case kCtlTableOptions: {
        auto* tables = dynamic_cast<CIMEXDBFConfig*>(Parent());
        (void)RunImexTableOptionsDlog(TableOptions(), tables ? tables->Kind() : IMEXKIND_DBF, this);
        break;
    }
    case kCtlFldOptions:
        if (SelEntry() >= 0 && RunImexFldOptionsDlog(FldOptions(SelEntry())) == 1)
            ShowImexFldSummary(Win, FldOptions(SelEntry()));
        break;
    case kCtlAllFlds:
        xvt_ctl_set_checked(Ctl(Win, kCtlAllFlds), !xvt_ctl_is_checked(Ctl(Win, kCtlAllFlds)));
        [[fallthrough]];
    case kCtlType:
        if (const int typ = GetListSelId(Ctl(Win, kCtlType)); typ > 0)
            SetImexTableTyp(table, kIdTagAt, typ);
        RefreshList();
        break;
    default:
        break;
    }
    if (id != 0 || Ev->type == E_CREATE)
        UpdateButtons(Win, SelEntry());
    return 1;
}

void CIMEXDBFFields::ChoosePartnerFile(WINDOW Win)
{
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(Parent());
    if (!tables)
        return;
    std::filesystem::path dir = DiskPath(PartnerFile()).parent_path();
    if (dir.empty())
        dir = gApplSetup.CONFIGDir;
    char name[257] = {};
    const char* type = tables->Kind() == IMEXKIND_MAPINFO ? "MIF" : "DBF";
    if (AskFileOpenName(name, dir, type, GetStr1(kTxtChooseFile)) != 0)
        return;
    tables->SetPartnerFile(ParentEntry(), (dir / name).c_str());
    SetCtlText(Ctl(Win, kCtlFile), PartnerFile());
    (void)ReadPartnerFields(); // the dialog shows what was found
    RefreshList();
    (void)EntryToDlog(Win, SelEntry());
}
