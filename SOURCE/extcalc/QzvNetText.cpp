// Writes the electrical program's network text file or type library: a
// text network of the tables of the file receives the open network.
#include "SOURCE/extcalc/QzvNetText.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/OpenNetTransfer.h"
#include "SOURCE/extcalc/QzvExchangeDir.h"
#include "SOURCE/extcalc/TextTableColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <system_error>

namespace {

constexpr const char* kQzvSource = "KYXQZV16";
constexpr int kQzvColString = 1;
constexpr int kQzvColNumber = 2;

// One column: a catalogue field by name, or (Name null) the entry of the
// type's field map.
struct QzvColumn {
    int Column;
    const char* Name;
    int MapEntry;
    int Typ;
    double Multiply = 0;
};

QzvColumn QzvNum(int Column, const char* Name)
{
    return {Column, Name, 0, kQzvColNumber};
}

QzvColumn QzvTxt(int Column, const char* Name)
{
    return {Column, Name, 0, kQzvColString};
}

QzvColumn QzvMap(int Column, int Entry, int Typ = kQzvColString, double Multiply = 0)
{
    return {Column, nullptr, Entry, Typ, Multiply};
}

CFldRef QzvColumnRef(short Typ, const QzvColumn& Col)
{
    return TypeColumnRef(Typ, Col.Name, Col.MapEntry);
}

// Adds the table and its columns; 0, or -1 when one cannot be created or
// added (the table's creation reported).
template <class Table>
int QzvAddTable(CTEXTNetWork& Net, short Typ, const char* Tag, std::initializer_list<QzvColumn> Cols,
                const char* Assertion)
{
    std::unique_ptr<Table> table(new (std::nothrow) Table(Typ));
    if (!table) {
        AssertFailed(Assertion, kQzvSource, __LINE__);
        return -1;
    }
    table->SetStartTag(Tag);
    for (const QzvColumn& col : Cols) {
        const CFldRef ref = QzvColumnRef(Typ, col);
        if (!ref.Name()[0])
            return -1;
        std::unique_ptr<CQZVWIN_TXT_Fld> fld(new (std::nothrow)
                                                 CQZVWIN_TXT_Fld(ref, col.Typ, col.Column, col.Multiply));
        if (!fld || table->AddFld(fld.get()) != 0)
            return -1;
        fld.release();
    }
    if (Net.AddTable(table.get()) != 0)
        return -1;
    table.release();
    return 0;
}

int QzvAddTxtTable(CTEXTNetWork& Net, short Typ, const char* Tag, std::initializer_list<QzvColumn> Cols)
{
    return QzvAddTable<CQZVWIN_TXT_Table>(Net, Typ, Tag, Cols, "myTable = new CQZVWIN_TXT_Table(KNOMNGR)");
}

int QzvAddBibTable(CTEXTNetWork& Net, short Typ, const char* Tag, std::initializer_list<QzvColumn> Cols)
{
    return QzvAddTable<CQZVWIN_BIB_Table>(Net, Typ, Tag, Cols, "myTable = new CQZVWIN_BIB_Table(TRAFOMNGR)");
}

// Every node loses both work marks, deleted and hidden ones too.
void QzvClearNodeMarks()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    for (int n = 1; nodes && n <= nodes->Count(); ++n)
        if (CCoreGraficObj* node = nodes->GetObj(n))
            node->mState &= ~(QZVMARK_COVERED | QZVMARK_LOAD);
}

// The network of the file of kind 0 or 2 with its settings and tables;
// null (reported) when it cannot be built.
std::unique_ptr<CTEXTNetWork> QzvBuildTextNet(int Kind)
{
    std::unique_ptr<CTEXTNetWork> net(new (std::nothrow) CTEXTNetWork(
        KeepTableOrder | CheckImportFieldsMustExist | ReplaceBlanksInIDs | TransferInRecordOrder));
    if (!net) {
        AssertFailed("QZVWINObj = new CTEXTNetWork(CIMEXNetWork::KeepTableOrder | "
                     "CIMEXNetWork::CheckImportFieldsMustExist | CTEXTNetWork::ReplaceBlanksInIDs)",
                     kQzvSource, __LINE__);
        return nullptr;
    }
    net->SetTextLayout(1);
    net->SetDecimalSeparator(".");
    if (Kind == 0) {
        net->SetRowDelimiter(" ");
        net->SetStringDelimiter("");
        if (!QzvAddBibTables(net.get()))
            return nullptr;
        net->SetFileName("ZolvQZV.BIB");
    } else if (Kind == 2) {
        net->SetRowDelimiter(",");
        net->SetStringDelimiter("\"");
        QzvClearNodeMarks();
        if (!QzvAddTxtTables(net.get()))
            return nullptr;
        net->SetFileName("ZolvQZV.TXT");
    }
    return net;
}

} // namespace

