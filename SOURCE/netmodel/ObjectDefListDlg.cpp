// The list dialog of the object definitions and the table-structure
// commands: editing one DBF file's structure and repairing the change
// columns of every DBF file below a directory.
#include "SOURCE/netmodel/ObjectDefs.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <optional>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtListTitle = 2826;
constexpr int kTxtReportButton = 2669;
constexpr int kTxtCompactNet = 1894;
constexpr int kTxtChooseDbf = 1627;
constexpr int kTxtAskRecreate = 2679;
constexpr int kTxtRecreated = 2680;
constexpr int kCtlReport = 21;
constexpr uint16_t kGisTypeCode = 1101;

bool IsDeletableGisType(int Typ)
{
    return Typ > 0 && Typ != FLAMNGR && gElementMngr && Typ <= gElementMngr->Count() &&
           gElementMngr->HasDesc(Typ) && gElementMngr->Get(Typ)->TypeCode() == kGisTypeCode;
}

// The column COMPACT of the open network's parameters is set.
bool IsCompactNetwork()
{
    const fs::path path = gNetzMngr->NetFilePath(GENMNGR);
    if (path.empty() || !os::PathExists(path))
        return false;
    CDbObj params;
    if (params.Open(path.c_str(), 1) != 0)
        return false;
    const int16_t fld = params.FldNo(GENFLDCOMPACT.Name());
    const bool compact = fld > 0 && params.RecCount() > 0 && params.ReadRec(0) >= 0 && params.GetBoolFld(fld);
    params.Close();
    return compact;
}

bool EndsWithDbf(const fs::path& Path)
{
    const std::string name = Path.filename().string();
    return name.size() >= 3 && strcasecmp(name.c_str() + name.size() - 3, "dbf") == 0;
}

// Gives LASTMODI N(14) and PACKED C(1); true when either column is there.
bool RepairChangeColumns(CObjectFldListDef& Flds)
{
    bool found = false;
    for (int i = 0; i < Flds.Count(); ++i) {
        std::optional<ObjFldDef> e = Flds.Fld(i);
        if (!e)
            continue;
        OneObjFld& d = e->Def.Desc;
        if (strcasecmp(d.Ref.Name(), "LASTMODI") == 0) {
            d.DbTyp = 'N';
            d.Len = 14;
        } else if (strcasecmp(d.Ref.Name(), "PACKED") == 0) {
            d.DbTyp = 'C';
            d.Len = 1;
        } else {
            continue;
        }
        d.Dec = 0;
        found = Flds.SetFld(i, *e) == 0 || found;
    }
    return found;
}

} // namespace

int CObjectDefList::EditEntry(int No)
{
    CObjectDef* d = Def(No);
    if (!d)
        return 0;
    d->mFlds.SetParentDef(d);
    return d->mFlds.EditDlog() == SADLG_OK ? 1 : 0;
}

int CObjectDefList::OpenDlog(void* UserData, int Modeless)
{
    std::snprintf(mName, sizeof mName, "%s", GetStr1(kTxtListTitle));
    return CStructArrDlg::OpenDlog(UserData, Modeless);
}

void CObjectDefList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    const bool gis = SelNo >= 0 && SelNo < Count() && IsDeletableGisType(mDefs[size_t(SelNo)].mTyp);
    xvt_vobj_set_enabled(xvt_win_get_ctl(Win, SADLG_DELETE), gis);
    xvt_vobj_set_enabled(xvt_win_get_ctl(Win, SADLG_DUPLICATE), gis);
    xvt_vobj_set_enabled(xvt_win_get_ctl(Win, SADLG_EDIT), SelNo >= 0);
    if (Ev->type == E_CREATE)
        xvt_vobj_set_visible(xvt_win_get_ctl(Win, SADLG_DUPLICATE), false);
}

