// Static field descriptions: descriptions without and with a file, the
// merge of user fields with the definitions, the DEFAULT definitions and
// the report of missing fields.
#include "SOURCE/tables/CDbwStaticFlds.h"
#include "tests/tables/CacheFixture.h"

#include <cstring>
#include <string>

using namespace zlxtest;

namespace {

class StaticFlds : public CacheFixture {};

OneObjFld UserFld(const char* name, const char* text, uint16_t scn, int cacheTyp = 0)
{
    OneObjFld d;
    d.Ref.Set(name, 0);
    std::snprintf(d.Text, sizeof d.Text, "%s", text);
    d.ScnFlags = scn;
    d.CacheTyp = uint8_t(cacheTyp);
    d.Origin = FLDORIGIN_USER;
    return d;
}

} // namespace

TEST_F(StaticFlds, WithoutFileDescriptionsStandInForColumns)
{
    CDefaultFldDefList defs = Defs({Def("KNAM", 'C', 10, 0, 0), Def("DRUCK", 'N', 8, 2, 5), Def("FLOW", 'N', 8, 3, 0)});
    CDbwStaticFlds t(defs.data());
    EXPECT_EQ(3, t.FldCount());
    OneObjFld d;
    ASSERT_EQ(0, t.FillFldDesc(2, &d));
    EXPECT_STREQ("DRUCK", d.Ref.Name());
    EXPECT_EQ(5, d.CacheTyp);
    ASSERT_EQ(0, t.FillFldDesc(3, &d));
    EXPECT_STREQ("FLOW", d.Ref.Name());
    EXPECT_EQ(-1, t.FillFldDesc(0, &d));
    EXPECT_EQ(-1, t.FillFldDesc(4, &d));
    EXPECT_NE(std::string::npos, Trace().find("No > 0 && No <= mDescCount"));
}

TEST_F(StaticFlds, UserFieldsMergeWithTheDefinitions)
{
    CDefaultFldDefList defs = Defs({Def("ZUFLUSS", 'N', 10, 3, 5, 0x0003, "StrLsm3"),
                                    Def("DRUCK", 'N', 8, 2, 0, 0x0005, "Druck am Knoten"),
                                    Def("GEOH", 'N', 8, 2, 0)});
    CDbwStaticFlds t(defs.data());
    const OneObjFld list[] = {UserFld("EIGEN", "Eigenes Feld", 0, 4), UserFld("DRUCK", "Mein Druck", 0x0800),
                              UserFld("ZUFLUSS", "Mein Zufluss", 0x0800), OneObjFld{}};
    ASSERT_EQ(0, t.SetFldList(list));
    ASSERT_EQ(4, t.DescCount());
    // The list's fields in list order, then the definitions it lacks.
    EXPECT_STREQ("EIGEN", t.FldDescAt(0)->Ref.Name());
    EXPECT_STREQ("DRUCK", t.FldDescAt(1)->Ref.Name());
    EXPECT_STREQ("ZUFLUSS", t.FldDescAt(2)->Ref.Name());
    EXPECT_STREQ("GEOH", t.FldDescAt(3)->Ref.Name());
    // A list's own cache type is dropped.
    EXPECT_EQ(0, t.FldDescAt(0)->CacheTyp);
    // An ordinary definition text leaves the user's text; a unit key replaces it.
    EXPECT_STREQ("Mein Druck", t.FldDescAt(1)->Text);
    EXPECT_STREQ("StrLsm3", t.FldDescAt(2)->Text);
    // Technical properties and scene classes from the definition, SCNUSER kept.
    EXPECT_EQ(0x0805, t.FldDescAt(1)->ScnFlags);
    EXPECT_EQ(0x0803, t.FldDescAt(2)->ScnFlags);
    EXPECT_EQ(5, t.FldDescAt(2)->CacheTyp);
    EXPECT_EQ(10, t.FldDescAt(2)->Len);
}

TEST_F(StaticFlds, TheFileDecidesTypeLengthAndDecimals)
{
    const std::string path = MakeTable("KNO.DBF", {{"KNAM", 'C', 12, 0}, {"DRUCK", 'N', 12, 3}}, {{"K1", "1.5"}});
    CDefaultFldDefList defs = Defs({Def("DRUCK", 'N', 8, 2, 5, 0, "Druck am Knoten")});
    CDbwStaticFlds t(defs.data());
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(2, t.FldCount());
    OneObjFld d;
    ASSERT_EQ(0, t.FillFldDesc(2, &d));
    EXPECT_EQ('N', d.DbTyp);
    EXPECT_EQ(12, d.Len);
    EXPECT_EQ(3, d.Dec);
    EXPECT_STREQ("Druck am Knoten", d.Text);
    EXPECT_EQ(FLDORIGIN_DEFS | FLDORIGIN_DBF, d.Origin);
    // The description's number is resolved against the file.
    EXPECT_EQ(2, t.FldDescAt(0)->Ref.FldNo());
}

TEST_F(StaticFlds, DefaultDefinitionsAndTheirSwitch)
{
    CDefaultFldDefList defaults = Defs({Def("LASTMODI", 'C', 16, 0, 0, 0, "Erste"), Def("LASTMODI", 'C', 16, 0, 0, 0, "Zweite")});
    defaults[0].LongText = "Zeitpunkt der letzten Aenderung";
    SetDefaults(defaults);
    CDbwStaticFlds t(nullptr);
    OneObjFld out;
    std::strcpy(out.Text, "unveraendert");
    ASSERT_NE(nullptr, t.FindFldDesc("LASTMODI", &out));
    EXPECT_STREQ("Erste", out.Text);
    EXPECT_STREQ("Zeitpunkt der letzten Aenderung", t.GetLongText("LASTMODI"));
    gNoDefaultFldDefs = 1;
    std::strcpy(out.Text, "unveraendert");
    EXPECT_EQ(nullptr, t.FindFldDesc("LASTMODI", &out));
    EXPECT_STREQ("unveraendert", out.Text);
    EXPECT_EQ(nullptr, t.GetLongText("LASTMODI"));
}

TEST_F(StaticFlds, MissingFieldsAreReportedWithTheFullCount)
{
    const std::string path = MakeTable("LEER.DBF", {{"KNAM", 'C', 12, 0}}, {});
    CDefaultFldDefList defs;
    char name[24];
    for (int i = 0; i < 30; ++i) {
        std::snprintf(name, sizeof name, "FELDNAME%02d", i % 100);
        defs.push_back(Def(name, 'N', 8, 2, 0));
    }
    defs.push_back(Def("KNAM", 'C', 12, 0, 0));
    defs.push_back(CDefaultFldDef{});
    CDbwStaticFlds t(defs.data());
    EXPECT_EQ(0, t.ReportMissingFlds()); // no file yet
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    gTraceLevel = 1;
    EXPECT_EQ(-1, t.ReportMissingFlds());
    const std::string trace = Trace();
    const std::string head = "wurden die folgenden 30 Felder nicht gefunden:\n    ";
    const size_t at = trace.find(head);
    ASSERT_NE(std::string::npos, at) << trace;
    const std::string list = trace.substr(at + head.size(), trace.find('\n', at + head.size()) - at - head.size());
    EXPECT_EQ(254u, list.size());
    EXPECT_EQ(0u, list.find("\"FELDNAME00\", \"FELDNAME01\""));
    EXPECT_EQ(std::string::npos, list.find("KNAM"));
}
