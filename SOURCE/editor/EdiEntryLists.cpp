// The entry lists live as long as the program, like the dialogs that use
// them, and share the recent search strings.
#include "SOURCE/editor/EdiEntryLists.h"

#include "SOURCE/elemdlg/EditListCurObj.h"
#include "platform/kit/Controls.h"

#include <array>
#include <memory>

namespace {

constexpr std::array<int, EDI_ENTRYLIST_COUNT> kEditIds = {1112, 1113, 1525, 1528, 1674, 1675};

std::array<std::unique_ptr<CEditListCurObjProposalsLRU>, EDI_ENTRYLIST_COUNT>& Lists()
{
    static std::array<std::unique_ptr<CEditListCurObjProposalsLRU>, EDI_ENTRYLIST_COUNT> lists;
    return lists;
}

} // namespace

CEditListCurObjProposalsLRU* EdiEntryList(int editId)
{
    for (size_t i = 0; i < kEditIds.size(); ++i) {
        if (kEditIds[i] != editId)
            continue;
        auto& list = Lists()[i];
        if (!list)
            list = std::make_unique<CEditListCurObjProposalsLRU>(editId, 0, nullptr);
        return list.get();
    }
    return nullptr;
}

void CloseEdiEntryLists()
{
    for (auto& list : Lists())
        if (list)
            list->HideList();
}

bool PassToEntryList(WINDOW dlg, EVENT* ev, bool popupWrites)
{
    if (popupWrites)
        return false;
    bool used = false;
    for (const int id : kEditIds)
        if (xvt_win_get_ctl(dlg, id) != NULL_WIN)
            used = EdiEntryList(id)->EventHandler(ev, dlg) != 0 || used;
    return used;
}
