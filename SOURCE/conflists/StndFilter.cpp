// The standard filters: their records and file form, storing the editor's
// filter under a name, editing and applying a stored filter.
#include "SOURCE/conflists/StndFilter.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiFilterPick.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/FltConds.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CStndFilter* gStndFilter = nullptr;

namespace {
using namespace stndfilter;

constexpr int kNameFieldSize = 32;
constexpr int kNameMax = 30;
constexpr int kTxtListName = 2312;
constexpr int kTxtNewName = 1664;
constexpr int kTxtSelectHint = 2595;
constexpr int kTxtApply = 3184;
constexpr int kTxtSelectionFilter = 3540;
constexpr int kCtlOk = 1;
constexpr int kCtlNew = 4;
constexpr int kCtl5 = 5;
constexpr int kCtlInfo = 14;
constexpr int kCtlApply = 21;
constexpr int kThirdCond = 2;
constexpr int kTxtReadWriteError = 223;
constexpr const char* kCountCtx = "CStndFilter::ReadWrite";
// Configuration versions: 100 x major + minor.
constexpr int32_t kVersion50 = 500;
constexpr int32_t kVersion78 = 708;

// The layout of records before version 7.8: three conditions of 314
// bytes, then type, name, three column references and the IDTag.
namespace old {
constexpr int CondCount = 3;
constexpr size_t TypeAt = 942;
constexpr size_t NameAt = 944;
constexpr size_t RefsAt = 976;
constexpr size_t IDTagAt = 1078;
} // namespace old
// The old type and name are taken over in one copy.
static_assert(old::NameAt == old::TypeAt + 2 && NameAt == TypeAt + 2);

int16_t Get16(const unsigned char* p)
{
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

void Put16(unsigned char* p, int16_t v)
{
    p[0] = uint8_t(uint16_t(v));
    p[1] = uint8_t(uint16_t(v) >> 8);
}

unsigned char* Cond(unsigned char* rec, int k)
{
    return rec + size_t(k) * FLTCOND_SIZE;
}

unsigned char* Ref(unsigned char* rec, int k)
{
    return rec + RefsAt + size_t(k) * RefSize;
}

std::string Text(const unsigned char* p, size_t size)
{
    const auto* c = reinterpret_cast<const char*>(p);
    return std::string(c, strnlen(c, size));
}

void PutText(unsigned char* p, size_t size, const char* text)
{
    std::memset(p, 0, size);
    std::memcpy(p, text, std::min(std::strlen(text), size - 1));
}

// A record of the layout before 7.8 in the current layout (its two
// further conditions empty).
void FromOldLayout(unsigned char* rec)
{
    unsigned char tail[TailSize] = {};
    std::memcpy(tail, rec + old::TypeAt, 2 + kNameFieldSize);
    std::memcpy(tail + (RefsAt - TypeAt), rec + old::RefsAt, size_t(old::CondCount) * RefSize);
    std::memcpy(tail + (IDTagAt - TypeAt), rec + old::IDTagAt, IDTagSize);
    std::memset(rec + size_t(old::CondCount) * FLTCOND_SIZE, 0, size_t(RecSize) - size_t(old::CondCount) * FLTCOND_SIZE);
    std::memcpy(rec + TypeAt, tail, TailSize);
}
} // namespace

// Arguments after name and sizes: nested lists, element edit dialog,
// sorted, unique names, OK/Cancel editor, check list box.
CStndFilter::CStndFilter() : CStructArrDlg(GetStr1(kTxtListName), kNameFieldSize, RecSize, 0, 0, 1, 1, 0, 0) {}

const char* CStndFilter::Name(int No)
{
    unsigned char* rec = Rec(No);
    if (!rec)
        return "";
    rec[NameAt + kNameFieldSize - 1] = 0;
    return reinterpret_cast<const char*>(rec + NameAt);
}

int CStndFilter::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    if (Write || Version >= kVersion50)
        return CStructArrDlg::ReadWrite(Write, File, Version);
    // Files before 5.0 store no record size: their records have 238 bytes,
    // which the count is checked against before the list changes.
    if (ReadWriteCount(0, File, Version) != 0)
        return -1;
    const int64_t left = File.Remaining();
    if (ReadCount() < 0 || (left >= 0 && int64_t(ReadCount()) * OldRecSize > left)) {
        TraceMsg(0, "%s: %d entries of %d bytes cannot be a stored list\n", GetListName(), ReadCount(), OldRecSize);
        File.Fail();
        BaseMessage(GetStr1(kTxtReadWriteError), kCountCtx, GetListName(), 0);
        return -1;
    }
    if (ReadWriteArr(0, File, Version, OldRecSize) != 0) {
        DeleteAll();
        return -1;
    }
    return 0;
}

