// The table lists of dBASE, shapefile, MapInfo and SDF configurations:
// their lines, new tables, the version steps of their records, the
// configuration dialog 167 and the run options an SDF configuration
// carries into a run.
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/SdfOptionsDlg.h"
#include "SOURCE/objects/ElementMngr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace imexrec;

namespace {

// Places in a table record of these kinds.
constexpr int kIdTagAt = 38;
constexpr int kPartnerAt = IMEXTABLE_DBF_PATH_AT;
constexpr size_t kPartnerSize = IMEXTABLE_DBF_PATH_SIZE;
constexpr int kAppendAt = IMEXTABLE_DBF_PART_AT + 1780;
// Where a field record keeps the factor of its options.
constexpr int kMultiplyAt = 72 + 36;
// Places in the configuration record.
constexpr size_t kNameSize = 32;
constexpr int kDescriptionAt = IMEXNET_DESCRIPTION_AT;
constexpr int kMapInfoCheckAt = 592;
constexpr int kRunOptionsAt = IMEXNET_RUNOPTIONS_AT;
constexpr int kTyp1TagAt = IMEXNET_SDFTYPE_TAG_AT;
constexpr int kTyp2TagAt = IMEXNET_SDFOTHER_TAG_AT;
constexpr size_t kRunTagSize = IMEXNET_SHORT_TEXT;
// A partner file name this long or longer lists by its end.
constexpr size_t kLongName = 25;
constexpr size_t kNameTail = 24;

// Controls of dialog 167.
enum : int {
    kCtlName = 101,
    kCtlDescription = 102,
    kCtlOptions = 200,
    kCtlRunOptions = 207,
    kCtlSdfLabel = 6002,
    kCtlTablesLabel = 6003,
    kCtlMapInfo = 6200,
    kCtlMapInfoLabel = 6201,
};

// The run options the SDF options dialog started from, kept for
// RestoreRunOptions.
IMEXRunOptions sSavedRunOptions;

std::string BaseName(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void PutTypeTag(unsigned char* rec, int at, size_t width, int Typ)
{
    PutText(rec, at, width, MngrIDTag(Typ));
}

} // namespace

unsigned char* CIMEXDBFConfig::OwnerRecord()
{
    return Parent() ? static_cast<unsigned char*>(Parent()->Data(ParentEntry())) : nullptr;
}

std::string CIMEXDBFConfig::PartnerFile(int No)
{
    const unsigned char* rec = TablePart(No, 0);
    if (!rec)
        return {};
    std::string path = GetText(rec, kPartnerAt, kPartnerSize);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void CIMEXDBFConfig::SetPartnerFile(int No, const char* Path)
{
    if (unsigned char* rec = TablePart(No, 0))
        PutText(rec, kPartnerAt, kPartnerSize, Path);
}

char* CIMEXDBFConfig::LineText(char* Buffer, int No)
{
    const std::string file = BaseName(PartnerFile(No));
    const char* caption = ImexTypeCaption(TableTyp(No));
    if (file.size() >= kLongName)
        std::snprintf(Buffer, 256, "%s (...%s)", caption, file.c_str() + file.size() - kNameTail);
    else
        std::snprintf(Buffer, 256, "%s (%s)", caption, file.c_str());
    return Buffer;
}

int CIMEXDBFConfig::InitEntry(int No, const char*)
{
    if (InitImexTable(*this, No, kIdTagAt) != 0)
        return -1;
    PutI16(TablePart(No, 0), kAppendAt, 1);
    return 0;
}

int CIMEXDBFConfig::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    return ReadWriteTaggedTables(Write, File, Version, kIdTagAt, kMultiplyAt);
}

long CIMEXDBFConfig::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    unsigned char* conf = OwnerRecord();
    if (id == SADLG_OK && conf) {
        PutI16(conf, kMapInfoCheckAt, xvt_ctl_is_checked(xvt_win_get_ctl(Win, kCtlMapInfo)) ? 1 : 0);
        PutText(conf, 0, kNameSize, CtlText(xvt_win_get_ctl(Win, kCtlName)).c_str());
        PutText(conf, kDescriptionAt, IMEXNET_DESCRIPTION_SIZE, CtlText(xvt_win_get_ctl(Win, kCtlDescription)).c_str());
        return CIMEXConfig::EventHandler(Win, Ev);
    }
    const int sel = SelEntry();
    CIMEXConfig::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE && conf && xvt_vobj_is_valid(Win)) {
        SetCtlText(xvt_win_get_ctl(Win, kCtlName), GetText(conf, 0, kNameSize));
        SetCtlText(xvt_win_get_ctl(Win, kCtlDescription), GetText(conf, kDescriptionAt, IMEXNET_DESCRIPTION_SIZE));
        xvt_ctl_set_checked(xvt_win_get_ctl(Win, kCtlMapInfo), GetI16(conf, kMapInfoCheckAt) != 0);
        ShowCtls(Win, Kind() == IMEXKIND_MAPINFO, {kCtlMapInfo, kCtlMapInfoLabel});
        ShowCtls(Win, 0, {kCtlRunOptions, kCtlSdfLabel});
        return 1;
    }
    if (OnTableButton(id, Ev, sel))
        return 1;
    if (id == kCtlOptions && conf)
        (void)RunImexNetOptionsDlog(conf);
    else if (id == kCtlMapInfo)
        xvt_ctl_set_checked(xvt_win_get_ctl(Win, kCtlMapInfo), !xvt_ctl_is_checked(xvt_win_get_ctl(Win, kCtlMapInfo)));
    return 1;
}