CTEXTNetWork* QzvAddTxtTables(CTEXTNetWork* Net)
{
    if (!Net)
        return nullptr;
    CTEXTNetWork& n = *Net;
    const bool shortCircuit = QzvIsShortCircuit() != 0;
    using F = CFldMap;
    int rc = QzvAddTxtTable(n, INFLOWMNGR, "NTZ",
                            {QzvMap(1, F::kKnoName), QzvMap(2, F::kKnoName), QzvNum(5, "SK"), QzvNum(6, "UN"),
                             QzvNum(7, "R1"), QzvTxt(8, "SPE"), QzvNum(9, "X0"), QzvNum(10, "R0"),
                             QzvMap(11, F::kSwitch1)});
    rc = rc ? rc
            : QzvAddTxtTable(n, LEIMNGR, "LTG",
                             {QzvMap(2, F::kKnoName), QzvMap(3, F::kEndName),
                              QzvMap(5, F::kRorl, kQzvColNumber, 0.001), QzvNum(6, "SYSTEME"), QzvNum(7, "ID"),
                              QzvMap(8, F::kSwitch1), QzvMap(9, F::kSwitch2)});
    rc = rc ? rc
            : QzvAddTxtTable(n, TRAFOMNGR, "TRA",
                             {QzvMap(2, F::kKnoName), QzvMap(3, F::kEndName), QzvNum(5, "U1"), QzvNum(6, "U2"),
                              QzvNum(7, "ID"), QzvNum(8, "ERDUNGOBEN"), QzvNum(9, "ERDUNGUNTE"),
                              QzvNum(10, "RMEOS"), QzvNum(11, "XMEOS"), QzvNum(12, "RMEUS"), QzvNum(13, "XMEUS"),
                              QzvMap(14, F::kSwitch1), QzvMap(15, F::kSwitch2), QzvTxt(16, "KT")});
    if (!rc && shortCircuit)
        rc = QzvAddTxtTable(n, DYNAMOMNGR, "GEN",
                            {QzvTxt(1, "!RECNO"), QzvMap(2, F::kKnoName), QzvNum(5, "SPE"), QzvNum(6, "RME"),
                             QzvNum(7, "XME"), QzvMap(8, F::kSwitch1)});
    rc = rc ? rc
            : QzvAddTxtTable(n, KNOMNGR, "KTN",
                             {QzvTxt(1, "!RECNO"), QzvMap(2, F::kKnoName), QzvNum(6, "USOLL"),
                              QzvNum(7, "DELTASOLL"), QzvNum(8, "USOLL"), QzvNum(9, "GPSOLL")});
    rc = rc ? rc
            : QzvAddTxtTable(n, DROSSMNGR, "DRO",
                             {QzvTxt(1, "!RECNO"), QzvMap(2, F::kKnoName), QzvMap(3, F::kEndName),
                              QzvNum(5, "ID"), QzvMap(6, F::kSwitch1), QzvMap(7, F::kSwitch2)});
    if (!rc && shortCircuit)
        rc = QzvAddTxtTable(n, ASYNCMMNGR, "DAM",
                            {QzvTxt(1, "!RECNO"), QzvMap(2, F::kKnoName), QzvMap(5, F::kSwitch1)});
    return rc ? nullptr : Net;
}

CTEXTNetWork* QzvAddBibTables(CTEXTNetWork* Net)
{
    if (!Net)
        return nullptr;
    CTEXTNetWork& n = *Net;
    int rc = QzvAddBibTable(n, TRAFOMNGR, "TRA",
                            {QzvNum(2, "UOS"), QzvNum(3, "UUS"), QzvNum(4, "SR"), QzvNum(5, "PVK"),
                             QzvNum(6, "UK"), QzvTxt(7, "SG")});
    rc = rc ? rc
            : QzvAddBibTable(n, LEIMNGR, "LTG",
                             {QzvNum(2, "ID"), QzvNum(3, "R1"), QzvNum(4, "X1"), QzvNum(5, "C1"), QzvNum(6, "R0"),
                              QzvNum(7, "X0"), QzvNum(8, "C0"), QzvNum(9, "UN"), QzvNum(10, "TANDELTA")});
    rc = rc ? rc
            : QzvAddBibTable(n, DYNAMOMNGR, "GEN",
                             {QzvNum(2, "UN"),    QzvNum(3, "SR"),    QzvNum(4, "XD2"),  QzvNum(5, "RA"),
                              QzvNum(6, "X0"),    QzvNum(7, "XQ2"),   QzvNum(8, "XD1"),  QzvNum(9, "XD"),
                              QzvNum(10, "XQ"),   QzvNum(11, "XS"),   QzvNum(12, "XSL"), QzvNum(13, "TD2"),
                              QzvNum(14, "TQ2"),  QzvNum(15, "TD1"),  QzvNum(16, "TM"),  QzvNum(17, "N1"),
                              QzvNum(18, "COS"),  QzvNum(19, "PHI"),  QzvNum(20, "MW10"), QzvNum(21, "MW05"),
                              QzvNum(22, "MW00")});
    rc = rc ? rc
            : QzvAddBibTable(n, DROSSMNGR, "DRO",
                             {QzvNum(2, "UR"), QzvNum(3, "IR"), QzvNum(4, "XK"), QzvNum(5, "R1X1")});
    rc = rc ? rc
            : QzvAddBibTable(n, ASYNCMMNGR, "DAM",
                             {QzvNum(2, "UR"), QzvNum(3, "IR"), QzvNum(4, "IA"), QzvNum(5, "RA")});
    return rc ? nullptr : Net;
}

int QzvWriteNetText(int kind)
{
    auto net = QzvBuildTextNet(kind);
    if (!net)
        return -1;
    std::error_code ec;
    const std::filesystem::path& dir = QzvExchangeDir();
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        AssertFailed("Invalid Directory!", kQzvSource, __LINE__);
        return -1;
    }
    net->SetDir(dir.c_str());
    return TransferOpenNetwork(std::move(net), "QZVWIN");
}
