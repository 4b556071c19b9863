// The card blocks of the elements: the seven tables and their columns, the
// node numbers and letters each line gets beside its field values, the
// lines left out, and what follows a block (pressure nodes, the
// calculation and profile blocks, the printout blocks).
#include "SOURCE/extcalc/MeroxaCardFile.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/TextTableColumns.h"
#include "SOURCE/imex/ImexTable.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

namespace {

constexpr int kMrxNum = IMEXTYPENUM;
constexpr int kMrxText = IMEXTYPESTRING;

// One card column: a column by name, or (Name null) the entry of the
// type's field map.
struct MrxColumn {
    const char* Name;
    int MapEntry;
    int Typ;
    int From;
    int To;
    bool NeedsPoint = false;
};

CFldRef MrxColumnRef(short Typ, const MrxColumn& Col)
{
    return TypeColumnRef(Typ, Col.Name, Col.MapEntry);
}

int MrxAddTable(CMEROXADatNetWork& Net, short Typ, const char* Key, std::initializer_list<MrxColumn> Cols)
{
    std::unique_ptr<CMEROXADatTable> table(new (std::nothrow) CMEROXADatTable(Typ, Key));
    if (!table) {
        AssertFailed("myTable = new CMEROXADatTable", "KYXMEROXA", __LINE__);
        return -1;
    }
    for (const MrxColumn& col : Cols) {
        const CFldRef ref = MrxColumnRef(Typ, col);
        if (!ref.Name()[0])
            return -1;
        std::unique_ptr<CMEROXADatFld> fld(new (std::nothrow)
                                               CMEROXADatFld(ref, col.Typ, col.From, col.To, col.NeedsPoint));
        if (!fld || table->AddFld(fld.get()) != 0)
            return -1;
        fld.release();
    }
    if (Net.AddTable(table.get()) != 0)
        return -1;
    table.release();
    return 0;
}

bool MrxMarked(CCoreGraficObj* Obj, uint32_t Mark)
{
    return Obj && (Obj->mState & Mark);
}

double MrxObjNum(CGraficObjwDB* Obj, const char* Field)
{
    if (!Obj)
        return 0;
    CFldRef ref(Field);
    return Obj->dGetFld(ref);
}

// The number in columns From..To of the line (0 for no number).
double MrxColumnNumber(const std::string& Line, int From, int To)
{
    if (size_t(From) >= Line.size())
        return 0;
    const std::string text = Line.substr(size_t(From), size_t(To - From));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0 : value;
}

bool MrxIsLinkType(short Typ)
{
    return Typ == LEIMNGR || Typ == REGMNGR || Typ == PUMMNGR || Typ == VENMNGR;
}

} // namespace

std::string MEROXANodeText(int32_t NodeNo)
{
    if (NodeNo <= 0)
        return "    ";
    char text[16];
    std::snprintf(text, sizeof text, "%4X", unsigned(NodeNo));
    return text;
}

int32_t MEROXANodeNo(CCoreGraficObj* Node)
{
    if (!Node || !Node->Manager() || Node->Manager()->MngrIndex() != KNOMNGR)
        return 0;
    return Node->ArrNo();
}

int32_t MEROXAObjCount(uint16_t Mngr)
{
    CKyxObjArr* arr = gNetzMngr && Mngr >= 1 && Mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(Mngr) : nullptr;
    return arr ? arr->Count() : 0;
}

CGraficObjwDB* MEROXALiveObj(uint16_t Mngr, int32_t No)
{
    if (No < 1 || No > MEROXAObjCount(Mngr))
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Mngr)->GetObj(No));
    return obj && !obj->IsDeleted() && !obj->IsStateHidden() ? obj : nullptr;
}

