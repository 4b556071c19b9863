// Dialog controls bound to option variables.
#include "SOURCE/dialogs/VarDlgItems.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kColorCount = 16;
// Field flags: may be edited although read-only; the kind bits of fields
// that are never offered.
constexpr uint32_t kFldEditable = 0x200000;
constexpr uint32_t kFldKindBits = 0x38;
constexpr uint32_t kFldReadOnly = 0x02;
// The kind bits of field lists that are passed on to the list filler.
constexpr int32_t kWithNoneBits = 0x08 | 0x20;

const VarSaveEntry* Entry(int No)
{
    return No > 0 && No < VarSaveMapCount() ? &VarSaveMap[No] : nullptr;
}

bool IsFldRefList(const VarSaveEntry& e) { return (e.Flags & VARF_FLDNAMELIST) != 0; }
bool IsFldNoList(const VarSaveEntry& e) { return (e.Flags & VARF_FLDNOLIST) != 0; }
bool IsListKind(const VarSaveEntry& e) { return (e.Flags & (VARF_FLDNAMELIST | VARF_FLDNOLIST)) != 0; }
bool IsColor(const VarSaveEntry& e) { return (e.Flags & VARF_COLOR) != 0; }
bool HasNoCtl(const VarSaveEntry& e) { return (e.Flags & VARF_NOCTL) != 0; }

CKyxDbObj* TypeTable(int Typ)
{
    if (!gNetzMngr || Typ < 1 || Typ > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(Typ));
    return arr && arr->HasDB() ? arr->mDB : nullptr;
}

