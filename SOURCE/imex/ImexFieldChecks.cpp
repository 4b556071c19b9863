// The checks of exchanged fields: the chosen element field's origin and
// the identifying field of a table that searches existing records.
#include "SOURCE/imex/ImexFieldChecks.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexFldChooser.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <strings.h>

using namespace imexrec;

namespace {

constexpr int kTxtCrossRef = 2843;
constexpr int kTxtCalculated = 2844;
constexpr int kTxtNoSearchKey = 3200;
// Places in the table options: the search field's name and the
// search-existing option.
constexpr int kSearchFldAt = 2;
constexpr size_t kFldNameSize = 32;
constexpr int kSearchExistingAt = 1782;

bool Holds(const std::vector<std::string>& Names, const char* Name)
{
    return std::any_of(Names.begin(), Names.end(),
                       [Name](const std::string& n) { return strcasecmp(n.c_str(), Name) == 0; });
}

const CElementDesc* Desc(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
}

} // namespace

int ImexFldOriginText(uint8_t Origin)
{
    if (Origin & FLDORIGIN_XREF)
        return kTxtCrossRef;
    if (Origin & (FLDORIGIN_CALCXREF | FLDORIGIN_PSEUDO))
        return kTxtCalculated;
    return 0;
}

void CheckImexFldChoice(WINDOW Win, int Typ)
{
    const CElementDesc* desc = Desc(Typ);
    CKyxDbObj* table = desc ? desc->DBIfAny() : nullptr;
    const std::string name = ImexSelectedLine(Win, IMEX_FLD_CHOOSER);
    if (!table || name.empty())
        return;
    const int16_t no = table->FldNo(name.c_str());
    const OneObjFld* fld = no > 0 ? table->FldDesc(no) : nullptr;
    if (const int text = fld ? ImexFldOriginText(fld->Origin) : 0)
        MessageDlog(GetStr1(text), name.c_str());
}

bool HasSearchKeyFld(const std::vector<std::string>& Names, const std::string& SearchFld, int Typ)
{
    if (SearchFld == "!RECNO")
        return true;
    if (Holds(Names, "ZOLVEXID") || Holds(Names, "STRANGNR") || (!SearchFld.empty() && Holds(Names, SearchFld.c_str())))
        return true;
    if (Typ == KNOMNGR && Holds(Names, "KNAM"))
        return true;
    const CElementDesc* desc = Desc(Typ);
    return desc && desc->IsStrek() && Holds(Names, "ANFNAM") && Holds(Names, "ENDNAM");
}

bool CheckSearchKeyFlds(CIMEXTableDef& Flds, const std::string& Extra)
{
    const unsigned char* opts = Flds.TableOptions();
    if (!opts || GetI16(opts, kSearchExistingAt) == 0)
        return true;
    std::vector<std::string> names;
    for (int i = 0; i < Flds.Count(); ++i)
        if (const unsigned char* ref = Flds.FldRef(i))
            names.push_back(GetText(ref, 0, kFldNameSize));
    if (!Extra.empty())
        names.push_back(Extra);
    if (HasSearchKeyFld(names, GetText(opts, kSearchFldAt, kFldNameSize), Flds.Typ()))
        return true;
    return AskOkCancelTxt(kTxtNoSearchKey) == 1;
}