std::string MEROXAObjText(CGraficObjwDB* Obj, const char* Field)
{
    char text[256] = {};
    CFldRef ref(Field);
    std::string s = Obj ? Obj->GetStr(ref, text) : "";
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool MEROXAHasLiveObjs(uint16_t Mngr)
{
    for (int32_t n = 1; n <= MEROXAObjCount(Mngr); ++n)
        if (MEROXALiveObj(Mngr, n))
            return true;
    return false;
}

uint16_t MEROXALastLinkType()
{
    for (uint16_t m : {VENMNGR, PUMMNGR, REGMNGR})
        if (MEROXAHasLiveObjs(m))
            return m;
    return LEIMNGR;
}

bool MEROXALinkInOperation(uint16_t Mngr, int32_t No)
{
    if (Mngr == LEIMNGR)
        return PipeHasShutOffFitting(No - 1) == 0;
    auto* link = dynamic_cast<CStrObj*>(MEROXALiveObj(Mngr, No));
    return link && !link->IsShutOff();
}

CMEROXADatNetWork* BuildMEROXADatObj()
{
    std::unique_ptr<CMEROXADatNetWork> net(new (std::nothrow) CMEROXADatNetWork());
    if (!net)
        return nullptr;
    CMEROXADatNetWork& n = *net;
    using F = CFldMap;
    // The value columns are those the simulation's card reader takes.
    int rc = MrxAddTable(n, LEIMNGR, "/ROR",
                         {{nullptr, F::kKnoNo, kMrxNum, 0, 4},
                          {nullptr, F::kEndNo, kMrxNum, 5, 9},
                          {"DM", 0, kMrxNum, 10, 15},
                          {"RORL", 0, kMrxNum, 15, 25},
                          {"RAU", 0, kMrxNum, 25, 30, true},
                          {"ZETA", 0, kMrxNum, 32, 38}});
    rc = rc ? rc
            : MrxAddTable(n, REGMNGR, "/REG",
                          {{nullptr, F::kEndNo, kMrxNum, 0, 4},
                           {nullptr, F::kKnoNo, kMrxNum, 5, 9},
                           {"RTYP", 0, kMrxText, 10, 11},
                           {"PMESS", 0, kMrxNum, 11, 19, true},
                           {"QSOLL", 0, kMrxNum, 19, 27, true}});
    rc = rc ? rc
            : MrxAddTable(n, PUMMNGR, "/KOM",
                          {{nullptr, F::kEndNo, kMrxNum, 0, 4}, {nullptr, F::kKnoNo, kMrxNum, 5, 9}});
    rc = rc ? rc
            : MrxAddTable(n, VENMNGR, "/VEN",
                          {{nullptr, F::kEndNo, kMrxNum, 0, 4}, {nullptr, F::kKnoNo, kMrxNum, 5, 9}});
    rc = rc ? rc : MrxAddTable(n, KNOMNGR, "/GEO", {{"!RECNO", 0, kMrxNum, 0, 4}, {"GEOH", 0, kMrxNum, 5, 10}});
    rc = rc ? rc
            : MrxAddTable(n, ABNMNGR, "/QPV",
                          {{nullptr, F::kKnoNo, kMrxNum, 0, 4},
                           {"PROFIL", 0, kMrxText, 6, 10},
                           {"VERBRAUCH", 0, kMrxNum, 10, 20, true}});
    rc = rc ? rc : MrxAddTable(n, KNOMNGR, "/ANF", {{"!RECNO", 0, kMrxNum, 0, 4}, {"PRECH", 0, kMrxNum, 5, 13, true}});
    return rc ? nullptr : net.release();
}

CMEROXADatFld::CMEROXADatFld(const CFldRef& Ref, int Typ, int StartPos, int EndPos, bool NeedsPoint)
    : CTEXTFld(Ref, Typ, StartPos, EndPos, 0, 0, 0, nullptr, nullptr), mNeedsPoint(NeedsPoint)
{
}

int CMEROXADatFld::Put(int* Pos, IMEXValueBlock& Block)
{
    if (mNeedsPoint && Block.Decimals < 1)
        Block.Decimals = 1;
    return CTEXTFld::Put(Pos, Block);
}

CMEROXADatTable::CMEROXADatTable(short Typ, const char* CardKey) : CTEXTTable(Typ, "", 0)
{
    SetStartTag(CardKey);
}

int CMEROXADatTable::PutNodeNumbers(int Index)
{
    const short typ = Typ();
    if (typ == KNOMNGR)
        return PutText(0, 0, 4, MEROXANodeText(Index + 1).c_str());
    CCoreGraficObj* obj = gNetzMngr ? gNetzMngr->ObjAt(uint16_t(typ), Index) : nullptr;
    if (typ == ABNMNGR) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(obj);
        return PutText(0, 0, 4, MEROXANodeText(dep ? MEROXANodeNo(dep->Kno()) : 0).c_str());
    }
    auto* link = dynamic_cast<CStrObj*>(obj);
    const int32_t start = link ? MEROXANodeNo(link->StartKno()) : 0;
    const int32_t end = link ? MEROXANodeNo(link->EndKno()) : 0;
    const bool reversed = typ == REGMNGR;
    int rc = PutText(0, 0, 4, MEROXANodeText(reversed ? end : start).c_str());
    rc |= PutText(0, 5, 9, MEROXANodeText(reversed ? start : end).c_str());
    if (reversed && link && MrxMarked(link->StartKno(), MEROXAMARK_1)) {
        // A regulator fed from an isolated node becomes a feed: no inlet
        // node and a least pressure difference of 0.
        char zero[16];
        std::snprintf(zero, sizeof zero, "%8.2f", 0.0);
        rc |= PutText(0, 5, 9, "    ") | PutText(0, 27, 35, zero);
    }
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}