unsigned char* CSDFIMEXConfig::RunOptionsBlock()
{
    unsigned char* conf = OwnerRecord();
    if (!conf)
        return nullptr;
    PutI16(conf, kRunOptionsAt + IMEXRUNOPTIONS_TYP1_AT, GetMngrIndex(GetText(conf, kTyp1TagAt, kRunTagSize).c_str()));
    PutI16(conf, kRunOptionsAt + IMEXRUNOPTIONS_TYP2_AT, GetMngrIndex(GetText(conf, kTyp2TagAt, kRunTagSize).c_str()));
    return conf + kRunOptionsAt;
}

int CSDFIMEXConfig::SaveRunOptions(int Flag)
{
    sSavedRunOptions = gIMEXRunOptions;
    if (Flag) {
        gIMEXRunOptions.Reset();
        return 0;
    }
    if (const unsigned char* block = RunOptionsBlock())
        std::memcpy(gIMEXRunOptions.Bytes.data(), block, IMEXRUNOPTIONS_SIZE);
    return 0;
}

int CSDFIMEXConfig::RestoreRunOptions(int Flag)
{
    if (Flag)
        gIMEXRunOptions = sSavedRunOptions;
    return 0;
}

long CSDFIMEXConfig::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (id == kCtlRunOptions) {
        unsigned char* conf = OwnerRecord();
        unsigned char* block = RunOptionsBlock();
        if (!conf || !block)
            return 1;
        // The SDF options dialog edits the global copy; the previous
        // global options come back afterwards.
        const IMEXRunOptions saved = gIMEXRunOptions;
        std::memcpy(gIMEXRunOptions.Bytes.data(), block, IMEXRUNOPTIONS_SIZE);
        (void)SDFExportDialog(1);
        std::memcpy(block, gIMEXRunOptions.Bytes.data(), IMEXRUNOPTIONS_SIZE);
        gIMEXRunOptions = saved;
        PutTypeTag(conf, kTyp1TagAt, kRunTagSize, GetI16(block, IMEXRUNOPTIONS_TYP1_AT));
        PutTypeTag(conf, kTyp2TagAt, kRunTagSize, GetI16(block, IMEXRUNOPTIONS_TYP2_AT));
        return 1;
    }
    CIMEXDBFConfig::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE && xvt_vobj_is_valid(Win)) {
        ShowCtls(Win, 1, {kCtlRunOptions, kCtlSdfLabel});
        ShowCtls(Win, 0, {kCtlTablesLabel, SADLG_LIST, SADLG_CHECKLIST, SADLG_DELETE, SADLG_NEW, SADLG_EDIT, SADLG_UP,
                          SADLG_DOWN, SADLG_DUPLICATE});
    }
    return 1;
}
