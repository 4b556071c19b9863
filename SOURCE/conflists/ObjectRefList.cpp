// Object reference lists: the 44-byte records, the longer names held
// beside them, copies between lists and the list in graphic files.
#include "SOURCE/conflists/ObjectRefList.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kCurrentObjListText = 2737;

constexpr const char* kObjRefCountCtx = "CStructArrDlg::ReadWriteCount";
// The least a stored ID name takes: its tag, length and terminating zero.
constexpr int64_t kObjRefMinStoredName = 6;

template <class T>
T ObjRefField(const void* Rec, int At)
{
    T v{};
    std::memcpy(&v, static_cast<const unsigned char*>(Rec) + At, sizeof v);
    return v;
}

template <class T>
void SetObjRefField(void* Rec, int At, T v)
{
    std::memcpy(static_cast<unsigned char*>(Rec) + At, &v, sizeof v);
}

} // namespace

CObjectRefList gCurrentZlxlsObjList(kCurrentObjListText, 1);

// Name length 32, record 44, no nested lists or edit dialog, unsorted, no
// name checks, the editor switch as given, a plain list box.
CObjectRefList::CObjectRefList(const char* Name, int OkCancel)
    : CStructArrDlg(Name, STRUCTARR_NAME_SIZE, OBJREF_REC_SIZE, 0, 0, 0, 0, OkCancel, 0)
{
}

CObjectRefList::CObjectRefList(int NameTextNo, int OkCancel) : CObjectRefList("", OkCancel)
{
    mNameTextNo = NameTextNo;
    TakeNameText();
}

// The base copies the records as bytes; their longer names come along.
CObjectRefList::CObjectRefList(const CObjectRefList& Other)
    : CStructArrDlg(Other), mLongNames(Other.mLongNames), mNameTextNo(Other.mNameTextNo)
{
}

void CObjectRefList::TakeNameText()
{
    // Asked first: before the texts are loaded there is none to take yet.
    if (!mName[0] && mNameTextNo != 0 && ResStrExists(mNameTextNo))
        std::snprintf(mName, sizeof mName, "%s", GetStr1(mNameTextNo));
}

int CObjectRefList::OpenDlog(void* UserData, int Modeless)
{
    TakeNameText();
    return CStructArrDlg::OpenDlog(UserData, Modeless);
}

const char* CObjectRefList::RecName(const void* Rec) const
{
    const auto* Name = static_cast<const char*>(Rec) + OBJREF_NAME_AT;
    if (static_cast<unsigned char>(Name[0]) != OBJREF_LONG_MARKER)
        return Name;
    const auto No = ObjRefField<uint32_t>(Rec, OBJREF_LONG_NO_AT);
    return No < mLongNames.size() ? mLongNames[No].c_str() : "";
}

uint32_t CObjectRefList::HoldName(const std::string& Name)
{
    const auto At = std::find(mLongNames.begin(), mLongNames.end(), Name);
    if (At != mLongNames.end())
        return uint32_t(At - mLongNames.begin());
    mLongNames.push_back(Name);
    return uint32_t(mLongNames.size() - 1);
}

void CObjectRefList::SetRec(void* Rec, const CClientID& Id)
{
    // The name first: Id may be a reference made from this very record.
    const std::string Name = Id.Name();
    std::memset(Rec, 0, OBJREF_REC_SIZE);
    SetObjRefField<uint16_t>(Rec, OBJREF_TYP_AT, Id.mTyp);
    SetObjRefField<int32_t>(Rec, OBJREF_NO_AT, Id.mArrNo);
    auto* Field = static_cast<char*>(Rec) + OBJREF_NAME_AT;
    if (Name.size() < STRUCTARR_NAME_SIZE && (Name.empty() || Name[0] != char(OBJREF_LONG_MARKER))) {
        std::memcpy(Field, Name.data(), Name.size());
        return;
    }
    Field[0] = char(OBJREF_LONG_MARKER);
    SetObjRefField<uint32_t>(Rec, OBJREF_LONG_NO_AT, HoldName(Name));
}

std::optional<CClientID> CObjectRefList::Entry(int i)
{
    if (i < 0 || i >= Count())
        return std::nullopt;
    const void* Rec = Data(i);
    std::optional<CClientID> Id(std::in_place);
    Id->SetName(RecName(Rec));
    Id->mTyp = ObjRefField<uint16_t>(Rec, OBJREF_TYP_AT);
    Id->mArrNo = ObjRefField<int32_t>(Rec, OBJREF_NO_AT);
    return Id;
}

std::optional<CClientID> CObjectRefList::GetClientID(int i)
{
    std::optional<CClientID> Id = Entry(i);
    if (Id) {
        Id->Relink();
        SetObjRefField<uint16_t>(Data(i), OBJREF_TYP_AT, Id->mTyp);
        SetObjRefField<int32_t>(Data(i), OBJREF_NO_AT, Id->mArrNo);
    }
    return Id;
}

