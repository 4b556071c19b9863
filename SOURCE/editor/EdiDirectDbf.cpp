// The direct table: opening a DBF file in an editor window of type 17,
// closing it with what the program reads from it again, and giving it up
// when an element table or a list needs the same file.
#include "SOURCE/editor/EdiDirectDbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/os/Files.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

int gEdiOpeningDbf = 0;

namespace {

constexpr int kTxtChooseDbf = 1627;
constexpr int kTxtIsNetTable = 1628;
constexpr int kTxtAskAppend = 1629;
constexpr int kTxtNotATable = 1630;
constexpr int kTxtClosed = 1631;
constexpr int kTxtNoDirectDbf = 1633;
constexpr int kTxtReleased = 2207;

fs::path Canonical(const fs::path& p)
{
    const fs::path found = os::ResolvePathNoCase(p);
    std::error_code ec;
    fs::path c = fs::weakly_canonical(found, ec);
    return ec ? found.lexically_normal() : c;
}

bool DirectDbfOpen()
{
    return gExternalDB && gExternalDB->HasFile();
}

int TypeCount()
{
    return gNetzMngr ? int(gNetzMngr->mMaxObj) : 0;
}

// The element table (not the direct table) whose file is Path, with its
// type; -1 when none is.
int ElementTypeOfPath(const fs::path& Path, CKyxDbObj** Table)
{
    if (!IsNetworkOpen())
        return -1;
    for (int typ = 1; typ <= TypeCount(); ++typ) {
        CKyxDbObj* db = typ == FREMDMNGR ? nullptr : EdiTableOf(typ);
        if (db && db != gExternalDB && SameTablePath(MngrTablePath(typ), Path)) {
            if (Table)
                *Table = db;
            return typ;
        }
    }
    return -1;
}

// What the program holds of the file it reads again after the user
// edited it directly.
void ReloadAfterEdit(int Typ, const char* Path)
{
    if (Typ == GENMNGR) {
        if (gNetzMngr->ReadGenData() != 0)
            TraceMsg(0, "CloseDbfInEdi: the network parameters could not be read again\n");
    } else if (Typ == PROJECTMNGR) {
        const CProjectMap before = gNetzMngr->Data()->ProjectMap();
        if (gNetzMngr->ReadProjectList() == 0)
            gNetzMngr->Data()->ProjectMap().ReadAllProjectStati(&before);
        else
            TraceMsg(0, "CloseDbfInEdi: the project list could not be read again\n");
        (void)UpdateLayerWin();
    } else if (Typ < 0) {
        (void)ReloadStaticDbf(Path);
    }
}

} // namespace

bool SameTablePath(const fs::path& a, const fs::path& b)
{
    return !a.empty() && !b.empty() && Canonical(a) == Canonical(b);
}

fs::path MngrTablePath(int Typ)
{
    CKyxDbObj* db = EdiTableOf(Typ);
    if (db && db->HasFile())
        return db->Path();
    return gNetzMngr ? gNetzMngr->NetFilePath(uint16_t(Typ)) : fs::path();
}

int OpenDbfInEdi(const char* Name, const fs::path& Dir, int Transposed)
{
    if (!Name || !*Name) {
        StatusBarDefault();
        return -1;
    }
    const fs::path path = os::ResolvePathNoCase(Dir / Name);
    if (IsNetworkOpen())
        for (int typ = 1; typ <= TypeCount(); ++typ) {
            CKyxDbObj* db = typ == FREMDMNGR ? nullptr : EdiOpenTableOf(typ);
            if (db && db->RecCount() > 0 && SameTablePath(MngrTablePath(typ), path)) {
                MessageDlog(GetStr1(kTxtIsNetTable), path.c_str());
                return -1;
            }
        }
    if (DirectDbfOpen() && SameTablePath(gExternalDB->Path(), path)) {
        OpenEdiForInputMenu(FREMDMNGR);
        return 0;
    }
    if (OpenDbfFile(path.c_str(), 0) != 0)
        return -1;
    if (gExternalDB->RecCount() == 0 && !gExternalDB->IsReadOnly() &&
        AskYesNo(GetStr1(kTxtAskAppend), path.c_str()) == 1 &&
        gExternalDB->Append(gOptnEdi.CarryOn ? 1 : 0, 0) != 0)
        ReportFileError(nullptr, path.c_str());
    gExternalDB->SetEdiRec(0);
    const int shown = FindEdiObjWin(FREMDMNGR) ? 1 : 0;
    if (OpenEdiWinNew(FREMDMNGR, 0, 0, shown ? 0 : 1) != 0)
        return -1;
    if (CEdiWin* win = GetCurEdiWin()) {
        if ((win->mTransposed != 0) != (Transposed != 0))
            win->ToggleTransposed();
        (void)WarnIfStaticDbf(path.c_str());
    }
    SetDbfMenuTitle(gExternalDB->FileName());
    return 0;
}