int CMEROXADatTable::PutConsumerColumns(int Index)
{
    auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr ? gNetzMngr->ObjAt(ABNMNGR, Index) : nullptr);
    int rc = 0;
    if (MrxMarked(obj, MEROXAMARK_1))
        rc |= PutText(0, 5, 6, "+");
    // The consumer's consumption is per hour, the simulation's quantity
    // per day in 1000 Nm3.
    const std::string daily = MEROXAPointNumberText(MEROXADailyQuantity(MrxObjNum(obj, "VERBRAUCH")), 10, 4);
    rc |= PutText(0, 10, 20, daily.c_str());
    const std::string profile = MEROXAObjText(obj, "PROFIL");
    if (profile.empty())
        rc |= PutText(0, 6, 10, "_K!_");
    else if (profile.size() > 4)
        MEROXAWarnLongProfile(profile);
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}

// The regulator's set flow is per hour, the simulation's in 1000 Nm3 per
// hour, as in the time table's regulator lines.
int CMEROXADatTable::PutRegulatorFlow(int Index)
{
    auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr ? gNetzMngr->ObjAt(REGMNGR, Index) : nullptr);
    const std::string flow = MEROXAPointNumberText(MrxObjNum(obj, "QSOLL") / 1000, 8, 4);
    return PutText(0, 19, 27, flow.c_str()) ? IMEX_VALUE_NOT_PLACED : 0;
}

// Missing diameter, length and roughness become the network's defaults;
// a length below the least length becomes the least length.
int CMEROXADatTable::PutPipeDefaults()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen)
        return 0;
    std::string& line = TextNet()->Buff();
    auto replace = [this, &line](int From, int To, const char* Text, bool WhenSmaller) {
        const double now = MrxColumnNumber(line, From, To);
        if (now != 0 && !(WhenSmaller && std::atof(Text) > now))
            return 0;
        return PutText(0, From, To, std::string(size_t(To - From), ' ').c_str()) | PutText(0, From, To, Text);
    };
    char minLen[64];
    std::snprintf(minLen, sizeof minLen, "      %.1f", double(gen->MINLEN));
    int rc = replace(10, 15, gen->DMText, false);
    rc |= replace(15, 25, minLen, true);
    rc |= replace(15, 25, gen->RORLText, false);
    rc |= replace(25, 30, gen->RAUText, false);
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}

int CMEROXADatTable::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    if (int rc = PutNodeNumbers(index))
        return rc;
    switch (Typ()) {
    case VENMNGR: {
        auto* valve = dynamic_cast<CVenObj*>(gNetzMngr->ObjAt(VENMNGR, index));
        return PutText(0, 10, 11, valve && !valve->IsClosed() ? "O" : "Z");
    }
    case PUMMNGR:
        return PutText(0, 10, 11, "Q");
    case ABNMNGR:
        return PutConsumerColumns(index);
    case REGMNGR:
        return PutRegulatorFlow(index);
    case LEIMNGR:
        return PutPipeDefaults();
    default:
        return 0;
    }
}

