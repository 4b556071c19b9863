// The index of the static field descriptions by element type: the
// network main file (type 0) and every type with known columns. The lists
// themselves lie with their table families.
#include "SOURCE/netmodel/StaticFldLists.h"

#include "SOURCE/netmodel/FldRefCatalogue.h"

namespace {

struct ListOfType {
    int Typ;
    const StaticFldDesc* List;
};

constexpr ListOfType kLists[] = {
    {0, kMainFileStaticFlds}, {1, kKnoStaticFlds}, {2, kLeiStaticFlds}, {3, kPumStaticFlds},
    {4, kVenStaticFlds}, {5, kAbnStaticFlds}, {6, kBehStaticFlds}, {7, kRegStaticFlds},
    {8, kHauStaticFlds}, {9, kFixStaticFlds}, {10, kKniStaticFlds}, {11, kStsStaticFlds},
    {12, kGenStaticFlds}, {18, kTxtStaticFlds}, {20, kPolStaticFlds}, {22, kPicStaticFlds},
    {31, kWaeStaticFlds}, {32, kHydStaticFlds}, {33, kBe2StaticFlds}, {34, kRklStaticFlds},
    {35, kConStaticFlds}, {36, kZaeStaticFlds}, {37, kHknStaticFlds}, {38, kHleStaticFlds},
    {39, kHkxStaticFlds}, {41, kSupStaticFlds}, {42, kTrfStaticFlds}, {43, kGnrStaticFlds},
    {45, kCrtStaticFlds}, {47, kEvtStaticFlds}, {48, kOltStaticFlds}, {49, kWerStaticFlds},
    {50, kHgnStaticFlds}, {53, kInfStaticFlds}, {55, kFlaStaticFlds}, {56, kCrmStaticFlds},
    {57, kDroStaticFlds}, {58, kAsmStaticFlds}, {60, kStaStaticFlds}, {65, kOptStaticFlds},
    {68, kBlgStaticFlds}, {69, kMesStaticFlds}, {70, kRspStaticFlds}, {75, kMdaStaticFlds},
    {79, kWprStaticFlds}, {80, kWclStaticFlds}, {81, kWczStaticFlds}, {84, kRulStaticFlds},
    {91, kRgkStaticFlds}, {93, kKksStaticFlds}, {96, kRggStaticFlds},
};

} // namespace

const StaticFldDesc* TypeStaticFlds(int Typ)
{
    for (const ListOfType& l : kLists)
        if (l.Typ == Typ)
            return l.List;
    return nullptr;
}
