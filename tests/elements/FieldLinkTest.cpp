// Objects linked to a field of another object over a real network: a
// value text written through the link reaches the target's record (read
// back by python3-dbfread), a text that is no whole number is refused and
// leaves the field as it was.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kResFields = "CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(10); "
                                   "VALUE N(12,3); ZLXSTATUS N(6,0)";

class FieldLinkTest : public ElementsFixture {
protected:
    std::string NodeColumn(const char* column)
    {
        (void)mNetz->Flush();
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(r[sys.argv[2]])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "KTEST.DBF").string(), column}, out))
            << out;
        return out;
    }
};

TEST_F(FieldLinkTest, ValueTextMustBeAWholeNumberForANumericField)
{
    OpenNet('W', {NodeRow("K1", 0, 0, 2.0, "A")}, {}, {{"XTEST.RLT", kResFields, {"('', 0, 0, '', 0, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    auto* obj = dynamic_cast<CObjFieldLinkedObj*>(mNetz->Obj(RESFLDMNGR)->GetObj(1));
    ASSERT_NE(nullptr, obj);
    obj->mClientIDEx.SetObj(Kno(1));
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("ZUFLUSS")));

    EXPECT_EQ(0, obj->SetLinkedFieldValue("1,5", nullptr));
    EXPECT_EQ("1.5\n", NodeColumn("ZUFLUSS"));
    for (const char* bad : {"1,5x", "", "abc", "1.5.2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(-1, obj->SetLinkedFieldValue(bad, nullptr));
        EXPECT_EQ("1.5\n", NodeColumn("ZUFLUSS"));
    }
    EXPECT_EQ(0, obj->SetLinkedFieldValue(" -2,25 ", nullptr));
    EXPECT_EQ("-2.25\n", NodeColumn("ZUFLUSS"));

    // A text field takes the text as it is.
    ASSERT_EQ(0, obj->mClientIDEx.SetFldRef(CFldRef("FSTATUS")));
    EXPECT_EQ(0, obj->SetLinkedFieldValue("?", nullptr));
    EXPECT_EQ("?\n", NodeColumn("FSTATUS"));
}

} // namespace
