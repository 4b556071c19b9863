// The element-type dialog. The tag a user types names the bitmap file, so
// it is reduced to identifier characters before any path is formed: a tag
// such as "../x" can never reach outside the bitmap directory. A loaded
// bitmap goes into a working copy in the temporary directory; the type's
// own bitmap is replaced (or, without an own bitmap, removed) only on OK,
// so Cancel leaves it as it was. The bitmap editor gets the path as one
// argument of its own; no shell sees it.
#include "SOURCE/elemdlg/ElementTypeDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/elemdlg/NetParamPages.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/SysCommand.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace {

using dlgctl::Checked;
using dlgctl::Ctl;
using dlgctl::Enable;
using dlgctl::Show;

constexpr int kDialog = 224;
constexpr int kCtlName = 101;
constexpr int kCtlLetter = 102;
constexpr int kCtlMaster = 103;
constexpr int kCtlFile = 104;
constexpr int kCtlKind = 105;
constexpr int kCtlTag = 106;
constexpr int kCtlLoad = 200;
constexpr int kCtlEdit = 201;
constexpr int kCtlPreview = 210;
constexpr int kCtlNoBitmap = 900;
constexpr int kCtlOwnBitmap = 901;
constexpr int kLabelOffset = 2000;
constexpr int kDbfType = 17;
constexpr int kTxtAskNewType = 2596;
constexpr int kTxtMissing = 2597;
constexpr int kTxtBadChars = 2598;
constexpr int kTxtLongFile = 2599;
constexpr int kTxtSameName = 2600;
constexpr int kTxtSameTag = 2601;
constexpr int kTxtSameFile = 2602;
constexpr int kTxtSameLetterMaster = 2603;
constexpr int kTxtLoaded = 3573;
constexpr int kTxtEditing = 3574;
constexpr int kTxtNoBitmapFile = 3575;
constexpr int kTxtKinds = 5400;
constexpr int16_t kKinds[] = {19, 24, 26, 28, 18};
constexpr int kMaxStem = 8;
constexpr size_t kMinTag = 3;
constexpr const char* kEditor = "xdg-open";

struct DlgState {
    CObjectFldListDef* List = nullptr;
    CObjectDef* Def = nullptr;
    // The bitmap shown and edited: the type's own file, or the working
    // copy once a file was loaded.
    std::filesystem::path Working;
    // The working copy made by a load; empty while none exists.
    std::filesystem::path Copy;
    int Result = 1;
};
DlgState sDlg;

std::string Text(WINDOW dlg, int id)
{
    const WINDOW c = Ctl(dlg, id);
    return c ? CtlText(c) : std::string();
}

void SetText(WINDOW dlg, int id, const std::string& text)
{
    if (const WINDOW c = Ctl(dlg, id))
        SetCtlText(c, text);
}

std::string Field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

