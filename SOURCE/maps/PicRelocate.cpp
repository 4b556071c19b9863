// The relocation of the pictures' directories: the survey of the
// directories with their missing files, dialog 213 that sets a mode and a
// new directory per directory, and the walk that moves the pictures. A
// picture is moved only when its file is at the new place (or the entry
// says not to check), so that its record and the object never part.
#include "SOURCE/maps/PicRelocate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/maps/PicImport.h"
#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

constexpr int kRelocOk = 1;
constexpr int kRelocCancel = 2;
constexpr int kCtlDirs = 10;
constexpr int kCtlKeep = 101;
constexpr int kCtlMissingOnly = 103;
constexpr int kCtlUnchecked = 110;
constexpr int kCtlChoose = 120;
constexpr int kCtlDirText = 201;
constexpr int kCtlCounts = 202;
constexpr int kCtlNewDir = 203;
constexpr int kCtlNewDirLabel = 2203;
constexpr int kTabStop = 60;
constexpr size_t kMaxNewDir = 512;

constexpr int kTxtRelocated = 3429;
constexpr int kTxtNotFound = 3430;
constexpr int kTxtModeAll = 3431;
constexpr int kTxtModeMissing = 3432;
constexpr int kTxtCountInvalid = 3433;
constexpr int kTxtCounts = 3434;
constexpr int kTxtRowInvalid = 3435;
constexpr int kTxtRowMissing = 3436;
constexpr int kTxtAskKeptMissing = 3557;
constexpr int kTxtDirMissing = 2609;
constexpr int kTxtStatus = 2948;
constexpr int kTxtChooseDir = 3204;

// The dialog's current row and how it ended (one relocation dialog at a
// time: it is modal).
int sRelocCurRow = -1;
int sRelocResult = kRelocCancel;
WINDOW sRelocDlg = NULL_WIN;

WINDOW RelocCtl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    const WINDOW c = RelocCtl(win, id);
    return c && xvt_ctl_is_checked(c);
}

