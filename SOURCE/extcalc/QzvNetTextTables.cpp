// The tables and fields of the electrical program's network text file and
// type library: the values the hooks place beside the fields' own, and the
// records the text file leaves out.
#include "SOURCE/extcalc/QzvNetText.h"

#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/QzvExchangeDir.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char QzvTypeLetter(short Typ)
{
    CElementDesc* desc = gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
    return desc && desc->Name() && desc->Name()[0] ? desc->Name()[0] : '?';
}

CGraficObjwDB* QzvRecordObj(short Typ, int Index)
{
    return gNetzMngr ? dynamic_cast<CGraficObjwDB*>(gNetzMngr->ObjAt(Typ, Index)) : nullptr;
}

std::string QzvFldText(CGraficObjwDB* Obj, const char* Name)
{
    char buf[512] = {};
    CFldRef ref(Name);
    if (Obj)
        Obj->GetStr(ref, buf);
    std::string text(buf);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool QzvIsLinkLike(short Typ)
{
    return Typ == LEIMNGR || Typ == TRAFOMNGR || Typ == DROSSMNGR;
}

bool QzvIsMachine(short Typ)
{
    return Typ == DYNAMOMNGR || Typ == ASYNCMMNGR;
}

} // namespace

std::string QzvElementName(short Typ, int Index)
{
    char text[64];
    std::snprintf(text, sizeof text, "%c%d", QzvTypeLetter(Typ), Index + 1);
    return text;
}

std::string QzvLibraryName(short Typ, int Index)
{
    return "BIB-" + QzvElementName(Typ, Index);
}

CQZVWIN_TXT_Fld::CQZVWIN_TXT_Fld(const CFldRef& Ref, int Typ, int Column, double Multiply)
    : CTEXTFld(Ref, Typ, Column, 0, 0, 0, Multiply, nullptr, nullptr)
{
}

int CQZVWIN_TXT_Fld::Put(int* Pos, IMEXValueBlock& Block)
{
    CIMEXTable* owner = OwnerTable();
    if (owner && owner->Typ() == INFLOWMNGR && std::strcmp(FldRef().Name(), "SPE") == 0 &&
        Block.Text.find_first_not_of(' ') == std::string::npos) {
        Block.SetText("N");
        Block.Flags |= IMEXVAL_TEXT;
    }
    return CTEXTFld::Put(Pos, Block);
}

CQZVWIN_TXT_Table::CQZVWIN_TXT_Table(short Typ) : CTEXTTable(Typ, "", 0) {}

// Lines, transformers, chokes and (short-circuit mode) the machines get
// their element and library names; a line's system count is at least 1.
int CQZVWIN_TXT_Table::PutElementNames(int Index)
{
    const short typ = Typ();
    if (QzvIsLinkLike(typ) || (QzvIsMachine(typ) && QzvIsShortCircuit())) {
        if (int rc = PutText(4, 0, 0, QzvLibraryName(typ, Index).c_str()))
            return rc;
        if (int rc = PutText(1, 0, 0, QzvElementName(typ, Index).c_str()))
            return rc;
        if (QzvIsMachine(typ))
            if (int rc = PutText(3, 0, 0, "NoKpName"))
                return rc;
    }
    if (typ == LEIMNGR) {
        const std::string& buff = TextNet()->Buff();
        const std::string line = buff.substr(0, std::min(buff.find('\n'), buff.size()));
        const int systems = int(GetLineFieldDouble(line.c_str(), 6, TextNet()->RowDelimiter().c_str()));
        if (int rc = PutInt(6, 0, 0, systems > 0 ? systems : 1))
            return rc;
    }
    if (typ == INFLOWMNGR) {
        if (int rc = PutText(3, 0, 0, "NullSchiene"))
            return rc;
        return PutText(4, 0, 0, "NoBibName");
    }
    return 0;
}