void Store(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool HasBlank(const std::string& text)
{
    return text.find_first_of(" \t") != std::string::npos;
}

bool IsUserDefined(const CObjectDef& def)
{
    if (def.mTyp == 0)
        return true;
    const CElementDesc* desc = gElementMngr ? GetElementDesc(def.mTyp) : nullptr;
    return desc && desc->IsUserType();
}

bool TypeOfTagExists(const std::string& tag)
{
    return !tag.empty() && gElementMngr && GetMngrIndex(tag.c_str(), 0) != 0;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void Remove(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!path.empty())
        std::filesystem::remove(path, ec);
}

void DropCopy()
{
    Remove(sDlg.Copy);
    sDlg.Copy.clear();
}

void UpdateBitmapCtls(WINDOW dlg)
{
    const bool own = Checked(dlg, kCtlOwnBitmap);
    Enable(dlg, kCtlKind, !own);
    Enable(dlg, kCtlKind + kLabelOffset, !own);
    Enable(dlg, kCtlLoad, own);
    Enable(dlg, kCtlEdit, own && Exists(sDlg.Working));
}

void DrawPreview(WINDOW dlg)
{
    const WINDOW c = Ctl(dlg, kCtlPreview);
    if (!c)
        return;
    RCT r{};
    xvt_vobj_get_outer_rect(c, &r);
    const CBRUSH face{PAT_SOLID, COLOR_LTGRAY};
    xvt_dwin_set_cbrush(dlg, &face);
    xvt_dwin_draw_rect(dlg, &r);
    const std::unique_ptr<kit::Picture> pic = Exists(sDlg.Working) ? kit::LoadPictureFile(sDlg.Working) : nullptr;
    if (!pic)
        return;
    const uint32_t rgb = ElementBitmapTransparent();
    const COLOR key = XVT_MAKE_COLOR(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    kit::CopyPictureRect(dlg, *pic, r.left, r.top, r.right - r.left, r.bottom - r.top, &key);
}

void OnCreate(WINDOW dlg)
{
    CObjectDef& d = *sDlg.Def;
    SetText(dlg, kCtlName, Field(d.mName, sizeof d.mName));
    SetText(dlg, kCtlLetter, d.mLetter ? std::string(1, d.mLetter) : std::string());
    SetText(dlg, kCtlMaster, Field(d.mMaster, sizeof d.mMaster));
    SetText(dlg, kCtlFile, Field(d.mExt, sizeof d.mExt));
    SetText(dlg, kCtlTag, Field(d.mIDTag, sizeof d.mIDTag));
    if (const WINDOW list = Ctl(dlg, kCtlKind)) {
        xvt_list_clear(list);
        for (size_t i = 0; i < std::size(kKinds); ++i) {
            (void)xvt_list_add(list, -1, GetStr1(kTxtKinds + int(i)));
            if (kKinds[i] == d.mPointType)
                xvt_list_set_sel(list, int(i), true);
        }
    }
    const std::pair<int, int> limits[] = {{kCtlName, 31}, {kCtlLetter, 1}, {kCtlMaster, 3}, {kCtlFile, 12}, {kCtlTag, 15}};
    for (const auto& [id, n] : limits)
        if (const WINDOW c = Ctl(dlg, id))
            SetEditTextLimit(c, n);
    CheckRadioPair(dlg, d.mCoordinates ? kCtlOwnBitmap : kCtlNoBitmap, kCtlNoBitmap, kCtlOwnBitmap);
    if (d.mTyp != 0 && !IsUserDefined(d)) {
        for (const int id : {kCtlName, kCtlLetter, kCtlMaster, kCtlFile, kCtlTag})
            Enable(dlg, id, false);
        Show(dlg, kCtlKind, false);
        Show(dlg, kCtlKind + kLabelOffset, false);
    }
    if (TypeOfTagExists(Field(d.mIDTag, sizeof d.mIDTag)))
        for (const int id : {kCtlLetter, kCtlMaster, kCtlTag, kCtlNoBitmap, kCtlOwnBitmap})
            Enable(dlg, id, false);
    sDlg.Working = TagBitmapPath(d.mIDTag);
    if (d.mTyp == kDbfType) {
        for (int id = kCtlName; id <= kCtlTag; ++id) {
            Show(dlg, id, false);
            Show(dlg, id + kLabelOffset, false);
        }
        xvt_vobj_set_title(dlg, sDlg.List->GetListName());
    }
    UpdateBitmapCtls(dlg);
}

void OnLoad()
{
    char name[260] = {};
    std::filesystem::path dir = sDlg.Working.parent_path();
    if (AskFileOpenName(name, dir, "BMP", "") != 0)
        return;
    const std::filesystem::path chosen = dir / name;
    if (!kit::LoadPictureFile(chosen)) {
        MessageDlog(GetStr1(1337), chosen.string().c_str());
        return;
    }
    const std::filesystem::path copy =
        gApplSetup.TEMPDir / "ElementType.bmp";
    std::error_code ec;
    std::filesystem::create_directories(copy.parent_path(), ec);
    if (!std::filesystem::copy_file(chosen, copy, std::filesystem::copy_options::overwrite_existing, ec)) {
        MessageDlog(GetStr1(1337), copy.string().c_str());
        return;
    }
    sDlg.Copy = copy;
    sDlg.Working = copy;
    MessageDlogTxt(kTxtLoaded);
}

void OnEdit()
{
    if (!Exists(sDlg.Working))
        return;
    MessageDlogTxt(kTxtEditing);
    (void)RunSysArgvIn({kEditor, sDlg.Working.string()}, nullptr);
}

// The other user-defined type that clashes with the entry: its text, or 0.
int Clash(const CObjectDef& d)
{
    for (const CObjectDef& o : gObjectDefList) {
        if (&o == sDlg.Def || !IsUserDefined(o))
            continue;
        if (EqualsNoCase(o.mName, d.mName))
            return kTxtSameName;
        if (*d.mIDTag && EqualsNoCase(o.mIDTag, d.mIDTag))
            return kTxtSameTag;
        if (EqualsNoCase(o.mExt, d.mExt))
            return kTxtSameFile;
        if (o.mLetter == d.mLetter && EqualsNoCase(o.mMaster, d.mMaster))
            return kTxtSameLetterMaster;
    }
    return 0;
}

// The controls' values checked and, when valid, taken into d: 0 or the
// text number of the first fault.
int TakeEntry(WINDOW dlg, CObjectDef& d)
{
    const std::string name = Text(dlg, kCtlName);
    const std::string letter = Text(dlg, kCtlLetter);
    const std::string master = Text(dlg, kCtlMaster);
    const std::string tag = Text(dlg, kCtlTag);
    std::string file = Text(dlg, kCtlFile);
    if (name.empty() || file.empty() || tag.size() < kMinTag)
        return kTxtMissing;
    const unsigned char l = letter.empty() ? 0 : static_cast<unsigned char>(letter[0]);
    if (!(std::isalnum(l) || l == '_') || HasBlank(file) || HasBlank(tag))
        return kTxtBadChars;
    file = NormalTableFile(file);
    const size_t dot = file.rfind('.');
    if ((dot == std::string::npos ? file.size() : dot) > size_t(kMaxStem))
        return kTxtLongFile;
    Store(d.mName, sizeof d.mName, name);
    d.mLetter = char(l);
    Store(d.mMaster, sizeof d.mMaster, master);
    Store(d.mExt, sizeof d.mExt, file);
    Store(d.mIDTag, sizeof d.mIDTag, tag);
    if (d.mTyp != kDbfType) {
        const int sel = Ctl(dlg, kCtlKind) ? xvt_list_get_sel_index(Ctl(dlg, kCtlKind)) : -1;
        if (sel >= 0 && sel < int(std::size(kKinds)))
            d.mPointType = kKinds[sel];
    }
    const WINDOW nameCtl = Ctl(dlg, kCtlName);
    return nameCtl && xvt_vobj_is_enabled(nameCtl) ? Clash(d) : 0;
}

// The bitmap settles at the tag's path: 0, or -1 with the dialog to stay
// open when the type is to have a bitmap that is not there.
int SettleBitmap(const CObjectDef& d, bool own)
{
    const std::filesystem::path target = TagBitmapPath(d.mIDTag);
    if (!own) {
        // Confirmed without a bitmap: the loaded copy and the type's own
        // file both go.
        DropCopy();
        Remove(TagBitmapPath(sDlg.Def->mIDTag));
        return 0;
    }
    std::error_code ec;
    if (!target.empty() && sDlg.Working != target && Exists(sDlg.Working)) {
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::rename(sDlg.Working, target, ec);
        if (ec) {
            ec.clear();
            std::filesystem::copy_file(sDlg.Working, target, std::filesystem::copy_options::overwrite_existing, ec);
        }
        if (!ec)
            sDlg.Copy.clear();
    }
    if (!Exists(target)) {
        MessageDlogTxt(kTxtNoBitmapFile);
        return -1;
    }
    sDlg.Working = target;
    return 0;
}

void OnOk(WINDOW dlg)
{
    CObjectDef entry = *sDlg.Def;
    const std::string tag = Text(dlg, kCtlTag);
    if (!tag.empty() && !TypeOfTagExists(tag) && AskOkCancelTxt(kTxtAskNewType) != 1)
        return;
    if (const int fault = TakeEntry(dlg, entry)) {
        MessageDlogTxt(fault);
        return;
    }
    const bool own = Checked(dlg, kCtlOwnBitmap);
    if (SettleBitmap(entry, own) != 0)
        return;
    entry.mCoordinates = own ? 1 : 0;
    CObjectDef& d = *sDlg.Def;
    std::memcpy(d.mName, entry.mName, sizeof d.mName);
    d.mLetter = entry.mLetter;
    std::memcpy(d.mMaster, entry.mMaster, sizeof d.mMaster);
    std::memcpy(d.mExt, entry.mExt, sizeof d.mExt);
    std::memcpy(d.mIDTag, entry.mIDTag, sizeof d.mIDTag);
    d.mPointType = entry.mPointType;
    d.mCoordinates = entry.mCoordinates;
    sDlg.Result = 0;
    EndParamDlg(dlg, CTL_OK);
}

} // namespace

std::filesystem::path TagBitmapPath(const char* tag)
{
    char id[64] = {};
    StrCopyN(id, tag ? tag : "", sizeof id);
    ToIdentifier(id);
    return *id ? ElementBitmapPath(id) : std::filesystem::path();
}

std::string NormalTableFile(const std::string& typed)
{
    std::string file = Upper(typed);
    const size_t slash = file.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    if (base.find('.') == std::string::npos)
        file += ".DBF";
    return file;
}

long ElementTypeDlogEvent(WINDOW win, EVENT* ev)
{
    if (!sDlg.Def)
        return 0;
    switch (ev->type) {
    case E_CREATE: OnCreate(win); break;
    case E_CLOSE:
        DropCopy();
        EndParamDlg(win, CTL_CANCEL);
        break;
    case E_SIZE: DrawPreview(win); break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == CTL_OK) {
            OnOk(win);
        } else if (id == CTL_CANCEL) {
            DropCopy();
            EndParamDlg(win, CTL_CANCEL);
        } else if (id == kCtlNoBitmap || id == kCtlOwnBitmap) {
            CheckRadioPair(win, id, kCtlNoBitmap, kCtlOwnBitmap);
            UpdateBitmapCtls(win);
        } else if (id == kCtlLoad || id == kCtlEdit) {
            if (id == kCtlLoad)
                OnLoad();
            else
                OnEdit();
            UpdateBitmapCtls(win);
            DrawPreview(win);
        }
        break;
    }
    default: break;
    }
    return 0;
}

int EditElementTypeDlog(CObjectFldListDef& list)
{
    CObjectDef* def = list.ParentDef();
    if (!def)
        return 1;
    const DlgState saved = sDlg;
    sDlg = DlgState{&list, def, {}, {}, 1};
    (void)RunParamDlg(NULL_WIN, kDialog, ElementTypeDlogEvent, nullptr, 0);
    DropCopy();
    const int result = sDlg.Result;
    sDlg = saved;
    return result;
}
