// The field-content rules, while no rules or content lists are defined.
#include "SOURCE/editor/FldRules.h"

int CheckFldContent(int, int32_t, int16_t, int)
{
    return 0;
}

int FldContentSelList(int, int32_t, int16_t, int)
{
    return 0;
}

int FillDependentFlds(int, int32_t, int16_t, int)
{
    return 0;
}
