// List-box helpers: the control check, filling from texts, string lists,
// numbers and name-value tables, reading the selection, replacing and
// deleting lines, joined texts and code patterns in combo boxes.
#include "SOURCE/dialogs/ListHelpers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXDGUTI";
constexpr size_t kTextMax = 255;
constexpr size_t kJoinedLineMax = 1023;
constexpr size_t kJoinedMax = 9999;

std::string TextNo(int No, size_t Max = kTextMax)
{
    std::string Buffer(Max + 1, '\0');
    LoadResString(No, Buffer.data(), Buffer.size());
    Buffer.resize(std::strlen(Buffer.c_str()));
    return Buffer;
}

// A text of the program as the control shows it, and back.
std::string ToCtl(std::string Text)
{
    OemUmlautsToAnsi(Text.data());
    return Text;
}

std::string FromCtl(std::string Text)
{
    AnsiUmlautsToOem(Text.data());
    return Text;
}

std::string CtlText(WINDOW C)
{
    char Buffer[kTextMax + 1] = {};
    xvt_vobj_get_title(C, Buffer, sizeof Buffer);
    return Buffer;
}

std::string Trimmed(const std::string& Text)
{
    const size_t First = Text.find_first_not_of(" \t");
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

void ReplaceAll(std::string& Text, const std::string& From, const std::string& To)
{
    if (From.empty())
        return;
    for (size_t p = Text.find(From); p != std::string::npos; p = Text.find(From, p + To.size()))
        Text.replace(p, From.size(), To);
}

bool IsComboWithEdit(WINDOW C)
{
    if (xvt_vobj_get_type(C) == WC_LISTEDIT)
        return true;
    AssertFailed("xvt_vobj_get_type(win) == WC_LISTEDIT", kSrc, __LINE__);
    return false;
}

} // namespace

int IsListCtl(WINDOW C, const char* File, int Line, int Quiet)
{
    if (C == NULL_WIN || !xvt_vobj_is_valid(C)) {
        if (!Quiet)
            InternalError("Listbox does not exist", 0, File, Line);
        return 0;
    }
    const WIN_TYPE Type = xvt_vobj_get_type(C);
    if (Type != WC_LBOX && Type != WC_LISTBUTTON && Type != WC_LISTEDIT) {
        if (!Quiet)
            InternalError("Control is not a Listbox", int32_t(Type), File, Line);
        return 0;
    }
    return 1;
}

bool CheckListCtl(WINDOW C, const char* File, int Line)
{
    return IsListCtl(C, File, Line, 0) != 0;
}

void FillListFromTextsSelNo(WINDOW C, int First, int Sel)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    for (int No = First; ResStrExists(No); ++No)
        xvt_list_add(C, -1, ToCtl(TextNo(No)).c_str());
    xvt_list_resume(C);
    if (Sel >= 0 && Sel < xvt_list_count_all(C))
        xvt_list_set_sel(C, Sel, true);
}

void FillListFromTextsSelStr(WINDOW C, int First, const char* Sel, int Count)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    for (int i = 0; (Count < 0 || i < Count) && ResStrExists(First + i); ++i) {
        const std::string Text = ToCtl(TextNo(First + i));
        xvt_list_add(C, -1, Text.c_str());
        if (Sel && strcasecmp(Text.c_str(), Sel) == 0)
            xvt_list_set_sel(C, xvt_list_count_all(C) - 1, true);
    }
    xvt_list_resume(C);
}

void FillListFromSList(WINDOW C, SLIST List, const char* Sel)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    bool Selected = false;
    const int Count = List ? xvt_slist_count(List) : 0;
    for (int i = 0; i < Count; ++i) {
        const char* Text = xvt_slist_get(List, i, nullptr);
        xvt_list_add(C, -1, Text ? Text : "");
        if (!Selected && Sel && Text && strcasecmp(Text, Sel) == 0) {
            xvt_list_set_sel(C, xvt_list_count_all(C) - 1, true);
            Selected = true;
        }
    }
    xvt_list_resume(C);
    if (!Selected && xvt_list_count_all(C) > 0)
        xvt_list_set_sel(C, 0, true);
}

void FillListSelFloat(WINDOW C, const char* const* Texts, float Value)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    for (int i = 0; Texts && Texts[i]; ++i) {
        xvt_list_add(C, -1, ToCtl(Texts[i]).c_str());
        if (std::atof(Texts[i]) == double(Value))
            xvt_list_set_sel(C, xvt_list_count_all(C) - 1, true);
    }
    xvt_list_resume(C);
}

void FillListSelInt(WINDOW C, const char* const* Texts, int Value)
{
    FillListSelFloat(C, Texts, float(Value));
}

