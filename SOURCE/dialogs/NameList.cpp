// Name lists and tag lists, and list boxes filled from them through the
// type-ahead filter of the selection dialog.
#include "SOURCE/dialogs/NameList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <strings.h>

char gSelDlgTitle[64] = {};

namespace {

constexpr const char* kSrc = "KYXDGLST";
constexpr int kTextMax = 255;
constexpr int kDefaultTagCount = 99;

// The selection dialog's filter and the lines of the last filtered fill.
struct FilterState {
    std::string Filter;
    std::vector<int> VisItems;
    int TabStop = 50;
};

FilterState& State()
{
    static FilterState state;
    return state;
}

bool IsBlank(const std::string& Text)
{
    return Text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Upper(std::string Text)
{
    for (char& c : Text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

std::string TextNo(int No)
{
    char Buffer[kTextMax + 1] = {};
    LoadResString(No, Buffer, sizeof Buffer);
    return Buffer;
}

int CountTexts(int First)
{
    int n = 0;
    while (ResStrExists(First + n))
        ++n;
    return n;
}

const TagList& TagsOrDefault(const TagList* Tags)
{
    return Tags ? *Tags : DefaultTagList();
}

} // namespace

const TagList& DefaultTagList()
{
    static const TagList tags = [] {
        TagList t(kDefaultTagCount);
        std::iota(t.begin(), t.end(), 1);
        return t;
    }();
    return tags;
}

std::unique_ptr<NameList> NewNameListFromTexts(int First, int Last)
{
    const int Count = Last == -1 ? CountTexts(First) : Last - First + 1;
    if (Count <= 0) {
        AssertFailed("Count > 0", kSrc, __LINE__);
        return nullptr;
    }
    auto Names = std::make_unique<NameList>();
    Names->reserve(size_t(Count));
    for (int i = 0; i < Count; ++i)
        Names->push_back(TextNo(First + i));
    return Names;
}

void FreeNameList(std::unique_ptr<NameList> Names)
{
    if (!Names)
        AssertFailed("NameList", kSrc, __LINE__);
}

int FindTagIndex(const TagList* Tags, int32_t Tag)
{
    const TagList& T = TagsOrDefault(Tags);
    const auto it = std::find(T.begin(), T.end(), Tag);
    return it == T.end() ? -1 : int(it - T.begin());
}

void TextOfTag(int First, const TagList* Tags, int32_t Tag, std::string& Out)
{
    const int Count = CountTexts(First);
    if (Count <= 0) {
        AssertFailed("pp", kSrc, __LINE__);
        return;
    }
    const TagList& T = TagsOrDefault(Tags);
    for (int i = 0; i < Count && size_t(i) < T.size(); ++i)
        if (T[size_t(i)] == Tag) {
            Out = TextNo(First + i);
            return;
        }
}

const std::string& ListFilter()
{
    return State().Filter;
}

void SetListFilter(const std::string& Filter)
{
    State().Filter = Upper(Filter);
}

const std::vector<int>& LastFilteredItems()
{
    return State().VisItems;
}

int ListTabStopPos()
{
    return State().TabStop;
}

void SetListTabStopPos(int Pos)
{
    State().TabStop = Pos;
}

void FillListFiltered(WINDOW C, NameList& Names, const char* Sel, int Convert)
{
    FilterState& S = State();
    S.VisItems.clear();
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    xvt_list_clear(C);
    const bool Filtered = !IsBlank(S.Filter);
    for (size_t i = 0; i < Names.size(); ++i) {
        std::string& Text = Names[i];
        if (Convert)
            OemUmlautsToAnsi(Text.data());
        if (Filtered) {
            if (Upper(Text).find(S.Filter) == std::string::npos)
                continue;
            S.VisItems.push_back(int(i));
        }
        xvt_list_add(C, -1, Text.c_str());
        if (Sel && strcasecmp(Text.c_str(), Sel) == 0)
            xvt_list_set_sel(C, xvt_list_count_all(C) - 1, true);
    }
    xvt_list_resume(C);
}

void FillListSelStr(WINDOW C, NameList& Names, const char* Sel)
{
    FillListFiltered(C, Names, Sel, 1);
}

void FillListSelTag(WINDOW C, NameList& Names, const TagList* Tags, int32_t Tag)
{
    const TagList& T = TagsOrDefault(Tags);
    std::string Sel = Names.empty() ? std::string() : Names[0];
    for (size_t i = 0; i < Names.size() && i < T.size(); ++i)
        if (T[i] == Tag) {
            Sel = Names[i];
            break;
        }
    FillListSelStr(C, Names, Sel.c_str());
}

void FillListSelTagDef(WINDOW C, NameList& Names, int32_t Tag)
{
    FillListSelTag(C, Names, nullptr, Tag);
}

void FillListFromTextsSelTag(WINDOW C, int First, int Last, const TagList* Tags, int32_t Tag)
{
    if (std::unique_ptr<NameList> Names = NewNameListFromTexts(First, Last))
        FillListSelTag(C, *Names, Tags, Tag);
}

void FillListFromTextsSelTagDef(WINDOW C, int First, int Last, int32_t Tag)
{
    FillListFromTextsSelTag(C, First, Last, nullptr, Tag);
}

int32_t GetListSelTag(WINDOW C, const TagList* Tags)
{
    int x = xvt_list_get_sel_index(C);
    if (x < 0)
        return 0;
    const FilterState& S = State();
    if (!IsBlank(S.Filter)) {
        if (size_t(x) >= S.VisItems.size()) {
            AssertFailed("x < sgLastFltVisItems.size()", kSrc, __LINE__);
            return 0;
        }
        x = S.VisItems[size_t(x)];
    }
    const TagList& T = TagsOrDefault(Tags);
    if (size_t(x) >= T.size()) {
        AssertFailed("x < i", kSrc, __LINE__);
        return 0;
    }
    return T[size_t(x)];
}

int32_t GetListSelTagDef(WINDOW C)
{
    return GetListSelTag(C, nullptr);
}
