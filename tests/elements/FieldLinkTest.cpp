// Objects linked to a field of another object over a real network: a
// value text written through the link reaches the target's record (read
// back by python3-dbfread) and is logged, a text that is no whole number
// is refused and leaves the field as it was; the rectangle of the target;
// project result references with their values, texts and choices; export
// fields storing VALUE and ZLXSTATUS; a new object placed by a click
// without a chosen field leaves no record.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr const char* kResFields = "CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(16); "
                                   "VALUE N(12,3); ZLXSTATUS N(6,0)";
constexpr const char* kIdNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); "
                                      "FSTATUS C(2); DSTATUS C(2); KNICK L; SYMBOL N(4,0); LINKERR L; "
                                      "ZOLVEXID C(20)";

class FieldLinkTest : public ElementsFixture {
protected:
    // Nodes K1 (inflow 2) and K2 with ID names, and result points as rows.
    void OpenWithResPoints(std::vector<std::string> rows)
    {
        OpenNet('W',
                {"('K1', 0, 0, 2.0, 'A', '', False, 0, False, 'ID_K1')",
                 "('K2', 500, 0, 0, '', '', False, 0, False, 'ID_K2')"},
                {}, {{"XTEST.RLT", kResFields, std::move(rows)}}, kIdNodeFields);
    }

    std::string Column(const std::string& file, const char* column)
    {
        (void)mNetz->Flush();
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(r[sys.argv[2]])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), column}, out))
            << out;
        return out;
    }
    // The column of the first node, K1.
    std::string NodeColumn(const char* column)
    {
        const std::string all = Column("KTEST.DBF", column);
        return all.substr(0, all.find('\n') + 1);
    }

    CKyxObjArr* ResPoints() { return mNetz->Obj(RESFLDMNGR); }
    CExportFldObj* ResPoint(int n) { return dynamic_cast<CExportFldObj*>(ResPoints()->GetObj(n)); }

    CProjectRec* AddProject(uint16_t id, const char* title)
    {
        return mNetz->Data()->ProjectMap().Add(id, title);
    }

    int Count(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(FieldLinkTest, ValueTextMustBeAWholeNumberForANumericField)
{
    OpenWithResPoints({"('', 0, 0, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    CExportFldObj* obj = ResPoint(1);
    ASSERT_NE(nullptr, obj);
    obj->mClientIDEx.SetObj(Kno(1));
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("ZUFLUSS")));

    CLogFile log(1, 0, 0);
    EXPECT_EQ(0, obj->SetLinkedFieldValue("1,5", &log));
    EXPECT_EQ("1.5\n", NodeColumn("ZUFLUSS"));
    for (const char* bad : {"1,5x", "", "abc", "1.5.2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(-1, obj->SetLinkedFieldValue(bad, &log));
        EXPECT_EQ("1.5\n", NodeColumn("ZUFLUSS"));
    }
    EXPECT_EQ(0, obj->SetLinkedFieldValue(" -2,25 ", nullptr));
    EXPECT_EQ("-2.25\n", NodeColumn("ZUFLUSS"));

    // A text field takes the text as it is.
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("FSTATUS")));
    EXPECT_EQ(0, obj->SetLinkedFieldValue("?", nullptr));
    EXPECT_EQ("?\n", NodeColumn("FSTATUS"));

    // An unknown field and a link to no object change nothing and are
    // reported as errors.
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("NOSUCH")));
    EXPECT_EQ(-1, obj->SetLinkedFieldValue("3", &log));
    obj->mClientIDEx.Set(KNOMNGR, 9, "ID_K9");
    EXPECT_EQ(-1, obj->SetLinkedFieldValue("3", &log));
    EXPECT_EQ("-2.25\n", NodeColumn("ZUFLUSS"));

    EXPECT_EQ(6, log.ErrorCount());
    const std::string path = log.MainPath();
    log.Close();
    const std::string text = zlxtest::ScratchDir::read(path);
    // The value line (text 3924) names the stored value, followed by an
    // empty line; the refusals name the text and the field.
    EXPECT_NE(std::string::npos, text.find(", Feld ")) << text;
    EXPECT_NE(std::string::npos, text.find(":= 1.5")) << text;
    // A field without unit ends its line with the value.
    EXPECT_EQ(std::string::npos, text.find(" \n")) << text;
    EXPECT_NE(std::string::npos, text.find("\"1,5x\" is no number for the field ZUFLUSS")) << text;
    EXPECT_NE(std::string::npos, text.find("NOSUCH")) << text;
    EXPECT_NE(std::string::npos, text.find("ID_K9")) << text;
}

