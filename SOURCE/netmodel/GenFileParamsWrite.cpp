// Writing back the general network parameters that calculations, the
// time-dependent simulation and tools change: the balance, the state
// flags, the version that wrote the table, the computed volume error and
// the writable part of the block moved by column name.
#include "SOURCE/netmodel/GenFileParams.h"

#include "SOURCE/netmodel/GenParamsByName.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/os/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void PutNumber(CDbObj& Table, CFldRef& Ref, double Value)
{
    Table.ReadWriteDblFld(1, Ref, &Value);
}

void PutFlag(CDbObj& Table, CFldRef& Ref, int32_t Flag)
{
    int value = Flag;
    Table.ReadWriteBoolFld(1, Ref, &value);
}

void PutText(CDbObj& Table, CFldRef& Ref, const char* Text)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s", Text);
    Table.ReadWriteStrFld(1, Ref, text);
}

// The volume balance of the last calculation: what was there at the start
// plus what flowed in against what is there at the end plus what was
// consumed. The relative error is in percent of the larger side; with
// nothing on either side there is none to give ("N/A"), which is why the
// column is usually text; a number goes into it as its text.
void PutVolumeBalance(CDbObj& Table, const GenFileParams& Gen)
{
    const double s = Gen.VOLUSTART + Gen.SUMZUFLUSS;
    const double e = Gen.VOLU + Gen.GESMENGE;
    const double error = std::fabs(s - e);
    PutNumber(Table, GENFLDVOLUFEHL, error);
    const double larger = std::max(s, e);
    const int16_t no = Table.CheckFldRef(GENFLDVOLUFELREL);
    if (larger == 0)
        PutText(Table, GENFLDVOLUFELREL, "N/A");
    else if (no && !Table.FldIsNum(no, 0))
        PutText(Table, GENFLDVOLUFELREL, os::FormatNumberC(error / larger * 100.0).c_str());
    else
        PutNumber(Table, GENFLDVOLUFELREL, error / larger * 100.0);
}

} // namespace

void WriteGenFileParams(CDbObj& Table, GenFileParams& Gen)
{
    PutNumber(Table, GENFLDQFAK, 1.0);
    PutNumber(Table, GENFLDGESMENGE, Gen.GESMENGE);
    PutNumber(Table, GENFLDREMI, Gen.REMI);
    PutNumber(Table, GENFLDREMA, Gen.REMA);
    PutNumber(Table, GENFLDDPMAX, Gen.DPMAX);
    PutNumber(Table, GENFLDDQMAX, Gen.DQMAX);
    PutFlag(Table, GENFLDOPTNMETER, Gen.OPTNMETER);
    PutFlag(Table, GENFLDCALCDIRTY, Gen.CALCDIRTY);
    PutNumber(Table, GENFLDMETERDAYS, Gen.METERDAYS);
    PutText(Table, GENFLDZOLVEXVERS, gVersionText);
    PutNumber(Table, GENFLDVOLU, Gen.VOLU);
    PutNumber(Table, GENFLDVOLUSTART, Gen.VOLUSTART);
    PutNumber(Table, GENFLDSUMZUFLUSS, Gen.SUMZUFLUSS);
    PutNumber(Table, GENFLDLASTERRNO, Gen.LASTERRNO);
    PutNumber(Table, GENFLDZETAHYD, Gen.ZETAHYD);
    PutNumber(Table, GENFLDQELASUMIN, Gen.QELASUMIN);
    PutNumber(Table, GENFLDQELASUMOUT, Gen.QELASUMOUT);
    const char runVerbra3[2] = {Gen.RUNVERBRA3, '\0'};
    PutText(Table, GENFLDRUNVERBRA3, runVerbra3);
    PutVolumeBalance(Table, Gen);
    PutFlag(Table, GENFLDNEWLAYER, Gen.NEWLAYER);
    ReadWriteGenParamsByName(Table, Gen, 1);
}
