// The general parameters moved by column name: one table of the 123
// columns with the field each fills, how the column is read and whether
// the field goes back into the table. A column is looked up by name in the
// table at hand on every transfer, so tables of older versions that lack
// some of the columns read those parameters as 0.
#include "SOURCE/netmodel/GenParamsByName.h"

#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"

#include <array>
#include <variant>

namespace {

// The table's reading operation of a column.
enum class ReadAs { Bool, Long, Int, Dbl };

struct ByNameParam {
    const char* Column;
    std::variant<int32_t GenFileParams::*, double GenFileParams::*> Field;
    ReadAs How;
    int Written; // the field goes back into the table
};

const std::array<ByNameParam, kGenParamsByNameCount> kByNameParams{{
    {"SIGMABER", &GenFileParams::SIGMABER, ReadAs::Bool, 0},
    {"QUABER", &GenFileParams::QUABER, ReadAs::Bool, 0},
    {"RAUBER", &GenFileParams::RAUBER, ReadAs::Bool, 0},
    {"MESSCYCLE", &GenFileParams::MESSCYCLE, ReadAs::Long, 0},
    {"NMITT", &GenFileParams::NMITT, ReadAs::Long, 0},
    {"NRECH", &GenFileParams::NRECH, ReadAs::Long, 0},
    {"MTQUA", &GenFileParams::MTQUA, ReadAs::Long, 0},
    {"MTDIF", &GenFileParams::MTDIF, ReadAs::Long, 0},
    {"MTBIA", &GenFileParams::MTBIA, ReadAs::Long, 0},
    {"MTRAU", &GenFileParams::MTRAU, ReadAs::Long, 0},
    {"TESTPQ", &GenFileParams::TESTPQ, ReadAs::Long, 0},
    {"TESTQUA", &GenFileParams::TESTQUA, ReadAs::Long, 0},
    {"TESTK", &GenFileParams::TESTK, ReadAs::Long, 0},
    {"TESTL", &GenFileParams::TESTL, ReadAs::Long, 0},
    {"WLZ", &GenFileParams::WLZ, ReadAs::Dbl, 0},
    {"VT", &GenFileParams::VT, ReadAs::Dbl, 0},
    {"VTOL", &GenFileParams::VTOL, ReadAs::Dbl, 0},
    {"RAUREG", &GenFileParams::RAUREG, ReadAs::Dbl, 0},
    {"GF", &GenFileParams::GF, ReadAs::Dbl, 0},
    {"SKALG", &GenFileParams::SKALG, ReadAs::Dbl, 0},
    {"GFP1", &GenFileParams::GFP1, ReadAs::Dbl, 0},
    {"GFP2", &GenFileParams::GFP2, ReadAs::Dbl, 0},
    {"GPM", &GenFileParams::GPM, ReadAs::Dbl, 0},
    {"DPTOL", &GenFileParams::DPTOL, ReadAs::Dbl, 0},
    {"TOLT", &GenFileParams::TOLT, ReadAs::Dbl, 0},
    {"TOLQ1", &GenFileParams::TOLQ1, ReadAs::Dbl, 0},
    {"TOLQ2", &GenFileParams::TOLQ2, ReadAs::Dbl, 0},
    {"TOLQ3", &GenFileParams::TOLQ3, ReadAs::Dbl, 0},
    {"ZEIFAK", &GenFileParams::ZEIFAK, ReadAs::Dbl, 0},
    {"SIGMAP", &GenFileParams::SIGMAP, ReadAs::Dbl, 0},
    {"SIGMAFLOW", &GenFileParams::SIGMAFLOW, ReadAs::Dbl, 0},
    {"SIGMAFMAN", &GenFileParams::SIGMAFMAN, ReadAs::Dbl, 0},
    {"SIGMATEMP", &GenFileParams::SIGMATEMP, ReadAs::Dbl, 0},
    {"SIGMAW", &GenFileParams::SIGMAW, ReadAs::Dbl, 0},
    {"SIGMAHUMID", &GenFileParams::SIGMAHUMID, ReadAs::Dbl, 0},
    {"SIGMAQUA1", &GenFileParams::SIGMAQUA1, ReadAs::Dbl, 0},
    {"SIGMAQUA2", &GenFileParams::SIGMAQUA2, ReadAs::Dbl, 0},
    {"SIGMAQUA3", &GenFileParams::SIGMAQUA3, ReadAs::Dbl, 0},
    {"SIGMARHO", &GenFileParams::SIGMARHO, ReadAs::Dbl, 0},
    {"SIGMAFWA", &GenFileParams::SIGMAFWA, ReadAs::Dbl, 0},
    {"SIGMAGEO", &GenFileParams::SIGMAGEO, ReadAs::Dbl, 0},
    {"SIGMAKOMP", &GenFileParams::SIGMAKOMP, ReadAs::Dbl, 0},
    {"SIGMAETA", &GenFileParams::SIGMAETA, ReadAs::Dbl, 0},
    {"SIGMAROL", &GenFileParams::SIGMAROL, ReadAs::Dbl, 0},
    {"SIGMADI", &GenFileParams::SIGMADI, ReadAs::Dbl, 0},
    {"SIGMARAU", &GenFileParams::SIGMARAU, ReadAs::Dbl, 0},
    {"SIGMACP", &GenFileParams::SIGMACP, ReadAs::Dbl, 0},
    {"SIGMAZETA", &GenFileParams::SIGMAZETA, ReadAs::Dbl, 0},
    {"SIGMALAM", &GenFileParams::SIGMALAM, ReadAs::Dbl, 0},
    {"SP", &GenFileParams::SP, ReadAs::Dbl, 1},
    {"SQ", &GenFileParams::SQ, ReadAs::Dbl, 1},
    {"MAXRESPFAK", &GenFileParams::MAXRESPFAK, ReadAs::Dbl, 0},
    {"MAXRESQFAK", &GenFileParams::MAXRESQFAK, ReadAs::Dbl, 0},
    {"MPNTSALL", &GenFileParams::MPNTSALL, ReadAs::Long, 1},
    {"MPNTSERR", &GenFileParams::MPNTSERR, ReadAs::Long, 1},
    {"MPNTSBAD", &GenFileParams::MPNTSBAD, ReadAs::Long, 1},
    {"MPNTSGOOD", &GenFileParams::MPNTSGOOD, ReadAs::Long, 1},
    {"MPNTSGOODT", &GenFileParams::MPNTSGOODT, ReadAs::Long, 1},
    {"MPNTSGOODP", &GenFileParams::MPNTSGOODP, ReadAs::Long, 1},
    {"MPNTSGOODQ", &GenFileParams::MPNTSGOODQ, ReadAs::Long, 1},
    {"MPNTSALLT", &GenFileParams::MPNTSALLT, ReadAs::Long, 1},
    {"MPNTSALLP", &GenFileParams::MPNTSALLP, ReadAs::Long, 1},
    {"MPNTSALLQ", &GenFileParams::MPNTSALLQ, ReadAs::Long, 1},
    {"QESTIMATE", &GenFileParams::QESTIMATE, ReadAs::Bool, 0},
    {"PQESTIMATE", &GenFileParams::PQESTIMATE, ReadAs::Bool, 0},
    {"DENSCORR", &GenFileParams::DENSCORR, ReadAs::Bool, 0},
    {"BLNCECORR", &GenFileParams::BLNCECORR, ReadAs::Bool, 0},
    {"UNBALANCED", &GenFileParams::UNBALANCED, ReadAs::Bool, 1},
    {"BDFAKTOR", &GenFileParams::BDFAKTOR, ReadAs::Dbl, 1},
    {"MAXQSUMERR", &GenFileParams::MAXQSUMERR, ReadAs::Dbl, 1},
    {"QSUMERRNET", &GenFileParams::QSUMERRNET, ReadAs::Long, 1},
    {"SEDIRTY", &GenFileParams::SEDIRTY, ReadAs::Bool, 1},
    {"SECALCFLOW", &GenFileParams::SECALCFLOW, ReadAs::Bool, 0},
    {"SEONLYMESS", &GenFileParams::SEONLYMESS, ReadAs::Bool, 0},
    {"KALIBREGF", &GenFileParams::KALIBREGF, ReadAs::Dbl, 0},
    {"CONDRATE", &GenFileParams::CONDRATE, ReadAs::Dbl, 0},
    {"CONSUM", &GenFileParams::CONSUM, ReadAs::Dbl, 1},
    {"SUMLEN", &GenFileParams::SUMLEN, ReadAs::Dbl, 1},
    {"SUPPLYONLY", &GenFileParams::SUPPLYONLY, ReadAs::Bool, 0},
    {"WINDSPEED", &GenFileParams::WINDSPEED, ReadAs::Dbl, 0},
    {"ARCHRESULT", &GenFileParams::ARCHRESULT, ReadAs::Bool, 1},
    {"MAXRAU", &GenFileParams::MAXRAU, ReadAs::Dbl, 0},
    {"MINRAU", &GenFileParams::MINRAU, ReadAs::Dbl, 0},
    {"MAXRESTSUB", &GenFileParams::MAXRESTSUB, ReadAs::Long, 0},
    {"MAXRESTALL", &GenFileParams::MAXRESTALL, ReadAs::Long, 0},
    {"DQTIMSTEP", &GenFileParams::DQTIMSTEP, ReadAs::Long, 0},
    {"DQGETTIME", &GenFileParams::DQGETTIME, ReadAs::Bool, 0},
    {"DQGETTEMP", &GenFileParams::DQGETTEMP, ReadAs::Bool, 0},
    {"DQGERG88", &GenFileParams::DQGERG88, ReadAs::Bool, 0},
    {"DQAGANX19", &GenFileParams::DQAGANX19, ReadAs::Bool, 0},
    {"DQGETINFLW", &GenFileParams::DQGETINFLW, ReadAs::Bool, 0},
    {"WEBOFFX", &GenFileParams::WEBOFFX, ReadAs::Dbl, 0},
    {"WEBOFFY", &GenFileParams::WEBOFFY, ReadAs::Dbl, 0},
    {"COORDSYS", &GenFileParams::COORDSYS, ReadAs::Int, 1},
    {"UTMZONE", &GenFileParams::UTMZONE, ReadAs::Int, 1},
    {"MYBE", &GenFileParams::MYBE, ReadAs::Dbl, 0},
    {"MYKO", &GenFileParams::MYKO, ReadAs::Dbl, 0},
    {"DREP", &GenFileParams::DREP, ReadAs::Dbl, 0},
    {"DQRESVTIME", &GenFileParams::DQRESVTIME, ReadAs::Dbl, 1},
    {"DQRESVTEMP", &GenFileParams::DQRESVTEMP, ReadAs::Dbl, 1},
    {"DQRESVQUAL", &GenFileParams::DQRESVQUAL, ReadAs::Dbl, 1},
    {"MINQELSTEP", &GenFileParams::MINQELSTEP, ReadAs::Int, 0},
    {"QELCLSTART", &GenFileParams::QELCLSTART, ReadAs::Bool, 0},
    {"EXSTARTEVT", &GenFileParams::EXSTARTEVT, ReadAs::Bool, 0},
    {"DIATRASS", &GenFileParams::DIATRASS, ReadAs::Bool, 0},
    {"OBJECTVALU", &GenFileParams::OBJECTVALU, ReadAs::Dbl, 1},
    {"OPTGEN", &GenFileParams::OPTGEN, ReadAs::Int, 1},
    {"RKCONST", &GenFileParams::RKCONST, ReadAs::Dbl, 0},
    {"POPSIZE", &GenFileParams::POPSIZE, ReadAs::Int, 1},
    {"VIOLATP", &GenFileParams::VIOLATP, ReadAs::Int, 1},
    {"VIOLATX", &GenFileParams::VIOLATX, ReadAs::Int, 1},
    {"ISKIP", &GenFileParams::ISKIP, ReadAs::Int, 0},
    {"IEND", &GenFileParams::IEND, ReadAs::Int, 0},
    {"REGTOL", &GenFileParams::REGTOL, ReadAs::Dbl, 0},
    {"RULELOOPS", &GenFileParams::RULELOOPS, ReadAs::Int, 0},
    {"IAPWSON", &GenFileParams::IAPWSON, ReadAs::Bool, 0},
    {"IAPWSPMIN", &GenFileParams::IAPWSPMIN, ReadAs::Dbl, 0},
    {"IAPWSTMIN", &GenFileParams::IAPWSTMIN, ReadAs::Dbl, 0},
    {"QUALDECAY", &GenFileParams::QUALDECAY, ReadAs::Dbl, 0},
    {"QUALFINAL", &GenFileParams::QUALFINAL, ReadAs::Dbl, 0},
    {"X1", &GenFileParams::X1, ReadAs::Dbl, 0},
    {"MAXMEASAGE", &GenFileParams::MAXMEASAGE, ReadAs::Dbl, 0},
    {"REDMSGFAIL", &GenFileParams::REDMSGFAIL, ReadAs::Bool, 0},
}};

void ReadParam(CDbObj& Table, CFldRef& Ref, const ByNameParam& Param, GenFileParams& Gen)
{
    if (auto* dbl = std::get_if<double GenFileParams::*>(&Param.Field)) {
        Table.ReadWriteDblFld(0, Ref, &(Gen.**dbl));
        return;
    }
    int32_t& value = Gen.*std::get<int32_t GenFileParams::*>(Param.Field);
    switch (Param.How) {
    case ReadAs::Bool:
        Table.ReadWriteBoolFld(0, Ref, &value);
        break;
    case ReadAs::Long:
        Table.ReadWriteLongFld(0, Ref, &value);
        break;
    case ReadAs::Int:
    case ReadAs::Dbl:
        Table.ReadWriteIntFld(0, Ref, &value);
        break;
    }
}

// Flags and integers go to the table as numbers, never as logical texts.
void WriteParam(CDbObj& Table, CFldRef& Ref, const ByNameParam& Param, GenFileParams& Gen)
{
    double value = 0;
    if (auto* dbl = std::get_if<double GenFileParams::*>(&Param.Field))
        value = Gen.**dbl;
    else
        value = double(Gen.*std::get<int32_t GenFileParams::*>(Param.Field));
    Table.ReadWriteDblFld(1, Ref, &value);
}

void ClearParam(const ByNameParam& Param, GenFileParams& Gen)
{
    if (auto* dbl = std::get_if<double GenFileParams::*>(&Param.Field))
        Gen.**dbl = 0;
    else
        Gen.*std::get<int32_t GenFileParams::*>(Param.Field) = 0;
}

} // namespace

int ReadWriteGenParamsByName(CDbObj& Table, GenFileParams& Gen, int Write)
{
    for (const ByNameParam& param : kByNameParams) {
        CFldRef ref;
        ref.Set(param.Column, 0);
        if (ref.GetFldNoInDB(&Table) <= 0) {
            if (!Write)
                ClearParam(param, Gen);
            continue;
        }
        if (Write) {
            if (param.Written)
                WriteParam(Table, ref, param, Gen);
            continue;
        }
        ReadParam(Table, ref, param, Gen);
    }
    return 0;
}