TEST_F(FieldLinkTest, RectangleIsTheTargetsWhileItIsValidAndNotDeleted)
{
    OpenWithResPoints({"('', 0, 0, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    CExportFldObj* obj = ResPoint(1);
    float r[4] = {1, 1, 1, 1};
    obj->CalcRect(r);
    EXPECT_EQ((std::array<float, 4>{0, 0, 0, 0}), (std::array<float, 4>{r[0], r[1], r[2], r[3]}));

    obj->mClientIDEx.SetObj(Kno(2));
    float target[4] = {};
    Kno(2)->Rect(target);
    // A node's rectangle lies around its place, with its symbol's size.
    ASSERT_LE(target[0], 500.0f);
    ASSERT_GE(target[2], 500.0f);
    obj->CalcRect(r);
    EXPECT_EQ((std::array<float, 4>{target[0], target[1], target[2], target[3]}),
              (std::array<float, 4>{r[0], r[1], r[2], r[3]}));

    Kno(2)->SetDeleted(1);
    obj->CalcRect(r);
    EXPECT_EQ((std::array<float, 4>{0, 0, 0, 0}), (std::array<float, 4>{r[0], r[1], r[2], r[3]}));
}

TEST_F(FieldLinkTest, ProjectReferencesResolveByTheirWholeText)
{
    OpenWithResPoints({});
    ASSERT_FALSE(HasFatalFailure());
    AddProject(3, "Nordstadt")->mResults.mOutflow = 12.5;
    CProjectRec* twelve = AddProject(12, "Hafengebiet mit Kai");
    twelve->mResults.mInflow = 40.25;
    twelve->mResults.mOutflow = 7;
    twelve->mResults.mBoundErrP = 1;
    twelve->mResults.mBoundErrX = 4;

    struct Case {
        const char* Text;
        double Value;
    } cases[] = {
        {"3:GESMENGE", 12.5},     {"3:gesmenge", 0},     {"3:GESMENGEX", 0}, {"4:GESMENGE", 0},
        {"12:SUMZUFLUSS", 40.25}, {"12:GESMENGE", 7},    {"12:VIOLATX", 5},  {"12:VIOLATP", 0},
        {"3GESMENGE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_DOUBLE_EQ(c.Value, CObjFieldLinkedObj::ProjFldValue(c.Text));
    }
    EXPECT_LT(0, Count("p = strchr(tx, ':')"));

    char buf[256] = "12:GESMENGE";
    EXPECT_EQ(1, CObjFieldLinkedObj::FormatProjFldRef(buf));
    EXPECT_EQ(0, std::string(buf).rfind("Hafengebiet mit Kai->", 0)) << buf;
    std::strcpy(buf, "9:SUMZUFLUSS");
    EXPECT_EQ(1, CObjFieldLinkedObj::FormatProjFldRef(buf));
    EXPECT_EQ(0, std::string(buf).rfind("?\?->", 0)) << buf;
    for (const char* none : {"GESMENGE", "3:gesmenge", "3:ZUFLUSS"}) {
        std::strcpy(buf, none);
        EXPECT_EQ(0, CObjFieldLinkedObj::FormatProjFldRef(buf));
        EXPECT_STREQ(none, buf);
    }
    // The bracketed part of VIOLATX's display name is left out.
    std::strcpy(buf, "3:VIOLATX");
    EXPECT_EQ(1, CObjFieldLinkedObj::FormatProjFldRef(buf));
    EXPECT_EQ(std::string::npos, std::string(buf).find('(')) << buf;
}

TEST_F(FieldLinkTest, ProjectChoicesKeepTheirWholeReference)
{
    OpenWithResPoints({});
    ASSERT_FALSE(HasFatalFailure());
    AddProject(12, "Hafengebiet mit Kai")->mResults.mInflow = 40.25;
    AddProject(3, "Nordstadt");
    gExtraFldList.Clear();
    CObjFieldLinkedObj::FillProjFldList();
    ASSERT_EQ(6, gExtraFldList.mCount);
    const char* refs[] = {"3:SUMZUFLUSS",  "3:GESMENGE",  "3:VIOLATX",
                          "12:SUMZUFLUSS", "12:GESMENGE", "12:VIOLATX"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(refs[i], gExtraFldList.mRefs[size_t(i)].Name());
        char shown[256] = {};
        std::strcpy(shown, refs[i]);
        EXPECT_EQ(1, CObjFieldLinkedObj::FormatProjFldRef(shown));
    }
    // Each choice resolves to its project's value; the name is cut to 12.
    EXPECT_DOUBLE_EQ(40.25, CObjFieldLinkedObj::ProjFldValue(gExtraFldList.mRefs[3].Name()));
    EXPECT_EQ(0, std::string(gExtraFldList.Name(3)).rfind("Hafengebiet ->", 0)) << gExtraFldList.Name(3);
    EXPECT_EQ(0, std::string(gExtraFldList.Name(0)).rfind("Nordstadt->", 0)) << gExtraFldList.Name(0);
    CObjFieldLinkedObj::ResetProjFldList();
    EXPECT_EQ(0, gExtraFldList.mCount);
}

TEST_F(FieldLinkTest, ExportFieldStoresValueAndCalculationState)
{
    OpenWithResPoints({"('', 0, 0, '', 9, 9)", "('', 0, 0, '', 9, 9)", "('', 0, 0, '', 9, 9)"});
    ASSERT_FALSE(HasFatalFailure());
    AddProject(12, "Hafen")->mResults.mInflow = 40.25;
    mNetz->GenData()->LASTERRNO = 3;

    ResPoint(1)->mClientIDEx.SetObj(Kno(1));
    ASSERT_EQ(0, ResPoint(1)->mClientIDEx.SetFldRef(CFldRef("ZUFLUSS")));
    ResPoint(2)->mClientIDEx.Set(GENMNGR, 1, nullptr);
    ASSERT_EQ(0, ResPoint(2)->mClientIDEx.SetFldRef(CFldRef("12:SUMZUFLUSS")));
    ResPoint(3)->mClientIDEx.Set(KNOMNGR, 9, "ID_K9");

    EXPECT_EQ(0, ResPoint(1)->StoreValue());
    EXPECT_EQ(0, ResPoint(2)->StoreValue());
    EXPECT_EQ(-1, ResPoint(3)->StoreValue());
    EXPECT_EQ("2.0\n40.25\n9.0\n", Column("XTEST.RLT", "VALUE"));
    EXPECT_EQ("3\n3\n9\n", Column("XTEST.RLT", "ZLXSTATUS"));
}

TEST_F(FieldLinkTest, AValueThatCannotBeWrittenIsAFailure)
{
    OpenWithResPoints({"('', 0, 0, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    CExportFldObj* obj = ResPoint(1);
    obj->mClientIDEx.SetObj(Kno(1));
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("ZUFLUSS")));
    (void)mNetz->Flush();
    {
        zlxtest::FileSizeLimit limit(1);
        EXPECT_EQ(-1, obj->SetLinkedFieldValue("7", nullptr));
    }
    EXPECT_EQ("2.0\n", NodeColumn("ZUFLUSS"));
}

TEST_F(FieldLinkTest, APlacedObjectWithoutAChosenFieldLeavesNoRecord)
{
    OpenWithResPoints({});
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    CKyxObjArr* points = ResPoints();
    auto place = [&](const CWorldPoint& at) {
        EXPECT_NE(nullptr, points->AddObjects(1));
        auto* obj = dynamic_cast<CObjFieldLinkedObj*>(points->GetObj(points->Count()));
        const int result = obj->NewMouseDown(&at);
        if (result != 0)
            points->RemoveLast();
        return result;
    };

    // Nothing at the click, and a target whose field choice nobody answers
    // (cancelled): no object and no record.
    EXPECT_EQ(-1, place(CWorldPoint(-40000, -40000)));
    EXPECT_EQ(-1, place(Kno(1)->mPos));
    EXPECT_EQ(0, points->Count());
    EXPECT_EQ(0, points->mDB->RecCount());
}

} // namespace