int CMEROXADatTable::ShouldWriteRec(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    const short typ = Typ();
    CCoreGraficObj* obj = gNetzMngr ? gNetzMngr->ObjAt(uint16_t(typ), index) : nullptr;
    if (typ == KNOMNGR)
        return MrxMarked(obj, MEROXAMARK_1) ? 0 : 1;
    if (typ == ABNMNGR)
        return MrxMarked(obj, MEROXAMARK_2) ? 0 : 1;
    if (typ == LEIMNGR || typ == PUMMNGR || typ == REGMNGR)
        return MEROXALinkInOperation(uint16_t(typ), index + 1) ? 1 : 0;
    return 1;
}

int CMEROXADatTable::WritePressureNodeLines()
{
    std::FILE* f = TextNet()->File();
    bool first = true;
    for (int32_t n = 1; n <= MEROXAObjCount(KNOMNGR); ++n) {
        CGraficObjwDB* node = MEROXALiveObj(KNOMNGR, n);
        if (!MrxMarked(node, MEROXAMARK_2) || MrxMarked(node, MEROXAMARK_1))
            continue;
        if (first && Typ() == LEIMNGR && std::fputs("\n/REG\n", f) < 0)
            return -1;
        first = false;
        std::string line(20, ' ');
        char value[64];
        std::snprintf(value, sizeof value, "%9lf", MrxObjNum(node, "PMESS"));
        line.replace(0, 4, MEROXANodeText(n));
        line[10] = 'P';
        line.replace(11, 8, std::string(value).substr(0, 8));
        line.erase(line.find_last_not_of(' ') + 1);
        if (std::fprintf(f, "%s\n", line.c_str()) < 0)
            return -1;
    }
    return 0;
}

int CMEROXADatTable::WriteClosingBlocks(std::FILE* F)
{
    const short typ = Typ();
    int rc = 0;
    const uint16_t pressureTable = MEROXAHasLiveObjs(REGMNGR) ? REGMNGR : LEIMNGR;
    if (typ == pressureTable)
        rc |= WritePressureNodeLines();
    rc |= std::fputs("\n", F) < 0 ? -1 : 0;
    if (MrxIsLinkType(typ) && typ == MEROXALastLinkType())
        rc |= WriteCalcParamBlock(F) | WriteProfileBlock(F);
    if (typ == ABNMNGR) {
        rc |= WriteConsumerFlowBlock(F);
        rc |= WriteVolumeCardLine(F, "/PVL\n\n") | WriteVolumeCardLine(F, "/QVL\n\n");
        rc |= std::fputs("\n/RKV\n\n", F) < 0 ? -1 : 0;
    }
    return rc ? -1 : 0;
}

int CMEROXADatTable::Close()
{
    auto* net = dynamic_cast<CMEROXADatNetWork*>(TextNet());
    std::FILE* f = net ? net->File() : nullptr;
    int rc = f ? WriteClosingBlocks(f) : 0;
    const int closed = CTEXTTable::Close();
    if (net) {
        int self = 0;
        while (self < net->TableCount() && net->Table(self) != this)
            ++self;
        rc |= net->WriteTablesWithoutElements(self);
    }
    return rc ? -1 : closed;
}

bool MEROXAHasElementTable(short Typ)
{
    CKyxDbObj* db = gElementMngr && gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ)->DBIfAny() : nullptr;
    return db && db->HasFile();
}

int CMEROXADatNetWork::WriteTablesWithoutElements(int After)
{
    std::FILE* f = File();
    int rc = 0;
    for (int i = After + 1; f && i < TableCount(); ++i) {
        auto* table = dynamic_cast<CMEROXADatTable*>(Table(i));
        if (!table || MEROXAHasElementTable(table->Typ()))
            break;
        rc |= std::fprintf(f, "%s\n", table->StartTag().c_str()) < 0 ? -1 : table->WriteClosingBlocks(f);
    }
    return rc ? -1 : 0;
}