int OpenDbfFile(const char* Path, int Quiet)
{
    CloseDbfInEdi();
    if (!gExternalDB) {
        TraceMsg(0, "OpenDbfFile: no direct table without the element types\n");
        return -1;
    }
    const int writable = CanWriteFile(Path, 1);
    if (!CanReadFile(Path, Quiet))
        return 1;
    CKyxDbObj* element = nullptr;
    if (ElementTypeOfPath(Path, &element) > 0)
        (void)gExternalDB->CopyFldLists(element);
    gEdiOpeningDbf = 1;
    const int r = gExternalDB->Open(Path, writable ? 0 : 1);
    gEdiOpeningDbf = 0;
    if (r != 0) {
        (void)gExternalDB->CopyFldLists(nullptr);
        if (!Quiet)
            MessageDlog(GetStr1(kTxtNotATable), Path);
        return -1;
    }
    if (!element)
        (void)gExternalDB->EdiFlds().FillFromDB(-1);
    return 0;
}

void CloseDbfInEdi()
{
    if (!DirectDbfOpen())
        return;
    if (CEdiWin* win = FindEdiObjWin(FREMDMNGR))
        (void)win->EndCellEdit(0, 0);
    const std::string path = gExternalDB->Path();
    CKyxDbObj* element = nullptr;
    const int typ = ElementTypeOfPath(path, &element);
    // The columns as the user left them go back to the element table.
    if (element)
        (void)element->CopyFldLists(gExternalDB);
    gExternalDB->Close();
    (void)gExternalDB->CopyFldLists(nullptr);
    ReloadAfterEdit(typ, path.c_str());
    if (CEdiWin* cur = GetCurEdiWin())
        cur->UpdateTitle();
    StatusBarTextId(1, kTxtClosed);
    SetDbfMenuTitle(GetStr1(kTxtNoDirectDbf));
}

void CloseDbfEdiWins()
{
    CloseDbfInEdi();
    // A window that does not close ends the loop instead of repeating it.
    for (CEdiWin* win = FindEdiObjWin(FREMDMNGR); win;) {
        gSubWinMgr.CloseSubByWin(win, 1);
        CEdiWin* next = FindEdiObjWin(FREMDMNGR);
        win = next == win ? nullptr : next;
    }
}

int ReleaseDbfByPath(const char* Path)
{
    if (!DirectDbfOpen() || !Path || !SameTablePath(Path, gExternalDB->Path()))
        return 0;
    StatusBarText(3, GetStr1(kTxtReleased), gExternalDB->Path());
    CloseDbfEdiWins();
    return 1;
}

int ReleaseDbfOfMngr(int Mngr)
{
    TraceMsg(2, "ReleaseDbfOfMngr(%d)\n", Mngr);
    if (Mngr == FREMDMNGR || !DirectDbfOpen())
        return 0;
    const fs::path path = MngrTablePath(Mngr);
    return path.empty() ? 0 : ReleaseDbfByPath(path.c_str());
}

void AskOpenDbfInEdi()
{
    char name[256] = {};
    fs::path dir;
    if (AskFileOpenName(name, dir, "dbf", GetStr1(kTxtChooseDbf)) != 0)
        return;
    (void)OpenDbfInEdi(name, dir, 0);
}
