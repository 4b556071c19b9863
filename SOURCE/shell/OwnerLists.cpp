// Owner-drawn check lists over the kit's row states and click points.
#include "SOURCE/shell/OwnerLists.h"

#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

void InsertOwnerListItem(WINDOW List, const char* Text, int Index, int State)
{
    kit::ListAddCheckRow(List, Index, Text ? Text : "", State);
}

void SetOwnerListCheck(WINDOW List, int Index, int State)
{
    kit::SetListRowCheck(List, Index, State);
}

int GetOwnerListCheck(WINDOW List, int Index)
{
    if (Index < 0 || Index >= xvt_list_count_all(List))
        return -1;
    const int State = kit::ListRowCheck(List, Index);
    return State == 0 || State == 1 || State == -2 ? State : -1;
}

int IsOwnerCheckBoxHit(WINDOW List)
{
    PNT Where{};
    return kit::TakeListClickPoint(List, &Where) && kit::IsOnListCheckBox(List, Where) ? 1 : 0;
}

int IsClickBelowLastLine(WINDOW List)
{
    PNT Where{};
    return kit::ListClickPoint(List, &Where) && kit::ListRowAt(List, Where) < 0 ? 1 : 0;
}
