// The saved views: the list's records and their graphic-file form, making a
// view of the current section, renaming and deleting views, going to a
// view (its section and its stored configuration) and the list dialog's
// information line.
#include "SOURCE/conflists/ConfigLists.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/KyxViewRecord.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

CKyxView* gKyxView = nullptr;
char gKyxViewName[32] = {};
int16_t gKyxViewStoreKonfig = 0;

namespace {

constexpr const char* kArrCtx = "CKyxView::ReadWriteArr";
constexpr const char* kSpecCtx = "CKyxView::FSpec";
constexpr int kNameFieldSize = 32;
constexpr int kViewDialog = 99;
constexpr int kInfoCtl = 14;
constexpr int kEditCtl = 5;
constexpr int kTxtStoreKonfig = 1665;
constexpr int kTxtNoKonfig = 1666;
constexpr int kTxtNewName = 1667;
constexpr int kTxtCorners = 1668;
constexpr int kTxtKonfig = 2211;
constexpr int kNameMax = 30;
constexpr int kRenameMax = 31;

void MarkNetChanged()
{
    if (gNetzMngr)
        gNetzMngr->mGrafModified = 1;
}

bool NetReadOnly()
{
    return gNetzMngr && gNetzMngr->IsReadOnly();
}

void SetCurrentView(std::string_view name)
{
    std::snprintf(gKyxViewName, sizeof gKyxViewName, "%.*s", int(name.size()), name.data());
}

// The first 50 bytes of a record, field by field.
int ReadWriteHead(int write, unsigned char* rec, CBinFile& file)
{
    for (size_t at = kyxview::X1; at <= kyxview::Y2; at += 4) {
        float v = recfld::Get<float>(rec, at);
        if (ReadWriteNum(write, v, file, kArrCtx) != 0)
            return -1;
        recfld::Set<float>(rec, at, v);
    }
    int16_t flag = recfld::Get<int16_t>(rec, kyxview::HasKonfig);
    if (ReadWriteNum(write, flag, file, kArrCtx) != 0)
        return -1;
    recfld::Set<int16_t>(rec, kyxview::HasKonfig, flag);
    char* name = reinterpret_cast<char*>(rec) + kyxview::Name;
    if (write)
        name[kyxview::NameSize - 1] = '\0';
    return ReadWriteData(write, name, 1, kyxview::NameSize, file, kArrCtx) == kyxview::NameSize ? 0 : -1;
}

} // namespace

// No nested lists; the view dialog, sorted, unique names, OK goes to the
// selected view.
CKyxView::CKyxView() : CStructArrDlg(GetStr1(2313), kNameFieldSize, KYXVIEW_REC_SIZE, 0, kViewDialog, 1, 1, 0, 0) {}

const char* CKyxView::Name(int No)
{
    auto* rec = static_cast<char*>(Data(No));
    if (!rec)
        return "";
    rec[kyxview::Name + kyxview::NameSize - 1] = '\0';
    return rec + kyxview::Name;
}

int CKyxView::ReadWriteArr(int Write, CBinFile& File, int32_t Version, int)
{
    return Write ? WriteRecords(File, Version) : ReadRecords(File, Version, ReadCount());
}

int CKyxView::ReadRecords(CBinFile& File, int32_t Version, int Count)
{
    return ReadWriteRecords(0, File, Version, Count);
}

int CKyxView::WriteRecords(CBinFile& File, int32_t Version)
{
    return ReadWriteRecords(1, File, Version, Count());
}

int CKyxView::ReadWriteRecords(int Write, CBinFile& File, int32_t Version, int n)
{
    const int longForm = VersionAtLeast(Version, "2.4");
    if (!Write) {
        DeleteAll();
        for (int i = 0; i < n; ++i)
            if (AppendData(nullptr, 1) != 0)
                return -1;
    }
    for (int i = 0; i < n; ++i) {
        auto* rec = static_cast<unsigned char*>(Data(i));
        FileSpec spec = KyxViewKonfig(rec);
        if (ReadWriteHead(Write, rec, File) != 0 || ReadWriteFileSpecBin(Write, File, kSpecCtx, spec, longForm) != 0)
            return -1;
        if (!Write)
            SetKyxViewKonfig(rec, spec);
    }
    return 0;
}

const char* CKyxView::NormalizeName(const char* Name)
{
    gKyxViewStoreKonfig = 0;
    char name[kNameMax + 1] = {};
    std::snprintf(name, sizeof name, "%s", Name ? Name : "");
    OemUmlautsToAnsi(name);
    int cancelled = 0;
    if (gKonfigLoaded) {
        char label[300];
        std::snprintf(label, sizeof label, GetStr1(kTxtStoreKonfig), gKonfigFile.LastFileSpec.name);
        cancelled = GetStrAndOpt(name, kNameMax, &gKyxViewStoreKonfig, label, "%s", GetStr1(kTxtNewName));
    } else {
        cancelled = GetStrAndOpt(name, kNameMax, nullptr, nullptr, "%s\n%s", GetStr1(kTxtNewName),
                                 GetStr2(kTxtNoKonfig));
    }
    mNewName = cancelled ? std::string() : std::string(AnsiUmlautsToOem(name));
    return mNewName.c_str();
}