bool FileExists(const char* path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

CPicCoreObj* PictureNo(CPicArr& pics, int32_t i)
{
    auto* pic = dynamic_cast<CPicCoreObj*>(pics.GetObj(i));
    return pic && !pic->IsDeleted() ? pic : nullptr;
}

// The picture's stored file: directory and name of its "PATH" column.
bool StoredFile(CPicCoreObj& pic, FileSpec& spec)
{
    if (!pic.HasDB() || !pic.DB() || pic.GoToRec() != 0)
        return false;
    char text[512] = {};
    pic.DB()->ReadWriteStrFld(0, PICFLDPATH, text);
    FileSpecFromText(text, spec);
    return true;
}

void SetRowText(WINDOW list, int row, const char* text)
{
    std::string shown = text;
    OemUmlautsToAnsi(shown.data());
    const int sel = xvt_list_get_sel_index(list);
    (void)xvt_list_rem(list, row);
    (void)xvt_list_add(list, row, shown.c_str());
    if (sel >= 0)
        xvt_list_set_sel(list, sel, true);
}

void ShowEntry(WINDOW win, const std::string& dir, const PictDirEntry& e)
{
    xvt_vobj_set_title(RelocCtl(win, kCtlDirText), dir.c_str());
    char counts[256];
    if (e.flags & PICTRELOC_INVALID)
        std::snprintf(counts, sizeof counts, GetStr1(kTxtCountInvalid), int(e.count));
    else
        std::snprintf(counts, sizeof counts, GetStr1(kTxtCounts), int(e.count), int(e.missing));
    xvt_vobj_set_title(RelocCtl(win, kCtlCounts), counts);
    CheckRadioRange(win, kCtlKeep + e.mode, kCtlKeep, kCtlMissingOnly);
    xvt_ctl_set_checked(RelocCtl(win, kCtlUnchecked), (e.flags & PICTRELOC_UNCHECKED) != 0);
    xvt_vobj_set_title(RelocCtl(win, kCtlNewDir), e.newDir.c_str());
}

void RefreshReloc(WINDOW win, PictList* list)
{
    if (sRelocCurRow >= 0)
        (void)ApplyRelocControls(win, sRelocCurRow, list);
    const int sel = xvt_list_get_sel_index(RelocCtl(win, kCtlDirs));
    if (sel >= 0 && size_t(sel) < list->size() && sel != sRelocCurRow) {
        auto it = std::next(list->begin(), sel);
        ShowEntry(win, it->first, it->second);
        sRelocCurRow = sel;
    }
    const bool moving = Checked(win, kCtlKeep + 1) || Checked(win, kCtlMissingOnly);
    EnableCtls(win, moving, {kCtlUnchecked, kCtlNewDir, kCtlNewDirLabel, kCtlChoose});
    xvt_vobj_set_enabled(RelocCtl(win, kRelocOk), PictureRelocateDataValid(win, list, 0) != 0);
}

void EndReloc(WINDOW win, int result)
{
    sRelocResult = result;
    sRelocDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

// OK: directories with missing pictures left at mode 0 are asked about,
// then every new directory must exist.
void RelocOk(WINDOW win, PictList* list)
{
    if (sRelocCurRow >= 0)
        (void)ApplyRelocControls(win, sRelocCurRow, list);
    int dirs = 0;
    int missing = 0;
    for (const auto& [dir, e] : *list)
        if (e.mode == 0 && e.missing > 0) {
            ++dirs;
            missing += e.missing;
        }
    if (dirs > 0 && AskOkCancel(GetStr1(kTxtAskKeptMissing), dirs, missing) != 1)
        return;
    if (!PictureRelocateDataValid(win, list, 1))
        return;
    EndReloc(win, kRelocOk);
}

void ChooseNewDir(WINDOW win)
{
    char path[kMaxNewDir + 1] = {};
    xvt_vobj_get_title(RelocCtl(win, kCtlNewDir), path, sizeof path);
    if (AskDirectoryStr(path, GetStr1(kTxtChooseDir)) != 0)
        return;
    xvt_scr_set_focus_vobj(win);
    xvt_vobj_set_title(RelocCtl(win, kCtlNewDir), path);
}

} // namespace

PictDirEntry* PictListAt(PictList* list, int row)
{
    if (!list || row < 0 || size_t(row) >= list->size())
        return nullptr;
    return &std::next(list->begin(), row)->second;
}

char* FormatRelocRow(char* buf, size_t size, const std::string& dir, const PictDirEntry& entry)
{
    const char* mode = entry.mode == 1 ? GetStr1(kTxtModeAll) : entry.mode == 2 ? GetStr2(kTxtModeMissing) : "";
    char count[128] = {};
    if (entry.flags & PICTRELOC_INVALID)
        StrCopyN(count, GetStr3(kTxtRowInvalid), sizeof count);
    else if (entry.missing != 0)
        std::snprintf(count, sizeof count, GetStr3(kTxtRowMissing), int(entry.missing));
    std::snprintf(buf, size, "%s\t%s\t%s", mode, count, dir.c_str());
    return buf;
}

int ApplyRelocControls(WINDOW win, int row, PictList* list)
{
    PictDirEntry* e = PictListAt(list, row);
    if (!e)
        return 0;
    e->mode = Checked(win, kCtlMissingOnly) ? 2 : Checked(win, kCtlKeep + 1) ? 1 : 0;
    e->flags = Checked(win, kCtlUnchecked) ? (e->flags | PICTRELOC_UNCHECKED) : (e->flags & ~PICTRELOC_UNCHECKED);
    char dir[kMaxNewDir + 1] = {};
    xvt_vobj_get_title(RelocCtl(win, kCtlNewDir), dir, sizeof dir);
    e->newDir = dir;
    char text[1200];
    SetRowText(RelocCtl(win, kCtlDirs), row, FormatRelocRow(text, sizeof text, std::next(list->begin(), row)->first, *e));
    return 0;
}

int PictureRelocateDataValid(WINDOW win, PictList* list, int check)
{
    int moving = 0;
    int row = 0;
    for (const auto& [dir, e] : *list) {
        if (e.mode == 1 || e.mode == 2) {
            if (!check)
                return 1;
            if (IsBlankStr(e.newDir.c_str()) || !IsDirectory(e.newDir.c_str())) {
                MessageDlog(GetStr1(kTxtDirMissing), e.newDir.c_str());
                if (win != NULL_WIN)
                    if (const WINDOW l = RelocCtl(win, kCtlDirs))
                        xvt_list_set_sel(l, row, true);
                return 0;
            }
            ++moving;
        }
        ++row;
    }
    return moving > 0 ? 1 : 0;
}

long RelocDlgEvent(WINDOW win, EVENT* ev)
{
    auto* list = reinterpret_cast<PictList*>(xvt_vobj_get_data(win));
    if (!list)
        return 0;
    if (ev->type == E_CREATE) {
        sRelocDlg = win;
        const WINDOW l = RelocCtl(win, kCtlDirs);
        xvt_list_clear(l);
        SetCtlTabStop(l, kTabStop);
        sRelocCurRow = -1;
        for (const auto& [dir, e] : *list) {
            char text[1200];
            std::string shown = FormatRelocRow(text, sizeof text, dir, e);
            OemUmlautsToAnsi(shown.data());
            (void)xvt_list_add(l, -1, shown.c_str());
        }
        if (!list->empty())
            xvt_list_set_sel(l, 0, true);
        RefreshReloc(win, list);
    } else if (ev->type == E_CLOSE) {
        EndReloc(win, kRelocCancel);
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id == kRelocOk) {
            RelocOk(win, list);
        } else if (id == kRelocCancel) {
            EndReloc(win, kRelocCancel);
        } else if (id >= kCtlKeep && id <= kCtlMissingOnly) {
            CheckRadioRange(win, id, kCtlKeep, kCtlMissingOnly);
            RefreshReloc(win, list);
        } else if (id == kCtlUnchecked) {
            xvt_ctl_set_checked(RelocCtl(win, id), !Checked(win, id));
            RefreshReloc(win, list);
        } else if (id == kCtlChoose) {
            ChooseNewDir(win);
        } else if (id == kCtlDirs) {
            RefreshReloc(win, list);
        }
    }
    return 0;
}

