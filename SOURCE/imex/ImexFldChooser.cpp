// The element field chooser of the import/export table dialogs.
#include "SOURCE/imex/ImexFldChooser.h"

#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>
#include <vector>

using namespace imexrec;

namespace {

constexpr size_t kFldNameSize = 32;
constexpr int kFldNoAt = 32;

// The table of element type Typ, null when it has none.
CKyxDbObj* TypeTable(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ)->DBIfAny() : nullptr;
}

std::vector<std::string> FieldNames(int Typ)
{
    std::vector<std::string> names;
    if (CKyxDbObj* table = TypeTable(Typ))
        for (int f = 1; f <= table->FldCount(); ++f)
            if (const char* name = table->FldName(int16_t(f)))
                names.emplace_back(name);
    return names;
}

} // namespace

void ShowImexFldChooser(WINDOW Win, int Typ, const unsigned char* FldRef)
{
    const std::vector<std::string> names = FieldNames(Typ);
    FillImexNameList(Win, IMEX_FLD_CHOOSER, &names, FldRef ? GetText(FldRef, 0, kFldNameSize) : std::string());
}

void TakeImexFldChooser(WINDOW Win, int Typ, unsigned char* FldRef, bool Changed)
{
    if (!FldRef || (!Changed && FldRef[0] != 0))
        return;
    const std::string name = ImexSelectedLine(Win, IMEX_FLD_CHOOSER);
    if (name.empty())
        return;
    const std::vector<std::string> names = FieldNames(Typ);
    int no = 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            no = int(i) + 1;
    PutText(FldRef, 0, kFldNameSize, name.c_str());
    PutI16(FldRef, kFldNoAt, no);
}