int CKyxView::InitEntry(int No, const char* NewName)
{
    void* rec = Data(No);
    if (!rec)
        return -1;
    recfld::SetText(rec, kyxview::Name, kyxview::NameSize, NewName ? NewName : "");
    const CWRect& use = gApplWin.UseRect;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    DevToWorldF(float(use.Left()), float(use.Bottom()), &x1, &y1, 1);
    DevToWorldF(float(use.Right()), float(use.Top()), &x2, &y2, 1);
    recfld::Set<float>(rec, kyxview::X1, x1);
    recfld::Set<float>(rec, kyxview::Y1, y1);
    recfld::Set<float>(rec, kyxview::X2, x2);
    recfld::Set<float>(rec, kyxview::Y2, y2);
    if (gKyxViewStoreKonfig) {
        recfld::Set<int16_t>(rec, kyxview::HasKonfig, 1);
        SetKyxViewKonfig(rec, gKonfigFile.LastFileSpec);
    }
    MarkNetChanged();
    SetCurrentView(NewName ? NewName : "");
    return 0;
}

int CKyxView::EditEntry(int No)
{
    void* rec = Data(No);
    if (!rec || NetReadOnly())
        return 0;
    char name[kRenameMax + 1] = {};
    std::snprintf(name, sizeof name, "%s", Name(No));
    OemUmlautsToAnsi(name);
    (void)GetStringDlog(-1, name, kRenameMax, 1, "%s", "");
    if (gStrDlogCancelled || !name[0])
        return 0;
    SetName(No, AnsiUmlautsToOem(name));
    recfld::SetText(rec, kyxview::Name, kyxview::NameSize, name);
    MarkNetChanged();
    return 1;
}

int CKyxView::DeleteEntry(int No)
{
    MarkNetChanged();
    return CStructArrDlg::DeleteEntry(No);
}

int CKyxView::UseEntry(int No)
{
    const void* rec = Data(No);
    if (!rec)
        return 0;
    float v[4];
    WorldToDevF(recfld::Get<float>(rec, kyxview::X1), recfld::Get<float>(rec, kyxview::Y1), &v[0], &v[1], 1);
    WorldToDevF(recfld::Get<float>(rec, kyxview::X2), recfld::Get<float>(rec, kyxview::Y2), &v[2], &v[3], 1);
    if (recfld::Get<int16_t>(rec, kyxview::HasKonfig)) {
        KnfPartFlags parts{};
        InitKnfPartFlags(parts, 1);
        const std::filesystem::path path = KyxViewKonfigPath(rec);
        if (LoadKonfigEntry(path, parts) != 0)
            TraceMsg(0, "CKyxView: the configuration \"%s\" of view \"%s\" could not be loaded\n", path.c_str(),
                     Name(No));
    }
    (void)ZoomToWorldCoords(v[0], v[1], v[2], v[3], 0); // a view that leaves no section is traced there
    SetCurrentView(Name(No));
    return 0;
}

void CKyxView::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    if (const WINDOW info = xvt_win_get_ctl(Win, kInfoCtl)) {
        std::string text;
        if (const void* rec = SelNo >= 0 && SelNo < Count() ? Data(SelNo) : nullptr) {
            char line[512];
            std::snprintf(line, sizeof line, GetStr1(kTxtCorners), double(recfld::Get<float>(rec, kyxview::X1)),
                          double(recfld::Get<float>(rec, kyxview::Y1)), double(recfld::Get<float>(rec, kyxview::X2)),
                          double(recfld::Get<float>(rec, kyxview::Y2)));
            text = line;
            if (recfld::Get<int16_t>(rec, kyxview::HasKonfig)) {
                std::string name(KyxViewKonfig(rec).name);
                std::snprintf(line, sizeof line, GetStr1(kTxtKonfig), OemUmlautsToAnsi(name.data()));
                text += line;
            }
        }
        xvt_vobj_set_title(info, text.c_str());
    }
    if (Ev->type == E_CONTROL && (Ev->v.ctl.id == 3 || Ev->v.ctl.id == 4))
        MarkNetChanged();
    if (Ev->type == E_CREATE) {
        const bool writable = !NetReadOnly();
        for (const int id : {3, 4, kEditCtl})
            if (const WINDOW c = xvt_win_get_ctl(Win, id)) {
                xvt_vobj_set_visible(c, true);
                xvt_vobj_set_enabled(c, writable);
            }
    }
}

void OpenKyxViewList()
{
    if (!gKyxView)
        return;
    (void)gKyxView->OpenDlog(nullptr, 0); // the list reports its own failures
    (void)gKyxView->SortByName();
    StatusBarDefault();
}

FileSpec KyxViewKonfig(const void* rec)
{
    FileSpec spec;
    std::memcpy(spec.dirPath, static_cast<const char*>(rec) + kyxview::SpecDir, sizeof spec.dirPath);
    std::memcpy(spec.type, static_cast<const char*>(rec) + kyxview::SpecType, sizeof spec.type);
    std::memcpy(spec.name, static_cast<const char*>(rec) + kyxview::SpecName, sizeof spec.name);
    std::memcpy(spec.creator, static_cast<const char*>(rec) + kyxview::SpecCreator, sizeof spec.creator);
    spec.dirPath[sizeof spec.dirPath - 1] = spec.type[sizeof spec.type - 1] = '\0';
    spec.name[sizeof spec.name - 1] = spec.creator[sizeof spec.creator - 1] = '\0';
    return spec;
}

void SetKyxViewKonfig(void* rec, const FileSpec& spec)
{
    std::memcpy(static_cast<char*>(rec) + kyxview::SpecDir, spec.dirPath, sizeof spec.dirPath);
    std::memcpy(static_cast<char*>(rec) + kyxview::SpecType, spec.type, sizeof spec.type);
    std::memcpy(static_cast<char*>(rec) + kyxview::SpecName, spec.name, sizeof spec.name);
    std::memcpy(static_cast<char*>(rec) + kyxview::SpecCreator, spec.creator, sizeof spec.creator);
}

std::filesystem::path KyxViewKonfigPath(const void* rec)
{
    const FileSpec spec = KyxViewKonfig(rec);
    std::string dir = spec.dirPath;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    return std::filesystem::path(dir) / spec.name;
}
