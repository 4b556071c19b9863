// Static field descriptions by type. The column lists themselves are not
// filled yet: every type that has a list gets the empty list (only the end
// entry), so that its descriptor, its field definitions and the merge of
// its result fields already take the path they will take with the columns.
#include "SOURCE/netmodel/StaticFldLists.h"

#include "SOURCE/tables/DefaultFldDef.h"

#include <algorithm>
#include <initializer_list>

namespace {

const StaticFldDesc kEmptyList[] = {{}};

bool In(int Typ, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), Typ) != types.end();
}

} // namespace

const StaticFldDesc* TypeStaticFlds(int Typ)
{
    const bool has = In(Typ, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 18, 20, 22, 31, 32, 33, 34, 35,
                              36, 37, 38, 39, 41, 42, 43, 45, 47, 48, 49, 50, 53, 55, 56, 57, 58, 60, 65, 68, 69,
                              70, 75, 79, 80, 81, 84, 91, 93, 96});
    return has ? kEmptyList : nullptr;
}

const StaticFldDesc* TypeResultFlds(int Typ)
{
    return In(Typ, {1, 2, 3, 4, 5, 7, 31, 50, 56, 69}) ? kEmptyList : nullptr;
}