void FillListEditFloatTable(WINDOW C, const NameFloat* Table, float Value)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    xvt_list_clear(C);
    char Number[64];
    std::snprintf(Number, sizeof Number, "%f", double(Value));
    std::string Shown = Number;
    for (int i = 0; Table && Table[i].Name; ++i) {
        xvt_list_add(C, -1, ToCtl(Table[i].Name).c_str());
        if (Table[i].Value == Value)
            Shown = ToCtl(Table[i].Name);
    }
    xvt_list_resume(C);
    xvt_vobj_set_title(C, Shown.c_str());
}

float GetListEditFloatByName(WINDOW C, const NameFloat* Table)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return 0;
    const std::string Text = Trimmed(FromCtl(CtlText(C)));
    for (int i = 0; Table && Table[i].Name; ++i)
        if (strcasecmp(Table[i].Name, Text.c_str()) == 0)
            return Table[i].Value;
    return float(std::atof(Text.c_str()));
}

double GetListSelFloat(WINDOW C, char* Buffer, size_t Size)
{
    if (Buffer && Size > 0)
        *Buffer = 0;
    if (!CheckListCtl(C, kSrc, __LINE__))
        return 0;
    const int Sel = xvt_list_get_sel_index(C);
    char Text[kTextMax + 1] = {};
    if (Sel < 0 || !xvt_list_get_elt(C, Sel, Text, sizeof Text))
        return 0;
    AnsiUmlautsToOem(Text);
    if (Buffer && Size > 0)
        std::snprintf(Buffer, Size, "%s", Text);
    return std::atof(Text);
}

int GetListSelInt(WINDOW C, char* Buffer, size_t Size)
{
    return int(GetListSelFloat(C, Buffer, Size));
}

int ReplaceListItem(WINDOW C, int Index, const char* Text)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return -1;
    const int Sel = xvt_list_get_sel_index(C);
    xvt_list_suspend(C);
    xvt_list_rem(C, Index);
    xvt_list_add(C, Index, ToCtl(Text ? Text : "").c_str());
    xvt_list_resume(C);
    if (Sel >= 0)
        xvt_list_set_sel(C, Sel, true);
    return Sel;
}

int DeleteSelListItem(WINDOW C)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return -1;
    const int Sel = xvt_list_get_sel_index(C);
    if (Sel < 0)
        return -1;
    xvt_list_rem(C, Sel);
    const int Count = xvt_list_count_all(C);
    if (Count > 0)
        xvt_list_set_sel(C, Sel < Count ? Sel : Count - 1, true);
    xvt_scr_set_focus_vobj(C);
    return Sel;
}

void SetCtlTextFromTexts(WINDOW Win, int Id, int First)
{
    const WINDOW C = xvt_win_get_ctl(Win, Id);
    if (C == NULL_WIN) {
        InternalError("CTL_WIN(id)", Id, kSrc, __LINE__);
        return;
    }
    std::string Joined;
    for (int No = First; ResStrExists(No); ++No) {
        std::string Text = TextNo(No, kJoinedLineMax);
        ReplaceAll(Text, "\n", "\r\n");
        Joined += Text + "\r\n";
    }
    if (Joined.size() > kJoinedMax)
        Joined.resize(kJoinedMax);
    xvt_vobj_set_title(C, ToCtl(Joined).c_str());
}

void FillListEditPatterns(WINDOW C, int First, const char* const* Codes, const char* Value)
{
    if (!CheckListCtl(C, kSrc, __LINE__) || !IsComboWithEdit(C))
        return;
    const std::string Stored = Value ? Value : "";
    std::string Shown = Stored;
    xvt_list_suspend(C);
    xvt_list_clear(C);
    for (int i = 0; ResStrExists(First + i); ++i) {
        const std::string Text = TextNo(First + i);
        xvt_list_add(C, -1, ToCtl(Text).c_str());
        if (Codes && Codes[i] && *Codes[i] && Stored.find(Codes[i]) != std::string::npos) {
            Shown = Stored;
            ReplaceAll(Shown, Codes[i], Text);
        }
        if (Codes && !Codes[i])
            break;
    }
    xvt_list_resume(C);
    xvt_vobj_set_title(C, ToCtl(Shown).c_str());
}

void GetListEditPatternText(WINDOW C, int First, const char* const* Codes, char* Out, size_t Size)
{
    if (!Out || Size == 0 || !CheckListCtl(C, kSrc, __LINE__) || !IsComboWithEdit(C))
        return;
    const std::string Edit = FromCtl(CtlText(C));
    for (int i = 0; ResStrExists(First + i) && Codes && Codes[i]; ++i) {
        const std::string Text = TextNo(First + i);
        if (!Text.empty() && Edit.find(Text) != std::string::npos) {
            std::string Result = Edit;
            ReplaceAll(Result, Text, Codes[i]);
            std::snprintf(Out, Size, "%s", Result.c_str());
            return;
        }
    }
    std::snprintf(Out, Size, "%s", Edit.c_str());
}
