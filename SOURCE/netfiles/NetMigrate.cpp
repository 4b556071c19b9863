// Filling the columns TMESS (nodes) and ISKW (consumers and heat
// exchangers) of a network whose tables have just got them.
#include "SOURCE/netfiles/NetMigrate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"

namespace {

constexpr const char* kSrc = "NetMigrate.cpp";
constexpr int kTxtTrue = 102;

} // namespace

int MigrateTmess(CKyxDbObj* Nodes)
{
    if (!Nodes || !Nodes->HasFile()) {
        InternalError("theDB->HasFile()", 0, kSrc, __LINE__);
        return -1;
    }
    const int16_t tmess = Nodes->FldNo("TMESS");
    const int16_t temp = Nodes->FldNo("TEMP");
    const int16_t status = Nodes->FldNo("DSTATUS");
    if (tmess <= 0 || temp <= 0)
        return -1;
    TraceMsg(0, "Migrating Tmess from Temp\n");
    char text[256];
    for (int32_t n = 0; n < Nodes->RecCount(); ++n) {
        if (Nodes->ReadRec(n) < 0)
            return -1;
        // The first character as stored: " !" is no measured node.
        if (status <= 0 || dbfgetstr(Nodes->Dbf(), status, text)[0] != '!')
            continue;
        Nodes->PutDouble(tmess, Nodes->GetDouble(temp));
        Nodes->PutDouble(temp, 0.0);
        if (Nodes->Flush() < 0)
            return -1;
    }
    return 0;
}

int MigrateIskw(uint16_t Typ, CKyxDbObj* Table, const char* TypeName)
{
    if (!Table || !Table->HasFile()) {
        InternalError("theDB->HasFile()", Typ, kSrc, __LINE__);
        return -1;
    }
    if (Typ != ABNMNGR && Typ != WAEMNGR) {
        InternalError("Typ == WAEMNGR || Typ == ABNMNGR", Typ, kSrc, __LINE__);
        return -1;
    }
    const int16_t iskw = Table->FldNo("ISKW");
    if (iskw <= 0)
        return -1;
    const char* yes = GetStr1(kTxtTrue);
    TraceMsg(0, "Migrating %s Fld ISKW -> Filling field with '%c'\n", TypeName ? TypeName : "", yes[0]);
    for (int32_t n = 0; n < Table->RecCount(); ++n) {
        if (Table->ReadRec(n) < 0)
            return -1;
        // A logical column takes the logical true that every dBASE reader
        // reads; the language's yes word would be an illegal value there.
        if (Table->FldTyp(iskw) == LOGICFLD)
            Table->SetBoolFld(iskw, 1);
        else
            Table->PutText(iskw, yes);
        if (Table->Flush() < 0)
            return -1;
    }
    return 0;
}
