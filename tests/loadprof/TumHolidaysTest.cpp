// The holiday calendar and the federal states of the gas load profiles:
// the holidays of every day of two years as python3-holidays decides them,
// the period the calendar covers, and the sorted state list.
#include "SOURCE/loadprof/TumHolidays.h"

#include "tests/loadprof/ProfileFolderFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using zlxtest::DateTime;

// Writes Feiertag.csv for 2024 and 2025 from python3-holidays (the column
// DE holds the nationwide holidays, each state column its own) and prints,
// for every day of both years, the date and the codes of the states in
// which it is a holiday.
const char* const kCalendarScript = R"(
import datetime, holidays
years = [2024, 2025]
states = holidays.Germany.PROVINCES
national = holidays.Germany(years=years)
by_state = {s: holidays.Germany(years=years, prov=s) for s in states}
days = sorted(set(national) | set().union(*by_state.values()))
with open('TUMProf/Feiertag.csv', 'w', newline='') as f:
    f.write('Tag;Datum;DE;' + ';'.join(states) + ';Bemerkung\r\n')
    for d in days:
        marks = ['x' if d in national else ''] + ['x' if d in by_state[s] else '' for s in states]
        f.write(d.strftime('%a') + ';' + d.strftime('%d.%m.%Y') + ';' + ';'.join(marks) + '\r\n')
d = datetime.date(2024, 1, 1)
while d.year < 2026:
    codes = (['DE'] if d in national else []) + [s for s in states if d in by_state[s]]
    print(d.year, d.month, d.day, len(codes), *codes)
    d += datetime.timedelta(days=1)
)";

class TumHolidaysTest : public zlxtest::ProfileFolderFixture {};

TEST_F(TumHolidaysTest, HolidaysOfEveryDayAreThoseOfPythonHolidays)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (Python("import importlib.util; print(importlib.util.find_spec('holidays') is not None)") != "True\n") {
        if (zlxtest::InCI())
            FAIL() << "python3-holidays is missing; run scripts/setup";
        GTEST_SKIP() << "python3-holidays is not installed";
    }
    std::filesystem::create_directories(mWork.path() / "TUMProf");
    std::istringstream in(Python(kCalendarScript));
    ASSERT_EQ(LoadStatesAndHolidays(), 0);
    int days = 0;
    int holidays = 0;
    int year, month, day, count;
    while (in >> year >> month >> day >> count) {
        std::set<std::string> expected;
        for (int i = 0; i < count; ++i) {
            std::string code;
            in >> code;
            expected.insert(code);
        }
        if (expected.count("DE"))
            expected.insert("");
        std::set<std::string> states;
        const int result = GetHolidayStates(states, DateTime(year, month, day, 13, 30));
        // The nationwide column covers 1 January 2024 to 26 December 2025.
        const bool covered = !(year == 2025 && month == 12 && day > 26);
        EXPECT_EQ(result, covered ? 0 : -1) << day << "." << month << "." << year;
        EXPECT_EQ(states, expected) << day << "." << month << "." << year;
        ++days;
        holidays += !expected.empty();
    }
    EXPECT_EQ(days, 731);
    EXPECT_GT(holidays, 30);
}

// The first column defines the covered period, whatever the other columns
// list; "DE" brings the empty code with it.
TEST_F(TumHolidaysTest, FirstColumnDefinesTheCoveredPeriod)
{
    WriteFile("TUMProf", "Feiertag.csv",
              "Tag;Datum;de; by ;Bemerkung\r\n"
              "Mo;01.01.2024;x;x\r\n"
              "Sa;06.01.2024;;x\r\n"
              ";01.02.2024;x;x\r\n"
              "Mi;;x;x\r\n"
              "Do;26.12.2024;x;x\r\n"
              "Mo;06.01.2025;;x\r\n");
    ASSERT_EQ(LoadStatesAndHolidays(), 0);
    std::set<std::string> states;
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 1, 1)), 0);
    EXPECT_EQ(states, (std::set<std::string>{"", "DE", "BY"}));
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 1, 6, 23, 59)), 0);
    EXPECT_EQ(states, (std::set<std::string>{"BY"}));
    // A line without a field 0 is skipped.
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 2, 1)), 0);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 12, 27)), -1);
    EXPECT_EQ(GetHolidayStates(states, DateTime(2025, 1, 6)), -1);
    EXPECT_EQ(GetHolidayStates(states, DateTime(2023, 12, 31)), -1);
}

TEST_F(TumHolidaysTest, WithoutCalendarNoDateIsCovered)
{
    EXPECT_EQ(LoadStatesAndHolidays(), -1); // no folder
    std::set<std::string> states{"BY"};
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 1, 1)), -1);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(Raised("Internal")) << "a missing calendar is no program fault";

    // An empty calendar file is told once, with the file; the dated
    // evaluations then find no calendar, without a message each.
    WriteFile("TUMProf", "BUNLAND.csv", "1;BY;Bayern\r\n");
    WriteFile("TUMProf", "Feiertag.csv", "");
    sMessages().clear();
    EXPECT_EQ(LoadStatesAndHolidays(), -1);
    EXPECT_TRUE(Raised("Feiertag.csv: the holiday calendar holds no state columns"));
    const size_t told = sMessages().size();
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 1, 1)), -1);
    EXPECT_EQ(GetHolidayStates(states, DateTime(2024, 1, 2)), -1);
    EXPECT_EQ(sMessages().size(), told);
}

TEST_F(TumHolidaysTest, StateListIsSortedWithoutRegardToCase)
{
    WriteFile("TUMProf", "BUNLAND.csv",
              "1;BY;Bayern\r\n2;BW;Baden-W\xFCrttemberg\r\n3;HB;bremen\r\n4;BE;Berlin\r\n"
              "5;HH;Hamburg\r\n6;BY;Freistaat Bayern\r\n7;DE;Deutschland\r\n");
    WriteFile("TUMProf", "Feiertag.csv", "Tag;Datum;DE\r\nMo;01.01.2024;x\r\n");
    ASSERT_EQ(LoadStatesAndHolidays(), 0);
    int index = -1;
    const char* const* names = GetStateNameList("hh", index);
    std::vector<std::string> list;
    for (; *names; ++names)
        list.emplace_back(*names);
    EXPECT_EQ(list, (std::vector<std::string>{"Baden-W\xFCrttemberg", "Bayern", "Berlin", "bremen", "Deutschland",
                                              "Hamburg"}));
    EXPECT_EQ(index, 5);
    EXPECT_STREQ(GetStateName("by"), "Bayern"); // the first name of a code stays
    EXPECT_EQ(GetStateName("NW"), nullptr);
    GetStateNameList("XX", index);
    EXPECT_EQ(index, 0);
    char code[3] = "--";
    GetStateCode(3, code, sizeof code);
    EXPECT_STREQ(code, "HB");
    GetStateCode(6, code, sizeof code);
    EXPECT_STREQ(code, "HB");
}

} // namespace