WINDOW ValueCtl(WINDOW win, int No)
{
    const WINDOW ctl = xvt_win_get_ctl(win, VARCTL_VALUE + No);
    if (ctl == NULL_WIN)
        InternalError("CTL_WIN(id)", VARCTL_VALUE + No, __FILE__, __LINE__);
    return ctl;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void TrimZeros(std::string& text)
{
    if (text.find('.') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
}

template <class T>
std::string Print(const char* format, T value)
{
    char text[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, value);
#pragma GCC diagnostic pop
    return text;
}

// A double or float by its format; one that prints as 0 but is not 0 is
// printed again with "%f" and loses the zeros behind the point.
std::string PrintReal(const char* format, double value)
{
    std::string text = Print(format, value);
    if (std::atof(text.c_str()) == 0.0 && value != 0.0) {
        text = Print("%f", value);
        TrimZeros(text);
    }
    return text;
}

std::string FormatInteger(const VarSaveEntry& e, int No, const char* format)
{
    const OptVarRef& ref = e.Address;
    if (auto* const* p8 = std::get_if<uint8_t*>(&ref))
        return Print(format, int(**p8));
    if (auto* const* p16 = std::get_if<int16_t*>(&ref))
        return Print(format, int(**p16));
    if (auto* const* p32 = std::get_if<int32_t*>(&ref))
        return Print(format, int(**p32));
    if (const auto* block = std::get_if<std::span<int32_t>>(&ref); block && !block->empty())
        return Print(format, int(block->front()));
    if (auto* const* fld = std::get_if<CFldRef*>(&ref))
        return Print(format, int((*fld)->FldNo()));
    InternalError("Invalid Size", No, __FILE__, __LINE__);
    return {};
}

std::string FormatText(const VarSaveEntry& e)
{
    const auto* dest = std::get_if<std::span<char>>(&e.Address);
    if (!dest)
        return {};
    std::string text(dest->data(), strnlen(dest->data(), dest->size()));
    OemUmlautsToAnsi(text.data());
    return text;
}

std::string FormatBytes(const VarSaveEntry& e)
{
    const auto* dest = std::get_if<std::span<char>>(&e.Address);
    if (!dest)
        return {};
    return FormatByteList(reinterpret_cast<const uint8_t*>(dest->data()), int(dest->size()));
}

// Fills a list box with the fields of the element type the dialog is about,
// as every field list shows them: display names in the order of the field
// definitions. The second kind bit of the entry (0x08, 0x20) offers the
// none line; an entry that marks fields offers the marked ones only.
void FillFldList(WINDOW ctl, const VarSaveEntry& e, int FldNo)
{
    const int32_t saved = gFldListMarkedOnly;
    if (e.Flags & VARF_MARKFIELDS)
        gFldListMarkedOnly = 1;
    FillFldListForMngrNo(ctl, gDlgData.CurObjNo, FldNo, (e.Flags & kWithNoneBits) ? 1 : 0, 0);
    gFldListMarkedOnly = saved;
}

// The colour value that line i of a colour list shows.
constexpr int kColorOfLine[kColorCount] = {1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14};

// Fills the 16 colour lines and selects the line of colour value Color.
void FillColors(WINDOW ctl, int Color)
{
    xvt_list_clear(ctl);
    for (int value : kColorOfLine)
        xvt_list_add(ctl, -1, std::to_string(value).c_str());
    const int* line = std::find(std::begin(kColorOfLine), std::end(kColorOfLine), Color);
    if (line != std::end(kColorOfLine))
        xvt_list_set_sel(ctl, int(line - std::begin(kColorOfLine)), true);
}

// The colour value of the selected line; no selection (-1) stays as it is.
int SelectedColor(WINDOW ctl)
{
    const int sel = xvt_list_get_sel_index(ctl);
    return sel >= 0 && sel < kColorCount ? kColorOfLine[sel] : sel;
}

int32_t IntValue(const VarSaveEntry& e)
{
    const OptVarRef& ref = e.Address;
    if (auto* const* p8 = std::get_if<uint8_t*>(&ref))
        return **p8;
    if (auto* const* p16 = std::get_if<int16_t*>(&ref))
        return **p16;
    if (auto* const* p32 = std::get_if<int32_t*>(&ref))
        return **p32;
    return 0;
}

int FldNoOfVar(const VarSaveEntry& e)
{
    if (IsFldRefList(e)) {
        auto* const* fld = std::get_if<CFldRef*>(&e.Address);
        return fld ? (*fld)->GetFldNo(uint16_t(gDlgData.CurObjNo)) : 0;
    }
    return IntValue(e);
}

void InitOneCtl(WINDOW ctl, int No, const VarSaveEntry& e)
{
    if (IsFldRefList(e) || IsFldNoList(e)) {
        FillFldList(ctl, e, FldNoOfVar(e));
    } else if (IsColor(e)) {
        FillColors(ctl, IntValue(e));
    } else if (HasNoCtl(e)) {
        return;
    } else if (e.Format) {
        xvt_vobj_set_title(ctl, FormatVar(No).c_str());
        if (KindOfFormat(e.Format) == OptVarKind::Text)
            kit::SetEditTextLimit(ctl, std::max(e.Size - 2, 0));
    } else {
        xvt_ctl_set_checked(ctl, (IntValue(e) & 0xFFFF) != 0);
    }
}

// Every bound variable of the open dialog in order.
template <class Each>
void ForVars(Each each)
{
    for (int k = 0; k < MAXDLGVARS && gDlgData.Vars[k] >= 0; ++k) {
        const int No = gDlgData.Vars[k];
        if (No == 0)
            continue;
        if (const VarSaveEntry* e = Entry(No); e && !each(No, *e))
            return;
    }
}

void SetMarks(CKyxDbObj* table, const std::function<bool(int16_t, const OneObjFld&)>& marked, int& count)
{
    for (int16_t no = 1; no <= table->FldCount(); ++no) {
        OneObjFld* desc = table->FldDesc(no);
        if (!desc)
            continue;
        desc->Flags &= ~FLD_MARKED;
        if (marked(no, *desc)) {
            desc->Flags |= FLD_MARKED;
            ++count;
        }
    }
}

} // namespace

int LoadVarNos(const int* List)
{
    const int count = VarSaveMapCount();
    gDlgData.Vars.fill(0);
    int k = 0;
    for (; List && List[k] >= 0; ++k) {
        if (k == MAXDLGVARS - 1) {
            InternalError("i < MAXDLGVARS - 1", List[k], __FILE__, __LINE__);
            break;
        }
        gDlgData.Vars[k] = List[k] < count ? int16_t(List[k]) : 0;
        if (List[k] >= count)
            InternalErrorNo(List[k], __FILE__, __LINE__);
    }
    gDlgData.Vars[k] = -1;
    return k;
}

std::string FormatVar(int No)
{
    const VarSaveEntry* e = Entry(No);
    if (!e) {
        InternalErrorNo(No, __FILE__, __LINE__);
        return {};
    }
    const char* format = e->Format ? e->Format : "%d";
    std::string text;
    switch (KindOfFormat(e->Format)) {
    case OptVarKind::Long:
        if (e->Size != 4 || !std::holds_alternative<int32_t*>(e->Address)) {
            InternalError("VarSaveMap[No].Size == sizeof(long)", No, __FILE__, __LINE__);
            return {};
        }
        text = Print(format, long(*std::get<int32_t*>(e->Address)));
        break;
    case OptVarKind::Double:
        if (e->Size != 8 || !std::holds_alternative<double*>(e->Address)) {
            InternalError("VarSaveMap[No].Size == sizeof(double)", No, __FILE__, __LINE__);
            return {};
        }
        text = PrintReal(format, *std::get<double*>(e->Address));
        break;
    case OptVarKind::Float:
        if (e->Size != 4 || !std::holds_alternative<float*>(e->Address)) {
            InternalError("VarSaveMap[No].Size == sizeof(float)", No, __FILE__, __LINE__);
            return {};
        }
        text = PrintReal(format, double(*std::get<float*>(e->Address)));
        break;
    case OptVarKind::Int:
        text = FormatInteger(*e, No, format);
        break;
    case OptVarKind::Text:
        return FormatText(*e);
    case OptVarKind::Hex:
        text = FormatBytes(*e);
        break;
    case OptVarKind::Unknown:
        InternalError(nullptr, format[std::strlen(format) - 1], __FILE__, __LINE__);
        return {};
    }
    return Trim(text);
}

void InitVarCtls(WINDOW win, const EVENT* /*ev*/)
{
    ForVars([win](int No, const VarSaveEntry& e) {
        const WINDOW ctl = ValueCtl(win, No);
        if (ctl == NULL_WIN)
            return false;
        TraceMsg(1, "Trying to init Dlog Item %d\n", VARCTL_VALUE + No);
        const bool mark = (e.Flags & VARF_MARKFIELDS) && gEdiMarkFlds != EDI_MARKS_KEEP;
        if (mark) {
            MarkFields(gDlgData.CurObjNo, FldNoOfVar(e));
            gEdiMarkFlds = 1;
        }
        InitOneCtl(ctl, No, e);
        if (mark)
            gEdiMarkFlds = 0;
        return true;
    });
}

void ReadVarCtls(WINDOW win, const EVENT* /*ev*/)
{
    if (!xvt_vobj_is_valid(win))
        return;
    ForVars([win](int No, const VarSaveEntry& e) {
        if (IsListKind(e) || HasNoCtl(e))
            return true;
        const WINDOW ctl = ValueCtl(win, No);
        if (ctl == NULL_WIN)
            return false;
        if (IsColor(e)) {
            (void)WriteVarFromText(No, std::to_string(SelectedColor(ctl)).c_str());
            return true;
        }
        TraceMsg(1, "Trying to read Dlog Item %d ", VARCTL_VALUE + No);
        if (e.Format) {
            const std::string text = CtlText(ctl);
            (void)WriteVarFromText(No, text.c_str());
            TraceMsg(1, "= \"%s\"\n", text.c_str());
        } else {
            const int checked = xvt_ctl_is_checked(ctl) ? 1 : 0;
            (void)WriteVarFromText(No, std::to_string(checked).c_str());
            TraceMsg(1, "= %d\n", checked);
        }
        return true;
    });
}

void FreeVarCtls(WINDOW win, const EVENT* /*ev*/)
{
    ForVars([win](int No, const VarSaveEntry& e) {
        if (IsListKind(e) || IsColor(e))
            if (const WINDOW ctl = xvt_win_get_ctl(win, VARCTL_VALUE + No)) {
                if (IsListKind(e))
                    FreeListBoxData(ctl);
                xvt_list_clear(ctl);
            }
        return true;
    });
}

int StoreVarListSel(WINDOW win, int No, const EVENT* /*ev*/)
{
    const VarSaveEntry* e = Entry(No);
    if (!e || !IsListKind(*e))
        return 0;
    const WINDOW ctl = xvt_win_get_ctl(win, VARCTL_VALUE + No);
    if (ctl == NULL_WIN)
        return 0;
    if (IsFldRefList(*e)) {
        auto* const* fld = std::get_if<CFldRef*>(&e->Address);
        if (!fld || xvt_list_get_sel_index(ctl) < 0)
            return 0;
        GetFldListSel(ctl, *fld);
        TraceMsg(1, "New Val of %s = %s", e->Name, (*fld)->Name());
        return 1;
    }
    const int no = GetFldListSelFldNo(ctl);
    if (no < 0)
        return 0;
    const std::string text = std::to_string(no);
    (void)WriteVarFromText(No, text.c_str());
    TraceMsg(1, "New Val of %s = %s", e->Name, text.c_str());
    TraceMsg(1, "(%s)\n", FormatVar(No).c_str());
    return 1;
}

void SpinVarCtl(WINDOW win, int No, int Down)
{
    const VarSaveEntry* e = Entry(No);
    const WINDOW ctl = e ? ValueCtl(win, No) : NULL_WIN;
    if (ctl == NULL_WIN)
        return;
    const std::string saved = FormatVar(No);
    const float v = float(std::atof(CtlText(ctl).c_str()));
    const int n = int(v / e->Step + 0.5f);
    const float value = float(Down ? n - 1 : n + 1) * e->Step;
    if (value >= 0.0f) {
        (void)WriteVarFromText(No, Trim(Print("%f", double(value))).c_str());
        SetCtlText(ctl, FormatVar(No));
    }
    (void)WriteVarFromText(No, saved.c_str());
}

void ParseByteList(const char* Text, uint8_t* Bytes, int Count)
{
    const std::string text = Text ? Text : "";
    std::size_t pos = 0;
    for (int i = 0; i < Count; ++i) {
        while (pos < text.size() && !std::isalnum(static_cast<unsigned char>(text[pos])))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos])))
            ++pos;
        Bytes[i] = static_cast<uint8_t>(std::atoi(text.substr(start, pos - start).c_str()));
    }
}