// A node: its kind, the set values its kind does not use as "0", the
// load values of a load node. Of the element types that take these
// columns only nodes have a table in the text file.
int CQZVWIN_TXT_Table::PutNodeColumns(int Index)
{
    CGraficObjwDB* obj = QzvRecordObj(KNOMNGR, Index);
    const std::string slack = QzvFldText(obj, "ISSLACK");
    const char letter = slack.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(slack[0])));
    int rc = PutText(3, 0, 0, "NoKpName") | PutText(4, 0, 0, "NoBibName");
    if (letter != 'G')
        rc |= PutText(8, 0, 0, "0") | PutText(9, 0, 0, "0");
    for (int n = 10; n <= 13; ++n)
        rc |= PutText(n, 0, 0, "0");
    const bool slackNode = letter == 'S' || letter == 'J';
    rc |= PutText(5, 0, 0, slackNode ? "SlackKP" : letter == 'G' ? "GenKP" : "LastKP");
    if (!slackNode && letter != 'G') {
        bool loaded = false;
        int n = 10;
        for (const char* name : {"PNLAST", "QNLAST", "EXPOP", "EXPOQ"}) {
            const std::string text = QzvFldText(obj, name);
            loaded = loaded || std::atof(text.c_str()) != 0;
            rc |= PutText(n++, 0, 0, text.c_str());
        }
        if (loaded && obj)
            obj->mState |= QZVMARK_LOAD;
    }
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}

int CQZVWIN_TXT_Table::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    if (int rc = PutElementNames(index))
        return rc;
    return Typ() == KNOMNGR ? PutNodeColumns(index) : 0;
}

int CQZVWIN_TXT_Table::ShouldWriteRec(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    if (Typ() == KNOMNGR) {
        CGraficObjwDB* node = QzvRecordObj(KNOMNGR, index);
        return node && (node->mState & QZVMARK_COVERED) ? 0 : 1;
    }
    if (Typ() == LEIMNGR)
        return PipeHasShutOffFitting(index) ? 0 : 1;
    return 1;
}

CQZVWIN_BIB_Table::CQZVWIN_BIB_Table(short Typ) : CTEXTTable(Typ, "", 0) {}

int CQZVWIN_BIB_Table::AppendRec(int* Pos)
{
    if (int rc = CTEXTTable::AppendRec(Pos))
        return rc;
    return PutText(1, 0, 0, "BIB-");
}

int CQZVWIN_BIB_Table::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    if (int rc = PutText(1, 0, 0, QzvLibraryName(Typ(), index).c_str()))
        return rc;
    if (Typ() != TRAFOMNGR)
        return 0;
    std::string core = QzvFldText(QzvRecordObj(TRAFOMNGR, index), "KERN");
    const double number = std::atof(core.c_str());
    if (number == 3)
        core = "DSK";
    else if (number == 5)
        core = "FSK";
    return PutText(8, 0, 0, core.c_str());
}

int CQZVWIN_BIB_Table::BeginWrite(CIMEXTable* /*Partner*/)
{
    CTEXTNetWork* net = TextNet();
    if (!net || !net->File())
        return -1;
    const char* header = nullptr;
    switch (Typ()) {
    case TRAFOMNGR:
        header = "Typ Kennzeichen UOS/kV  UUS/kV  Sr/MVA  Pvk/kW   uk/%    SG   Kern\n";
        break;
    case LEIMNGR:
        header = "Typ Kennzeichen  Un/kV  R1/\xEA/km  X1/\xEA/km  C1/nF/km  R0/\xEA/km  X0/\xEA/km  C0/nF/km\n";
        break;
    case DYNAMOMNGR:
        header = "Typ Kennzeichen    Ur/kV    Sr/MVA  xd2/p.u.   RA/mOhm   x0/p.u.   xq2/p.u. xd1/p.u.   xd/p.u.  "
                 " xq/p.u.   xs/p.u.  xsL/p.u.     Td2/s     Tq2/s     Td1/s      Tm/s    n 1/min  cos phi      mw10 "
                 "     mw05      mw00\n";
        break;
    default:
        break;
    }
    if (std::fputs("\n\n", net->File()) < 0 || (header && std::fputs(header, net->File()) < 0))
        return -1;
    return 0;
}