int CObjectRefList::SetEntry(int i, const CClientID& Id)
{
    if (i < 0 || i >= Count())
        return -1;
    SetRec(Data(i), Id);
    return 0;
}

int CObjectRefList::AddObject(CGraficObjwDB* Obj, int Pos)
{
    if (!Obj || NewEntry("", 0) != 0)
        return -1;
    const int Last = Count() - 1;
    SetEntry(Last, CClientID(Obj));
    if (Pos >= 0 && Pos < Last)
        MoveEntry(Last, Pos - Last);
    else if (const int Line = LineOfEntry(Last); ListCtl() != NULL_WIN && Line >= 0)
        UpdateListLine(Line);
    if (const WINDOW Win = GetWin(); Win != NULL_WIN) {
        const bool Selected = ListSelLine() >= 0;
        for (int Id : {SADLG_DELETE, SADLG_EDIT, SADLG_DUPLICATE})
            xvt_vobj_set_enabled(xvt_win_get_ctl(Win, Id), Selected);
    }
    RedrawIfCurrentProfile();
    return 0;
}

int CObjectRefList::DeleteEntry(int No)
{
    const int Result = CStructArrDlg::DeleteEntry(No);
    RedrawIfCurrentProfile();
    return Result;
}

void CObjectRefList::RedrawIfCurrentProfile()
{
    // The map marks the objects of the current profile.
    if (this == &gCurrentZlxlsObjList)
        InvalidateGrafWin();
}

char* CObjectRefList::LineText(char* Buffer, int No)
{
    std::optional<CClientID> Id = GetClientID(No);
    if (!Id)
        return std::strcpy(Buffer, "???");
    char Text[IDNAME_BUFSIZE] = {};
    std::snprintf(Buffer, 256, "%s", Id->Describe(Text));
    return Buffer;
}

void CObjectRefList::OnDlogEvent(WINDOW Win, EVENT* Ev, int)
{
    if (!Ev || Ev->type != E_CREATE)
        return;
    for (int Id : {SADLG_NEW, SADLG_DELETE, SADLG_FILTER, SADLG_FILTERLABEL}) {
        const WINDOW Ctl = xvt_win_get_ctl(Win, Id);
        xvt_vobj_set_visible(Ctl, false);
        xvt_vobj_set_enabled(Ctl, false);
    }
}

void CObjectRefList::DeleteAll()
{
    CStructArrDlg::DeleteAll();
    if (!HasSaveData())
        mLongNames.clear();
}

int CObjectRefList::CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int SubTyp)
{
    auto* Refs = dynamic_cast<CObjectRefList*>(Source);
    if (!Refs || Refs == this || !Dest || !Src)
        return CStructArrDlg::CopyData(Dest, Src, Source, SubTyp);
    CClientID Id;
    Id.SetName(Refs->RecName(Src));
    Id.mTyp = ObjRefField<uint16_t>(Src, OBJREF_TYP_AT);
    Id.mArrNo = ObjRefField<int32_t>(Src, OBJREF_NO_AT);
    SetRec(Dest, Id);
    return 0;
}

int CObjectRefList::CopyEntryFrom(int No, CStructArrDlg& Source, int SourceNo)
{
    if (CStructArrDlg::CopyEntryFrom(No, Source, SourceNo) != 0)
        return -1;
    return CopyData(Data(No), Source.Data(SourceNo), &Source, 0);
}

int CObjectRefList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    TakeNameText();
    if (!VersionAtLeast(Version, "4.3")) {
        if (CStructArrDlg::ReadWrite(Write, File, Version) != 0)
            return -1;
        for (int i = 0; !Write && i < Count(); ++i) {
            auto* Name = static_cast<char*>(Data(i)) + OBJREF_NAME_AT;
            if (static_cast<unsigned char>(Name[0]) != OBJREF_LONG_MARKER)
                continue;
            TraceMsg(0, "%s: the long ID name of entry %d is not in this file\n", GetListName(), i);
            std::memset(Name, 0, STRUCTARR_NAME_SIZE);
        }
        return 0;
    }
    if (ReadWriteDdrTag(Write, File, kObjRefCountCtx) < 0)
        return -1;
    int16_t Stored = int16_t(Write ? Count() : 0);
    if (ReadWriteNum(Write, Stored, File, kObjRefCountCtx) != 0)
        return -1;
    if (Write) {
        for (int i = 0; i < Count(); ++i)
            if (Entry(i)->ReadWriteLong(1, File, Version) != 0)
                return -1;
        return 0;
    }
    const int64_t Left = File.Remaining();
    if (Stored < 0 || (Left >= 0 && int64_t(Stored) * kObjRefMinStoredName > Left)) {
        TraceMsg(0, "%s: %d object references cannot be a stored list\n", GetListName(), int(Stored));
        File.Fail();
        return -1;
    }
    DeleteAll();
    for (int i = 0; i < Stored; ++i) {
        CClientID Id;
        if (Id.ReadWriteLong(0, File, Version) != 0 || AppendData(nullptr, 1) != 0)
            return -1;
        SetEntry(Count() - 1, Id);
    }
    return 0;
}
