// The zone list: its records, lookup by name and adding zones.
#include "SOURCE/conflists/ZoneList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

CDgStringList gSEZoneList;

namespace {
constexpr int kZoneNameFieldSize = 32;
constexpr int kZoneListText = 3227;
constexpr int kTxtOn = 3203;

// The name as compared: converted from the OEM form, upper-cased.
std::string Comparable(const char* text, size_t size)
{
    std::string s(text, strnlen(text, size));
    OemUmlautsToAnsi(s.data());
    UpperCaseCP1252(s.data());
    return s;
}
} // namespace

// No nested lists or edit dialog, unsorted, names not checked, an editor.
CDgStringList::CDgStringList(const char* Name)
    : CStructArrDlg(Name ? Name : "", kZoneNameFieldSize, ZONELIST_REC_SIZE, 0, 0, 0, 0, 1, 0)
{
}

void CDgStringList::TakeDefaultName()
{
    if (!mName[0])
        std::snprintf(mName, sizeof mName, "%s", GetStr1(kZoneListText));
}

char* CDgStringList::LineText(char* Buffer, int No)
{
    const Entry& e = At(No);
    std::snprintf(Buffer, 256, e.Value ? "%.*s" : "(%.*s)", int(strnlen(e.Name, sizeof e.Name)), e.Name);
    return Buffer;
}

int CDgStringList::EditEntry(int No)
{
    Entry& e = At(No);
    char name[sizeof e.Name] = {};
    std::memcpy(name, e.Name, sizeof name - 1);
    // The dialog's switch is the low half of the value; the high half is
    // kept.
    auto on = int16_t(uint32_t(e.Value) & 0xFFFFu);
    if (GetStrAndOpt(name, int(sizeof name) - 1, &on, GetStr1(kTxtOn), "%s", mName) != 0)
        return 0;
    std::memcpy(e.Name, name, sizeof name);
    e.Value = int32_t((uint32_t(e.Value) & 0xFFFF0000u) | uint16_t(on));
    return 1;
}

int CDgStringList::InitEntry(int No, const char* NewName)
{
    if (CStructArrDlg::InitEntry(No, NewName) != 0)
        return -1;
    std::snprintf(At(No).Name, sizeof At(No).Name, "%s", NewName ? NewName : "");
    return EditEntry(No) ? 0 : -1;
}

void CDgStringList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    const WINDOW box = xvt_win_get_ctl(Win, SADLG_CHECK1);
    if (Ev && Ev->type == E_CREATE) {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, SADLG_OK), gButtonTexts.Ok);
        xvt_vobj_set_title(box, GetStr1(kTxtOn));
        for (int id : {SADLG_CHECK1, SADLG_EDIT, SADLG_DUPLICATE})
            xvt_vobj_set_visible(xvt_win_get_ctl(Win, id), true);
    }
    if (Ev && Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_CHECK1 && SelNo >= 0) {
        Entry& e = At(SelNo);
        e.Value = int32_t((uint32_t(e.Value) & 0xFFFF0000u) | (xvt_ctl_is_checked(box) ? 1u : 0u));
        (void)UpdateListLine(LineOfEntry(SelNo));
    }
    xvt_ctl_set_checked(box, SelNo >= 0 && (At(SelNo).Value & 0xFFFF) != 0);
    xvt_vobj_set_enabled(box, SelNo >= 0);
}

int CDgStringList::FindName(const char* Name, int Skip)
{
    if (!Name)
        return -1;
    std::string wanted = Comparable(Name, 256);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < Count(); ++i)
            if (i != Skip && Comparable(At(i).Name, sizeof At(i).Name) == wanted)
                return i;
        // The line of a zone switched off carries brackets around its name.
        if (wanted.size() < 2 || wanted.front() != '(' || wanted.back() != ')')
            break;
        wanted = wanted.substr(1, wanted.size() - 2);
    }
    return -1;
}

int CDgStringList::Find(const char* name)
{
    return FindListText(*this, name);
}

int FindListText(CDgStringList& List, const char* Text)
{
    return List.FindName(Text, -1);
}

int CDgStringList::Add(const char* name, int32_t value)
{
    Entry e{};
    std::snprintf(e.Name, sizeof e.Name, "%s", name ? name : "");
    e.Value = value;
    if (AppendData(&e, 1) != 0)
        return -1;
    return Count() - 1;
}

void CDgStringList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    const Entry& e = At(No);
    std::fill(Bytes.begin(), Bytes.end(), 0);
    std::memcpy(Bytes.data(), e.Name, strnlen(e.Name, sizeof e.Name - 1));
    const auto v = uint32_t(e.Value);
    for (size_t k = 0; k < 4; ++k)
        Bytes[sizeof e.Name + k] = static_cast<unsigned char>(v >> (8 * k));
}

void CDgStringList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    Entry& e = At(No);
    std::memcpy(e.Name, Bytes.data(), sizeof e.Name);
    e.Name[sizeof e.Name - 1] = '\0';
    uint32_t v = 0;
    for (size_t k = 4; k-- > 0;)
        v = (v << 8) | Bytes[sizeof e.Name + k];
    e.Value = int32_t(v);
}

int CDgStringList::ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode)
{
    TakeDefaultName();
    return ReadWriteSince(Write, File, Version, nullptr, Write ? SA_MODE_REPLACE : Mode);
}