long CObjectDefList::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE) {
        CloseAllTypeTables();
        // The program's settings are not network data; their writer logs a
        // failure.
        (void)ReadWriteZolvexIni(1);
        if (ReadWriteObjectDefs(0) != 0)
            TraceMsg(0, "Fehler %s beim Lesen der Objekt/Felddefinitionen\n", GetStr1(119));
        // The base makes the saved copy that Cancel returns to from the
        // definitions as they were just read.
        SyncWithTypes();
        // The base hides the list's own buttons; this list shows its
        // report button after it.
        const long result = CStructArrDlg::EventHandler(Win, Ev);
        if (WINDOW Report = xvt_win_get_ctl(Win, kCtlReport); Report != NULL_WIN) {
            xvt_vobj_set_visible(Report, true);
            xvt_vobj_set_title(Report, GetStr1(kTxtReportButton));
        }
        return result;
    } else if (Ev->type == E_CONTROL) {
        const int sel = SelEntry();
        switch (Ev->v.ctl.id) {
        case SADLG_OK: {
            // The other running copies reload only definitions that were
            // applied and saved.
            const bool saved = ApplyAndSave(0) == 0;
            gStyleMngr.ReInit(0);
            if (saved)
                NotifyInstances(INSTANCE_OBJDEFS_CHANGED);
            break;
        }
        case SADLG_CANCEL:
            // The saved copy goes back with its saved tables, whose field
            // caches the template tables take over again.
            RestoreData();
            DropSaveData();
            UpdateAllDBDescs(1);
            break;
        case SADLG_DELETE:
            // Only GIS types can be deleted; the base removes the entry.
            if (sel < 0 || !IsDeletableGisType(mDefs[size_t(sel)].mTyp))
                return 1;
            mDefs[size_t(sel)].mSaveDB.reset();
            break;
        case SADLG_DUPLICATE:
            // Only GIS types are copied; the base appends the copy.
            if (sel < 0 || !IsDeletableGisType(mDefs[size_t(sel)].mTyp))
                return 1;
            mDefs[size_t(sel)].mFlds.SetParentDef(&mDefs[size_t(sel)]);
            (void)mDefs[size_t(sel)].mFlds.ReadAllMasterStructs(); // the copy starts from what the files hold
            break;
        case kCtlReport:
            // A report file that cannot be written is shown to the user by
            // the report's writer; the dialog goes on.
            (void)WriteObjectDefReport();
            break;
        default:
            break;
        }
    } else if (Ev->type == E_DESTROY) {
        const long result = CStructArrDlg::EventHandler(Win, Ev);
        ResetAndClear();
        return result;
    }
    return CStructArrDlg::EventHandler(Win, Ev);
}

void EditObjectDefs()
{
    if (IsNetworkOpen() && IsCompactNetwork())
        MessageDlog("%s", GetStr1(kTxtCompactNet));
    gObjectDefList.OpenDlog(nullptr, 0);
}

void EditDbfStructure()
{
    char path[512] = {};
    if (AskFileOpenForPath(path, "dbf", GetStr1(kTxtChooseDbf)) != 0)
        return;
    CObjectFldListDef flds(fs::path(path).filename().c_str());
    if (flds.ReadMasterStruct(path, nullptr) != 0)
        return;
    flds.SetParentDef(FLDLIST_DBFFILE);
    if (flds.EditDlog(path) != 1)
        return;
    char question[1024];
    std::snprintf(question, sizeof question, GetStr1(kTxtAskRecreate), path);
    if (AskDlog(question, 0) != 1)
        return;
    if (flds.CreateMasterFile(path, nullptr, nullptr) != 0)
        return;
    if (IsNetworkOpen()) {
        gNetzMngr->CloseAllDB();
        gNetzMngr->OpenAllDB();
        MessageDlog("%s", GetStr1(kTxtRecreated));
    }
}

int RepairDbfTree(const char* Dir)
{
    std::error_code ec;
    // Symbolic links are neither followed into directories nor rewritten,
    // so a link loop cannot make the walk endless and no table outside the
    // tree is touched.
    fs::recursive_directory_iterator it(Dir ? Dir : "", fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return -1;
    int rewritten = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::directory_entry& e = *it;
        if (e.is_symlink(ec) || !e.is_regular_file(ec) || !EndsWithDbf(e.path()))
            continue;
        CObjectFldListDef flds(e.path().filename().c_str());
        if (flds.ReadMasterStruct(e.path().c_str(), nullptr) != 0 || !RepairChangeColumns(flds))
            continue;
        if (flds.CreateMasterFile(e.path().c_str(), nullptr, nullptr) == 0)
            ++rewritten;
    }
    return rewritten;
}