std::string FormatByteList(const uint8_t* Bytes, int Count)
{
    std::string text;
    for (int i = 0; i + 1 < Count; i += 2) {
        if (Bytes[i] == 0 && Bytes[i + 1] == 0)
            break;
        if (!text.empty())
            text += ", ";
        text += std::to_string(Bytes[i]) + "," + std::to_string(Bytes[i + 1]);
    }
    return text;
}

void MarkFields(int Typ, int FldNo)
{
    CKyxDbObj* table = TypeTable(Typ);
    if (!table)
        return;
    // The editor's columns and the field given.
    std::vector<bool> column(size_t(table->FldCount()) + 1, false);
    const CFldArr& columns = table->EdiFlds();
    for (int i = 0; i < columns.Count(); ++i)
        if (const int16_t no = columns.Get(i); no > 0 && no < int(column.size()))
            column[size_t(no)] = true;
    int count = 0;
    SetMarks(table, [FldNo, &column](int16_t no, const OneObjFld&) { return no == FldNo || column[size_t(no)]; },
             count);
}

int MarkFieldsByFlags(int Typ, uint32_t Include, uint32_t Exclude)
{
    CKyxDbObj* table = TypeTable(Typ);
    if (!table)
        return 0;
    int count = 0;
    SetMarks(table,
             [Include, Exclude](int16_t, const OneObjFld& d) {
                 const bool editable = gOptnGraf.EditAllFlds || !(d.Flags & kFldReadOnly) || (d.Flags & kFldEditable);
                 return editable && !(d.Flags & kFldKindBits) && (!Include || (d.Flags & Include)) &&
                        (!Exclude || !(d.Flags & Exclude));
             },
             count);
    return count;
}

int MarkNumericFields(int Typ)
{
    CKyxDbObj* table = TypeTable(Typ);
    if (!table)
        return 0;
    int count = 0;
    SetMarks(table, [](int16_t, const OneObjFld& d) { return d.DbTyp == 'N'; }, count);
    return count;
}
