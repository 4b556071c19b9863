// The registry of field-content lists: built once in a fixed order, looked
// up by the first list that serves a field.
#include "SOURCE/editor/FldContentList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/netmodel/MediaPredicates.h"

#include <array>

namespace {

constexpr uint16_t kRuleType = 84;
constexpr int kTxtRouteToTitle = 1994;

std::array<std::unique_ptr<CFldContentSelList>, MAXNEWDATLIST> sgNewDatLists;
int sgNewDatListCount = 0;

int ElectricOnly(char medium)
{
    return IsElectricMedium(medium);
}

FldContentEntry Entry(uint16_t typ, const char* fld, std::function<int(char)> medium = {})
{
    return FldContentEntry{CFldRef(fld), int16_t(typ), std::move(medium)};
}

std::vector<int32_t> Letters(const char* keys)
{
    std::vector<int32_t> out;
    for (const char* k = keys; *k; ++k)
        out.push_back(static_cast<unsigned char>(*k));
    return out;
}

void AddStd(int base, int title, const char* keys, int offset, std::vector<FldContentEntry> entries)
{
    (void)RegisterContentList(std::make_unique<CStdFldContentSelList>(base, title, keys ? Letters(keys)
                                                                                        : std::vector<int32_t>{},
                                                                      offset, std::move(entries)));
}

// The lists with text bases, in registration order.
void AddCodeLists()
{
    AddStd(4800, 0, "LSPFOUD", 0, {Entry(CHARTMNGR, "CHARTTYP1"), Entry(CHARTMNGR, "CHARTTYP2")});
    AddStd(4100, 0, nullptr, 1, {Entry(CHARTMNGR, "COLOR1"), Entry(CHARTMNGR, "COLOR2")});
    AddStd(4900, 0, "PQHVR", 0, {Entry(CHARTMNGR, "DATA1"), Entry(CHARTMNGR, "DATA2")});
    AddStd(6600, 0, " NYH", 0, {Entry(ABNMNGR, "DATASRC"), Entry(METERMNGR, "DATASRC")});
    AddStd(7760, 0, nullptr, 3, {Entry(ABNMNGR, "WINDKLASSE"), Entry(METERMNGR, "WINDKLASSE")});
    (void)RegisterContentList(std::make_unique<CBundesLandSelList>(
        std::vector<FldContentEntry>{Entry(ABNMNGR, "BUNDESLAND"), Entry(METERMNGR, "BUNDESLAND")}));
    AddStd(6950, 0, "WB", 0, {Entry(MEASUREPOINTSMNGR, "VALUETYP", ElectricOnly)});
    AddStd(6900, 0, "FPTHWBCZRNQ23456789EAS#$%&'()", 0, {Entry(MEASUREPOINTSMNGR, "VALUETYP")});
    AddStd(7750, 0, "ZP", 0, {Entry(MEASUREPOINTSMNGR, "ISFUTURE")});
    AddStd(7720, kTxtRouteToTitle, "OPI", 0, {Entry(FLAMNGR, "ROUTETO")});
    AddStd(4250, 0, nullptr, 1, {Entry(LEIMNGR, "TXROTATE")});
    AddStd(6930, 0, nullptr, -19, {Entry(HYDMNGR, "TYP", ElectricOnly)});
    AddStd(4720, 0, nullptr, -1, {Entry(HYDMNGR, "TYP")});
}

// The lists of references, catalogues and the remaining codes.
void AddRefLists()
{
    (void)RegisterContentList(std::make_unique<CEventTargetFldContentSelList>());
    (void)RegisterContentList(std::make_unique<CTableDefFldList>());
    (void)RegisterContentList(std::make_unique<CObjFldSelAsContentList>(int16_t(EVENTMNGR)));
    (void)RegisterContentList(std::make_unique<CObjFldSelAsContentList>(int16_t(kRuleType)));
    (void)RegisterContentList(std::make_unique<CGENResFldList>(int16_t(RESFLDMNGR)));
    (void)RegisterContentList(std::make_unique<CObjFldSelAsContentList>(int16_t(LBLMNGR)));
    (void)RegisterContentList(std::make_unique<CStringKeyFldContentSelList>(
        5620, std::vector<std::string>{"OB", "UN"}, std::vector<FldContentEntry>{Entry(LEIMNGR, "VERLEGEART")}));
    AddStd(5520, 0, nullptr, 0, {Entry(KNOMNGR, "OUTLETTYP")});
    AddStd(5530, 0, nullptr, 0, {Entry(WEIRMNGR, "NKLASS")});
    AddStd(5540, 0, nullptr, 0, {Entry(OUTLETMNGR, "NKLASS")});
    AddStd(5570, 0, nullptr, 0, {Entry(OUTLETMNGR, "SHAPE")});
}

} // namespace

bool RegisterContentList(std::unique_ptr<CFldContentSelList> list)
{
    if (!(sgNewDatListCount < MAXNEWDATLIST)) {
        AssertFailed("sgNewDatListCount < MAXNEWDATLIST", __FILE__, __LINE__);
        return false;
    }
    sgNewDatLists[size_t(sgNewDatListCount++)] = std::move(list);
    return true;
}

void BuildContentLists()
{
    if (sgNewDatListCount != 0) {
        AssertFailed("sgNewDatListCount == 0", __FILE__, __LINE__);
        return;
    }
    AddCodeLists();
    AddRefLists();
}

void FreeContentLists()
{
    for (auto& list : sgNewDatLists)
        list.reset();
    sgNewDatListCount = 0;
}

int ContentListCount()
{
    return sgNewDatListCount;
}

CFldContentSelList* ContentListAt(int index)
{
    return index >= 0 && index < sgNewDatListCount ? sgNewDatLists[size_t(index)].get() : nullptr;
}

CFldContentSelList* FindContentList(int type, int32_t recPlus1, int16_t fld, int extra, int* outIndex)
{
    CKyxDbObj* db = EdiTableOf(type);
    if (!db || fld <= 0 || fld > db->FldCount())
        return nullptr;
    for (int i = 0; i < sgNewDatListCount; ++i)
        if (sgNewDatLists[size_t(i)]->Matches(type, fld, recPlus1, extra)) {
            if (outIndex)
                *outIndex = i;
            return sgNewDatLists[size_t(i)].get();
        }
    return nullptr;
}

int ChooseFldContent(int type, int32_t rec, int16_t fld, char* text, int testOnly, int extra)
{
    CFldContentSelList* list = FindContentList(type, rec + 1, fld, extra, nullptr);
    if (!list)
        return 0;
    if (!testOnly && text) {
        gDlgData.Result = 0;
        list->Choose(type, fld, rec + 1, text, extra);
    }
    return 1;
}
