// The profile catalogue (catalogue table 4) of a test, written by
// python3-dbf with the columns the reader expects: the leading fields up to
// the scale at field 29, then S0..S23, T0..T23 and the pairs after S24.
#pragma once

#include "SOURCE/catalogs/TypeTableList.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zlxtest {

// The profile catalogue: FAKTOR at field 29 as the reader expects.
inline const char* const kProfileFields =
    "PROFILBZ C(20); NAME C(20); VERBRATYP C(20); USEDATE L; FAKTOR_MO N(6,1); FAKTOR_DI N(6,1); "
    "FAKTOR_MI N(6,1); FAKTOR_DO N(6,1); FAKTOR_FR N(6,1); FAKTOR_SA N(6,1); FAKTOR_SO N(6,1); FAKTOR_FF N(6,1); "
    "DATEA1 C(8); DATEA2 C(8); DATEB1 C(8); DATEB2 C(8); TAU N(8,3); GRUNDLAST L; RUNHOURS N(6,0); "
    "TEMPTYP C(1); DAYTYP C(1); TUM_A N(10,4); TUM_B N(10,4); TUM_C N(10,4); TUM_D N(10,4); INTERPOL L; "
    "SUMM100PNT L; TEMP1 N(6,1); FAKTOR N(8,3); DAYRUN1 N(6,1)";

inline std::string HourFields()
{
    std::string s;
    for (int i = 0; i < 24; ++i)
        s += "; S" + std::to_string(i) + " N(8,3)";
    for (int i = 0; i < 24; ++i)
        s += "; T" + std::to_string(i) + " N(6,2)";
    return s + "; S24 N(8,3); T24 N(6,2); S25 N(8,3); T25 N(6,2)";
}

// A row: the 30 leading fields as a Python tuple body, then S0..S23,
// T0..T23 and the two pairs after S24 (None: blank).
inline std::string Row(const std::string& lead, const std::vector<std::string>& s, const std::vector<std::string>& t,
                const std::string& pairs = "None, None, None, None")
{
    std::string row = "(" + lead;
    for (int i = 0; i < 24; ++i)
        row += ", " + (size_t(i) < s.size() ? s[size_t(i)] : std::string("None"));
    for (int i = 0; i < 24; ++i)
        row += ", " + (size_t(i) < t.size() ? t[size_t(i)] : std::string("None"));
    return row + ", " + pairs + ")";
}

// Writes the rows (Row texts) into the catalogue's file; DeleteRecNo (when
// not empty) marks that record deleted.
inline void WriteProfileCatalogue(const std::vector<std::string>& Rows, const std::string& DeleteRecNo = "")
{
    static const char* const kScript = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for r in sys.argv[4:]:
    t.append(eval(r))
if sys.argv[3]:
    dbf.delete(t[int(sys.argv[3])])
t.close()
)";
    char path[512];
    GetTypeTableFileName(4, path);
    std::vector<std::string> argv = {kPython, "-c", kScript, path, std::string(kProfileFields) + HourFields(),
                                     DeleteRecNo};
    argv.insert(argv.end(), Rows.begin(), Rows.end());
    std::string out;
    ASSERT_EQ(0, RunCapture(argv, out)) << out;
}

} // namespace zlxtest
