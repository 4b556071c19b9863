// Operand lists over the kit's list controls.
#include "SOURCE/tables/OperandLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/StringList.h"

#include <memory>
#include <strings.h>

namespace {

struct SListDeleter {
    void operator()(KitStringList* list) const { xvt_slist_destroy(list); }
};
using OwnedSList = std::unique_ptr<KitStringList, SListDeleter>;

// The line to select: the operand equal to `current`, else the previous
// selection when it is still a line, else the first.
int ChooseLine(SLIST texts, int previous, const char* current)
{
    const int count = xvt_slist_count(texts);
    for (int i = 0; current && i < count; ++i) {
        if (strcasecmp(xvt_slist_get(texts, i, nullptr), current) == 0)
            return i;
    }
    return previous >= 0 && previous < count ? previous : 0;
}

} // namespace

void FillOperandList(WINDOW dlg, int ctlId, int numbersOnly, const char* current)
{
    WINDOW ctl = xvt_win_get_ctl(dlg, ctlId);
    if (!ctl) {
        AssertFailed("CTL_WIN(ctlId)", __FILE__, __LINE__);
        return;
    }
    OwnedSList texts(xvt_slist_create());
    if (!texts) {
        ReportOutOfMemory();
        return;
    }
    const int count = numbersOnly ? NUM_OPERANDS : ALL_OPERANDS;
    for (int i = 0; i < count; ++i) {
        char text[64];
        xvt_slist_add_at_elt(texts.get(), -1, OperandText(i, text), i);
    }
    const int previous = xvt_list_get_sel_index(ctl);
    xvt_list_clear(ctl);
    for (int i = 0; i < count; ++i)
        xvt_list_add(ctl, -1, xvt_slist_get(texts.get(), i, nullptr));
    xvt_list_set_sel(ctl, ChooseLine(texts.get(), previous, current), true);
}

void InitFilterOperands(WINDOW dlg, int ctlId, int16_t, const char* current)
{
    FillOperandList(dlg, ctlId, 0, current);
}