int CStndFilter::ReadWriteArr(int Write, CBinFile& File, int32_t Version, int StoredRecSize)
{
    if (!Write && Version < kVersion50)
        StoredRecSize = OldRecSize;
    if (CStructArrDlg::ReadWriteArr(Write, File, Version, StoredRecSize) != 0)
        return -1;
    if (Write)
        return 0;
    for (int i = 0; i < Count(); ++i) {
        unsigned char* rec = Rec(i);
        // Records before 7.8 hold their conditions in the 314-byte form
        // already; only the later 88- and 92-byte forms are widened.
        if (Version < kVersion78)
            FromOldLayout(rec);
        else
            ConvertFltConds88(rec, CondCount, TailSize, Version);
        Put16(rec + TypeAt, int16_t(MngrIndex(i)));
        if (Version < kVersion50)
            StoreFldRefs(i);
    }
    return 0;
}

int CStndFilter::MngrIndex(int i)
{
    const unsigned char* rec = Rec(i);
    if (!rec)
        return 0;
    const std::string tag = Text(rec + IDTagAt, IDTagSize);
    return tag.empty() ? 0 : GetMngrIndex(tag.c_str(), 0);
}

void CStndFilter::ResolveFldRefs(int i)
{
    const int type = MngrIndex(i);
    unsigned char* rec = Rec(i);
    if (!type || !rec)
        return;
    for (int k = 0; k < CondCount; ++k) {
        unsigned char* ref = Ref(rec, k);
        int16_t no = 0;
        const std::string name = Text(ref, kNameFieldSize);
        if (!name.empty()) {
            CFldRef fld(name.c_str());
            no = fld.GetFldNo(uint16_t(type));
        }
        Put16(ref + kNameFieldSize, no);
        Put16(Cond(rec, k), no);
    }
}

void CStndFilter::StoreFldRefs(int i)
{
    const int type = MngrIndex(i);
    unsigned char* rec = Rec(i);
    if (!rec)
        return;
    for (int k = 0; k < CondCount; ++k) {
        unsigned char* ref = Ref(rec, k);
        const int16_t fld = Get16(Cond(rec, k));
        CFldRef named;
        if (type && fld && named.SetByNo(uint16_t(type), fld) == 0) {
            PutText(ref, kNameFieldSize, named.Name());
            Put16(ref + kNameFieldSize, fld);
        } else {
            std::memset(ref, 0, RefSize);
        }
    }
}

bool CStndFilter::HasResolvedRef(int i)
{
    unsigned char* rec = Rec(i);
    return rec && (Get16(Ref(rec, 0) + kNameFieldSize) > 0 || Get16(Ref(rec, 1) + kNameFieldSize) > 0);
}

int CStndFilter::InitEntry(int No, const char* NewName)
{
    if (gOptnEdi.FltSelection) {
        MessageDlogTxt(kTxtSelectionFilter);
        return -1;
    }
    unsigned char* rec = Rec(No);
    if (!rec)
        return -1;
    std::memset(rec, 0, size_t(RecSize));
    PutText(rec + NameAt, kNameFieldSize, NewName ? NewName : "");
    for (int k = 0; k < CondCount; ++k)
        WriteFltCond(gEdiFlt[k], Cond(rec, k));
    if (CEdiWin* win = GetCurEdiWin()) {
        char tag[IDTagSize + 1] = {};
        CopyMngrIDTag(win->ObjType(), tag);
        PutText(rec + IDTagAt, IDTagSize, tag);
        Put16(rec + TypeAt, win->ObjType());
    }
    StoreFldRefs(No);
    return 0;
}

const char* CStndFilter::NormalizeName(const char* Name)
{
    char name[kNameMax + 1] = {};
    std::snprintf(name, sizeof name, "%s", Name ? Name : "");
    const int cancelled = GetStrAndOpt(name, kNameMax, nullptr, nullptr, "%s", GetStr1(kTxtNewName));
    mNewName = cancelled ? std::string() : std::string(name);
    return mNewName.c_str();
}

