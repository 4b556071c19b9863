// Time fields of table records: hours written as hh.mm (hh.mmss where the
// field is wide enough) into a table's current record, and times of day and
// universal-time stamps read back from it as hh.mm, in local time on request.
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class TimeFields : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mZone.emplace("Europe/Berlin");
    }

    std::optional<zlxtest::ScopedTimeZone> mZone;
};

TEST_F(TimeFields, HoursAreWrittenAndReadBackAsHHMM)
{
    const std::string path = MakeTable("ZEIT.DBF", {{"KURZ", 'C', 5, 0}, {"LANG", 'C', 7, 0}}, {{"", ""}, {"", ""}});
    CFldRef kurz("KURZ", 1);
    CFldRef lang("LANG", 2);
    CFldRef missing("FEHLT", 3);
    struct {
        CFldRef* ref;
        float hours;
        int withSeconds;
        const char* text;
        float hhmm;
    } const cases[] = {
        {&kurz, 7.5f, 0, "07.30", 7.30f},
        {&kurz, 13.25f, 1, "13.15", 13.15f}, // too narrow for seconds
        {&lang, 7.5f + 30.0f / 3600.0f, 1, "7.3030", 7.3030f},
        {&lang, 23.75f, 0, "23.45", 23.45f},
    };
    {
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 0));
        for (const auto& c : cases) {
            ASSERT_GE(db.ReadRec(0), 0);
            EXPECT_EQ(1, SetTimeFieldHHMM(&db, *c.ref, c.hours, c.withSeconds)) << c.text;
            char text[256];
            EXPECT_STREQ(c.text, db.GetText(db.CheckFldRef(*c.ref), text));
            EXPECT_FLOAT_EQ(c.hhmm, ReadTimeFieldHHMMRaw(&db, *c.ref)) << c.text;
        }
        EXPECT_EQ(0, PutTimeFieldHHMM(&db, missing, 8.0f));
        EXPECT_EQ(0.0f, ReadTimeFieldHHMM(&db, missing, 1));
        ASSERT_GE(db.ReadRec(1), 0);
        EXPECT_EQ(1, PutTimeFieldHHMM(&db, kurz, 0.0f));
        db.Close();
    }
    // What was put reached the file.
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    ASSERT_GE(db.ReadRec(0), 0);
    EXPECT_FLOAT_EQ(23.45f, ReadTimeFieldHHMMRaw(&db, lang));
    EXPECT_FLOAT_EQ(13.15f, ReadTimeFieldHHMMRaw(&db, kurz));
    ASSERT_GE(db.ReadRec(1), 0);
    char text[256];
    EXPECT_STREQ("00.00", db.GetText(1, text));
}

TEST_F(TimeFields, StampsAreReadInUniversalOrLocalTime)
{
    const std::string path = MakeTable("STEMPEL.DBF", {{"ZEIT", 'C', 14, 0}},
                                       {{"202401151230"}, {"202407151230"}, {"20241026223000"}, {"12.45"}});
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    CFldRef zeit("ZEIT", 1);
    struct {
        int32_t rec;
        float raw, local;
    } const cases[] = {
        {0, 12.30f, 13.30f}, // winter: one hour ahead
        {1, 12.30f, 14.30f}, // summer: two hours
        {2, 22.30f, 0.30f},  // the local day has begun
        {3, 12.45f, 12.45f}, // a time of day is taken as it stands
    };
    for (const auto& c : cases) {
        ASSERT_GE(db.ReadRec(c.rec), 0);
        EXPECT_FLOAT_EQ(c.raw, ReadTimeFieldHHMM(&db, zeit, 0)) << c.rec;
        EXPECT_FLOAT_EQ(c.local, ReadTimeFieldHHMM(&db, zeit, 1)) << c.rec;
    }
}

} // namespace
