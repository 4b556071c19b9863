// The "[CURVES]" section of the EPANET input: the measured points of every
// pump type that a pump of the network uses, flow in m3/h and head in
// metres of water column. Numbers are written in the C locale.
#include "SOURCE/catalogs/PumpListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTxtProgress = 2622;

const CFldRef LASTMODI("LASTMODI");
const CFldRef USERNAME("USERNAME");

std::string Trimmed(const char* Text)
{
    std::string s = Text;
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The pump-type names of the open network's pumps.
std::set<std::string> UsedPumpTypes()
{
    std::set<std::string> used;
    CKyxObjArr* pumps = gNetzMngr ? gNetzMngr->Obj(PUMMNGR) : nullptr;
    CKyxDbObj* table = pumps ? pumps->DB() : nullptr;
    if (!table || !table->HasFile())
        return used;
    const int16_t fld = table->FldNo("PUMPENTYP");
    char text[256];
    for (int32_t r = 0; fld > 0 && r < table->RecCount(); ++r)
        if (table->ReadRec(r) >= 0 && !table->GetDel())
            used.insert(Trimmed(table->GetText(fld, text)));
    used.erase("");
    return used;
}

void WriteCurve(std::FILE* File, CKyxDbObj& Table, const std::string& Name, bool& HeadDone)
{
    if (!HeadDone) {
        std::fputs("\n[CURVES]\n", File);
        HeadDone = true;
    }
    char comment[256];
    std::fprintf(File, ";ID Flow Head\n;PUMP:%s\n", Trimmed(Table.GetText(PUMPFLD_COMMENT, comment)).c_str());
    const std::string id = EpanetCurveId(Name);
    for (int i = 0; i < PUMP_POINTS; ++i) {
        const double head = Table.GetDouble(int16_t(PumpHeadFld(i)));
        const double flow = Table.GetDouble(int16_t(PumpHeadFld(i) + 1));
        if (head != 0 || flow != 0)
            std::fprintf(File, "%s\t%lf\t%lf\n", id.c_str(), flow, head * BAR_TO_M_EXPORT);
    }
    std::fputs("\n", File);
}

} // namespace

std::string EpanetCurveId(std::string Name)
{
    OemUmlautsToAnsi(Name.data());
    std::replace(Name.begin(), Name.end(), ' ', '_');
    std::replace(Name.begin(), Name.end(), ';', '_');
    return Name;
}

int ExportPumpCurvesOf(std::FILE* File, const char* Path, const std::set<std::string>& Used)
{
    CKyxDbObj table(nullptr, nullptr, nullptr, nullptr, &LASTMODI, &USERNAME);
    if (!Path || table.Open(Path, 1) != 0) {
        AssertFailed("! theDB.Open(Path)", __FILE__, __LINE__);
        return -1;
    }
    CTypeTableDef* def = gTypeTableList.size() > size_t(PUMPTYPE_TABLE) ? gTypeTableList[PUMPTYPE_TABLE] : nullptr;
    const std::string title = def ? GetStr2(def->mTitleTextNo) : "";
    bool headDone = false;
    char text[256];
    for (int32_t r = 0; r < table.RecCount(); ++r) {
        if (StatusProgress(0, 1, r, table.RecCount(), GetStr1(kTxtProgress), title.c_str()) != 0)
            break;
        if (table.ReadRec(r) < 0 || table.GetDel())
            continue;
        const std::string name = Trimmed(table.GetText(1, text));
        if (!name.empty() && Used.count(name))
            WriteCurve(File, table, name, headDone);
    }
    table.Close();
    return 0;
}

void ExportPumpCurves(std::FILE* File)
{
    const std::set<std::string> used = UsedPumpTypes();
    if (used.empty())
        return;
    CTypeTableDef* def = gTypeTableList.size() > size_t(PUMPTYPE_TABLE) ? gTypeTableList[PUMPTYPE_TABLE] : nullptr;
    char path[512] = {};
    if (def)
        def->GetFileName(path);
    (void)ExportPumpCurvesOf(File, path, used); // an unreadable table is reported by the assertion
}