PictList SurveyPictureDirs()
{
    PictList list;
    CPicArr* pics = PictureManager();
    for (int32_t i = 1; pics && i <= pics->mCount; ++i) {
        CPicCoreObj* pic = PictureNo(*pics, i);
        FileSpec spec;
        if (!pic || !StoredFile(*pic, spec))
            continue;
        const bool missing = !pic->CheckPictureFile(0);
        auto [it, isNew] = list.try_emplace(spec.dirPath);
        PictDirEntry& e = it->second;
        if (isNew) {
            e.flags = IsValidDirStr(spec.dirPath) ? 0 : PICTRELOC_INVALID;
            e.newDir = spec.dirPath;
        }
        ++e.count;
        e.missing += missing ? 1 : 0;
    }
    return list;
}

int ApplyPictureRelocation(PictList& list, int* notFound)
{
    CPicArr* pics = PictureManager();
    const int total = pics ? int(pics->mCount) : 0;
    int relocated = 0;
    *notFound = 0;
    (void)StatusWinText(1, total, "%s", GetStr1(kTxtStatus));
    for (int32_t i = 1; pics && i <= pics->mCount; ++i) {
        CPicCoreObj* pic = PictureNo(*pics, i);
        FileSpec spec;
        if (!pic || !StoredFile(*pic, spec))
            continue;
        if (StatusProgress(0, 1, i, total, "%s", spec.name) != 0)
            break;
        const auto it = list.find(spec.dirPath);
        if (it == list.end()) {
            for (const auto& [dir, e] : list)
                TraceMsg(0, "PictList [] = %s -> %s\n", dir.c_str(), e.newDir.c_str());
            AssertFailed("it != PictList.end()", __FILE__, __LINE__);
            CloseStatusWin(0);
            return -1;
        }
        const PictDirEntry& e = it->second;
        char oldPath[512];
        BuildPathStr(spec.name, spec.dirPath, oldPath, sizeof oldPath);
        if (e.mode != 1 && !(e.mode == 2 && !FileExists(oldPath)))
            continue;
        char newPath[1024];
        BuildPathStr(spec.name, e.newDir.c_str(), newPath, sizeof newPath);
        if (!(e.flags & PICTRELOC_UNCHECKED) && !FileExists(newPath)) {
            ++*notFound;
            continue;
        }
        if (pic->SetDirectory(e.newDir.c_str()) != 1) {
            TraceMsg(0, "RelocatePicture \"%s\": the record could not be written\n", oldPath);
            ++*notFound;
            continue;
        }
        TraceMsg(1, "RelocatePicture \"%s\" to \"%s\"\n", oldPath, newPath);
        ++relocated;
    }
    CloseStatusWin(0);
    return relocated;
}

void RelocatePictures()
{
    PictList list = SurveyPictureDirs();
    sRelocResult = kRelocCancel;
    if (CreateResDlg(PICTRELOC_DLG_RES, WD_MODAL, EM_ALL, RelocDlgEvent, reinterpret_cast<long>(&list)) ==
        NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    if (sRelocDlg != NULL_WIN)
        EndReloc(sRelocDlg, kRelocCancel); // nobody answered: nothing is moved
    if (sRelocResult != kRelocOk)
        return;
    if (!PictureRelocateDataValid(NULL_WIN, &list, 1)) {
        AssertFailed("PictureRelocateDataValid(NULL, &PictList, 1)", __FILE__, __LINE__);
        return;
    }
    int notFound = 0;
    const int relocated = ApplyPictureRelocation(list, &notFound);
    if (relocated < 0)
        return;
    std::string text(512, '\0');
    std::snprintf(text.data(), text.size(), GetStr1(kTxtRelocated), relocated);
    text.resize(std::strlen(text.c_str()));
    if (notFound > 0) {
        char more[256];
        std::snprintf(more, sizeof more, GetStr1(kTxtNotFound), notFound);
        text += more;
    }
    MessageDlog("%s", text.c_str());
    UpdateAllEdiWins(0);
}
