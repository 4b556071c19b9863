// The catalogue lists of the input palette: a sorted view of the table
// fills the list when the palette opens, and the chosen line's key becomes
// the catalogue's current entry, which new elements take over.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"

#include <cstdio>
#include <filesystem>

namespace {

// The definition's own attribute bits, which the view does not get.
constexpr uint32_t kOwnTypeTableAttribs = 0xFF000000;
constexpr int kPaletteOkCtl = 1;

// Opens the table read-only when its file exists; false otherwise.
bool OpenPaletteTable(const CTypeTableDef& def, CDbObj& table)
{
    char path[512];
    def.GetFileName(path);
    std::error_code ec;
    if (!path[0] || !std::filesystem::is_regular_file(path, ec))
        return false;
    if (table.Open(path, 1) != 0) {
        TraceMsg(0, "Catalogue %s: table \"%s\" cannot be read for the palette\n", def.mIDTag, path);
        return false;
    }
    return true;
}

// The key of catalogue record Rec: from the view's entry when it has one,
// else read from the table.
void KeyOfPaletteRec(const CTypeTableDef& def, const CSortDBF& view, int32_t Rec, char* Key, size_t Size)
{
    const CSortDBF::Entry* entry = nullptr;
    if (view.LineOfRec(Rec, &entry) >= 0 && entry) {
        std::snprintf(Key, Size, "%s", entry->key);
        return;
    }
    Key[0] = '\0';
    CDbObj table;
    if (!OpenPaletteTable(def, table) || def.mIDFld <= 0 || def.mIDFld > table.FldCount() || table.ReadRec(Rec) < 0)
        return;
    char text[256] = {};
    std::snprintf(Key, Size, "%s", TrimBlanks(table.GetText(def.mIDFld, text)));
}

} // namespace

int CTypeTableDef::PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int)
{
    if (!Ev)
        return 0;
    const WINDOW list = xvt_win_get_ctl(Win, ListCtl);
    if (Ev->type == E_CREATE) {
        mPalletSortDBF =
            std::make_unique<CSortDBF>(0, mNameFld, mIDFld, nullptr, mAttribs & ~kOwnTypeTableAttribs, this);
        CDbObj table;
        if (list != NULL_WIN && OpenPaletteTable(*this, table)) {
            mPalletSortDBF->mDB = &table;
            (void)mPalletSortDBF->FillList(list, 1, HasEmptyLine(), nullptr, mCurValue);
            // The table closes here; the view answers from its entries.
            mPalletSortDBF->mDB = nullptr;
        }
    }
    if (Ev->type == E_DESTROY) {
        mPalletSortDBF.reset();
        return 0;
    }
    const bool readSel = Ev->type == E_CREATE ||
                         (Ev->type == E_CONTROL && (Ev->v.ctl.id == ListCtl || Ev->v.ctl.id == kPaletteOkCtl));
    if (!readSel || !mPalletSortDBF)
        return 0;
    const int32_t rec = list != NULL_WIN ? mPalletSortDBF->SelectedRec(list) : -1;
    if (rec < 0)
        mCurValue[0] = '\0';
    else
        KeyOfPaletteRec(*this, *mPalletSortDBF, rec, mCurValue, sizeof mCurValue);
    return 0;
}
