// Counting and finding option table entries, their stored widths, and the
// start values of the option variables.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <algorithm>
#include <cstring>

namespace {

// The four filter strings of the table editor were 34 bytes wide in files
// older than "B.1".
bool IsOldShortFilterString(const VarSaveEntry& entry)
{
    const auto* text = std::get_if<std::span<char>>(&entry.Address);
    if (text == nullptr) {
        return false;
    }
    for (int i = 1; i < EDIFLTCOUNT; ++i) {
        if (text->data() == gEdiFlt[i].String) {
            return true;
        }
    }
    return false;
}

constexpr int32_t OLD_FILTER_STRING_SIZE = 34;

// The standard font of the program: 13 pixels high, proof quality,
// variable pitch of the Swiss family. "SEGOE UI" belongs to new Windows
// versions; this system is none, so the face is "Arial".
LOGFONTA StandardFont()
{
    LOGFONTA font;
    font.lfHeight = 13;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x22;
    std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
    return font;
}

} // namespace

int VarSaveMapCount()
{
    // The table is constant (and constant-initialised): counted once, since
    // every access by number asks for the count.
    static const int count = [] {
        int n = 0;
        while (VarSaveMap[n].Name != nullptr) {
            ++n;
        }
        return n;
    }();
    return count;
}

int FindVarSaveEntry(const char* name)
{
    for (int i = 0; VarSaveMap[i].Name != nullptr; ++i) {
        if (std::strcmp(VarSaveMap[i].Name, name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t StoredVarSize(const VarSaveEntry& entry, int32_t version)
{
    if (entry.Size == 4 && KindOfFormat(entry.Format) == OptVarKind::Int) {
        return 2;
    }
    if (version < KNF_VERSION_CURRENT && IsOldShortFilterString(entry)) {
        return OLD_FILTER_STRING_SIZE;
    }
    return entry.Size;
}

bool StoredVarIsNumeric(const VarSaveEntry& entry, int32_t version)
{
    const int32_t width = StoredVarSize(entry, version);
    const OptVarKind kind = KindOfFormat(entry.Format);
    return width >= 2 && width <= 8 && kind != OptVarKind::Text && kind != OptVarKind::Hex;
}

void InitOptionVariables()
{
    for (int i = 0; VarSaveMap[i].Name != nullptr; ++i) {
        // A default that cannot be stored is reported as an internal error
        // there; the others still get theirs.
        if (VarSaveMap[i].Default != nullptr) {
            (void)WriteVarFromText(i, VarSaveMap[i].Default);
        }
    }
    static constexpr int32_t kPenColors[PLOTPENCOUNT] = {0, 0, 9, 4, 15, 6, 3, 13, 10};
    std::copy(std::begin(kPenColors), std::end(kPenColors), std::begin(PlotStiftColors));
    for (auto& path : RecentFilePaths) {
        std::fill(std::begin(path), std::end(path), '\0');
    }
    gApplSetup.StdLFont = StandardFont();
    gApplSetup.FachLogFont = gApplSetup.StdLFont;
    gApplSetup.LblLogFont = gApplSetup.StdLFont;
    knf::ResetProgramKitFont();
    std::fill(std::begin(Autotest), std::end(Autotest), 1);
    for (auto& fld : gExtrDef.Flds) {
        fld = ExtrFld{};
    }
    // The title block's texts start empty with the option variables.
    ClearDinLegend();
}