int CStndFilter::EditEntry(int No)
{
    const int type = MngrIndex(No);
    unsigned char* rec = Rec(No);
    if (!type || !rec)
        return 0;
    ResolveFldRefs(No);
    EdiFlt conds[CondCount];
    for (int k = 0; k < CondCount; ++k)
        ReadFltCond(Cond(rec, k), conds[k]);
    if (!EditFilterConds(conds, CondCount, int16_t(type), 0))
        return 0;
    bool changed = false;
    for (int k = 0; k < CondCount; ++k) {
        unsigned char bytes[FLTCOND_SIZE];
        WriteFltCond(conds[k], bytes);
        // The reserved bytes behind the operator text stay as stored.
        std::memcpy(bytes + 305, Cond(rec, k) + 305, FLTCOND_SIZE - 305);
        changed = changed || std::memcmp(bytes, Cond(rec, k), FLTCOND_SIZE) != 0;
        std::memcpy(Cond(rec, k), bytes, FLTCOND_SIZE);
    }
    if (changed)
        StoreFldRefs(No);
    return changed ? 1 : 0;
}

int CStndFilter::UseEntry(int No, int fromButton21)
{
    if (EdiFilterPickMode()) {
        const char* name = No >= 0 && No < Count() ? Name(No) : nullptr;
        return name ? EdiFilterPickName(name) : -1;
    }
    const int type = MngrIndex(No);
    unsigned char* rec = Rec(No);
    if (!type || !rec)
        return -1;
    OpenEdiForInputMenu(type);
    CEdiWin* win = FindEdiObjWin(type);
    if (!win || !win->mView)
        return -1;
    ResolveFldRefs(No);
    for (int k = 0; k < CondCount; ++k)
        ReadFltCond(Cond(rec, k), gEdiFlt[k]);
    gEdiFlt[kThirdCond].Opt = int16_t(fromButton21 ? 1 : 0);
    if (win->mView->ApplyFilter(gEdiFlt, CondCount, 0) != 0)
        return -1;
    win->Refresh();
    return 0;
}

int CStndFilter::RefuseSelection(int No)
{
    return No < 0 ? 0 : UseEntry(No, 0);
}

std::string CStndFilter::Description(int i)
{
    ResolveFldRefs(i);
    const int type = MngrIndex(i);
    unsigned char* rec = Rec(i);
    char line[512];
    if (!type) {
        std::snprintf(line, sizeof line, "%s: ", Text(rec + IDTagAt, IDTagSize).c_str());
        return line;
    }
    std::snprintf(line, sizeof line, "%s: ", GetElementListName(type));
    std::string text = line;
    if (EdiOpenTableOf(type)) {
        EdiFlt conds[CondCount];
        for (int k = 0; k < CondCount; ++k)
            ReadFltCond(Cond(rec, k), conds[k]);
        char desc[256] = {};
        if (PrepareEdiFltConds(int16_t(type), conds, CondCount, desc, 1) == 0)
            text += desc;
    }
    return text;
}

void CStndFilter::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    const auto ctl = [Win](int id) { return xvt_win_get_ctl(Win, id); };
    if (Ev->type == E_CREATE) {
        for (int i = 0; i < Count(); ++i)
            ResolveFldRefs(i);
        const CEdiWin* cur = GetCurEdiWin();
        if (WINDOW c = ctl(kCtlNew))
            xvt_vobj_set_enabled(c, cur && cur->mView && cur->mView->mFilterOn);
        if (WINDOW c = ctl(kCtl5))
            xvt_vobj_set_visible(c, true);
        if (WINDOW c = ctl(kCtlApply)) {
            xvt_vobj_set_visible(c, true);
            xvt_vobj_set_title(c, GetStr1(kTxtApply));
        }
    }
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == kCtlApply && SelNo >= 0) {
        if (UseEntry(SelNo, 1) == 0)
            (void)CloseDlog(1, 0);
        return;
    }
    const bool usable = SelNo >= 0 && HasResolvedRef(SelNo);
    if (WINDOW c = ctl(kCtlInfo))
        xvt_vobj_set_title(c, SelNo < 0 ? "" : Description(SelNo).c_str());
    for (const int id : {kCtlOk, kCtl5, kCtlApply})
        if (WINDOW c = ctl(id))
            xvt_vobj_set_enabled(c, usable);
    if (Ev->type == E_CREATE && SelNo < 0)
        if (WINDOW c = ctl(kCtlInfo))
            xvt_vobj_set_title(c, GetStr1(kTxtSelectHint));
}

void OpenStndFilterList()
{
    if (!gStndFilter)
        return;
    (void)gStndFilter->OpenDlog(nullptr, 0);
}
