// Time events over a small network: the seconds to the next event, plain
// events of a step, interpolation, the index checks, the replay before the
// start, and the daily clock across the daylight-saving changes checked
// against python's zoneinfo (Europe/Berlin).
#include "tests/calcctl/EventsFixture.h"

#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

using zlxtest::EventSpec;
using zlxtest::EventsFixture;

class EventsTest : public EventsFixture {};

TEST_F(EventsTest, WithoutEventsNothingIsDue)
{
    Events({});
    PrepareEvents();
    EXPECT_EQ(gEventLog, nullptr); // neither events nor rules
    const CTTime now = Local(2026, 6, 14, 7, 0);
    EXPECT_EQ(NextEventSecondsAt(now, 0), NO_NEXT_EVENT);
    EXPECT_EQ(ApplyDueEvents(now, nullptr, 0), 0);
    mNetz->GenData()->StartTime = now;
    ApplyEventsBeforeStart();
    EXPECT_EQ(StatusMaxClass(), 0);
}

TEST_F(EventsTest, NextEventSkipsPastDatedInterpolatedAndInvalidEvents)
{
    const CTTime now = Local(2026, 6, 14, 7, 0);
    Events({
        {"K1", "A", "06.00", "1"},                                // daily, passed today: 23 h
        {"K1", "A", "07.00", "2"},                                // due now: never the next step
        {"K9", "A", "07.30", "3"},                                // target missing
        {"K2", "A", "07.10", "4", true},                          // interpolated
        {"K2", "B", Stamp(Local(2026, 6, 14, 9, 0)), "5"},        // dated, 2 h
        {"K3", "B", Stamp(Local(2026, 6, 13, 9, 0)), "6"},        // dated, past
    });
    EXPECT_EQ(Event(1)->SecondsUntil(now), 82800);
    EXPECT_EQ(Event(2)->SecondsUntil(now), 0);
    EXPECT_EQ(Event(6)->SecondsUntil(now), -22 * 3600);
    short type = 0;
    int objNo = 0;
    EXPECT_EQ(NextEventSeconds(now, 0, &type, &objNo), 7200);
    EXPECT_EQ(type, EVENTMNGR);
    EXPECT_EQ(objNo, 5);
    // Only undated events: the daily one.
    EXPECT_EQ(NextEventSeconds(now, 1, &type, &objNo), 82800);
    EXPECT_EQ(objNo, 1);
    // On an undated clock a daily event compares by its time of day.
    EXPECT_EQ(Event(1)->SecondsUntil(Clock(5, 30)), 1800);
    EXPECT_EQ(Event(1)->SecondsUntil(Clock(6, 30)), 86400 - 1800);
}

TEST_F(EventsTest, StepAppliesAnEventItJumpsOverOnce)
{
    Events({{"K1", "A", "06.00", "4.5"}, {"K2", "A", Stamp(Local(2026, 6, 14, 6, 0)), "1"}});
    ApplyEventsOfStep(Local(2026, 6, 14, 5, 50), nullptr);
    EXPECT_EQ(Text(1, "A"), "0");
    const CTTime prev = Local(2026, 6, 14, 5, 50);
    const CTTime now = Local(2026, 6, 14, 6, 10);
    EXPECT_EQ(ApplyDueEvents(now, &prev, 0), 2);
    EXPECT_EQ(Text(1, "A"), "4.5");
    EXPECT_EQ(Text(2, "A"), "1");
    SetText(1, "A", "0");
    SetText(2, "A", "0");
    const CTTime later = Local(2026, 6, 14, 6, 30);
    EXPECT_EQ(ApplyDueEvents(later, &now, 0), 0);
    EXPECT_EQ(Text(1, "A"), "0");
    // Without a previous step only the exact time counts; the dated event
    // happens once, the daily one every day.
    EXPECT_EQ(ApplyDueEvents(Local(2026, 6, 15, 6, 0), nullptr, 0), 1);
    EXPECT_EQ(ApplyDueEvents(Local(2026, 6, 14, 6, 0), nullptr, 1), 1); // undated only
    // On an undated clock a dated event never happens.
    SetText(2, "A", "0");
    EXPECT_EQ(ApplyDueEvents(Clock(6, 0), nullptr, 0), 1);
    EXPECT_EQ(Text(2, "A"), "0");
}

TEST_F(EventsTest, InterpolatedEventsRampAndWrapOverMidnight)
{
    Events({{"K1", "TEXT", "08.00", "10", true}, {"K1", "TEXT", "10.00", "20", true}, {"K2", "TEXT", "12.00", "7", true}});
    EXPECT_EQ(BuildEventIndex(1), 0);
    ASSERT_EQ(gEventIndex.size(), 2u);
    EXPECT_EQ(ApplyDueEvents(Local(2026, 6, 14, 9, 0), nullptr, 0), 2);
    EXPECT_EQ(Text(1, "TEXT"), "15.000000");
    EXPECT_EQ(Text(2, "TEXT"), "7"); // a single interpolated event: its value
    // At 11:00 the next is tomorrow's 08:00: 20 + (10 - 20) * 60 / 1320.
    ApplyDueEvents(Local(2026, 6, 14, 11, 0), nullptr, 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%f", double(20.0f + (10.0f - 20.0f) * 60.0f / 1320.0f));
    EXPECT_EQ(Text(1, "TEXT"), expected);
    // Before the first event the previous one is yesterday's last.
    ApplyDueEvents(Local(2026, 6, 14, 7, 0), nullptr, 0);
    std::snprintf(expected, sizeof expected, "%f", double(20.0f + (10.0f - 20.0f) * 1260.0f / 1320.0f));
    EXPECT_EQ(Text(1, "TEXT"), expected);
    // Plain events are not counted by the next-event search.
    EXPECT_EQ(NextEventSecondsAt(Local(2026, 6, 14, 9, 0), 0), NO_NEXT_EVENT);
}

TEST_F(EventsTest, TwoPlainEventsOnOneFieldBothWriteAndTheSecondIsReported)
{
    Events({{"K2", "B", "06.00", "1"}, {"K2", "B", "06.00", "2"}});
    StatusResetMaxClass();
    ClearRuleTargets();
    EXPECT_EQ(ApplyDueEvents(Local(2026, 6, 14, 6, 0), nullptr, 0), 2);
    EXPECT_EQ(Text(2, "B"), "2");
    EXPECT_EQ(StatusMaxClass(), 0x40000); // text 3931
}

TEST_F(EventsTest, IndexChecksReportPerTargetByIDName)
{
    mNetz->GenData()->StartTime = Clock(0, 0);
    Events({
        {"K1", "A", "06.00", "1"},                                   // K1: one daily event
        {"K2", "A", "06.00", "1"}, {"K2", "A", "07.00", "2"},        // K2: two: no finding
        {"K3", "A", "06.00", "1", true}, {"K3", "B", "+1 30:00", "2"}, // K3: mixed fields; one daily
        {"K1", "NOPE", "+1 07:00", "3"},                              // missing field
        {"K9", "A", "+1 07:00", "3"},                                 // missing target
        {"K2", "B", Stamp(Local(2026, 6, 14, 6, 0)), "4", true},      // K2 mixed; dated, start undated
    });
    PrepareEvents();
    ASSERT_NE(gEventLog, nullptr);
    StatusResetMaxClass();
    EXPECT_EQ(BuildEventIndexChecked(), 0);
    EXPECT_EQ(StatusMaxClass(), 0x80000);
    const std::string log = EventLogText();
    const auto count = [&](const std::string& what) { return Count(log, what); };
    EXPECT_EQ(count("Nur ein Ereignis mit Tageszeit"), 2) << log; // K1, K3
    EXPECT_EQ(count("Interpolierte und einfache Ereignisse"), 2) << log; // K2, K3
    EXPECT_NE(log.find(" 3: Interpolierte"), std::string::npos) << log;
    EXPECT_EQ(log.find(" 1: Interpolierte"), std::string::npos) << log;
    EXPECT_EQ(count("Das Feld NOPE des Ziels wurde nicht gefunden"), 1) << log;
    EXPECT_EQ(count("Das Zielobjekt K9 wurde nicht gefunden"), 1) << log;
    // Only the valid interpolated event with an undated time is indexed.
    ASSERT_EQ(gEventIndex.size(), 1u);
    EXPECT_EQ(gEventIndex.begin()->second.front(), Event(4));

    // With a dated start the dated interpolated event is indexed.
    mNetz->GenData()->StartTime = Local(2026, 6, 14, 0, 0);
    EXPECT_EQ(BuildEventIndex(1), 0);
    EXPECT_EQ(gEventIndex.size(), 2u);
}

// The replay before a start in the night of the change to summer time:
// dated events before the day ahead of the start in time order, the day
// walked from event to event (02:30 does not exist that night and happens
// at 03:30), the events at the start last; python names the writes.
TEST_F(EventsTest, ReplayBeforeTheStartAgreesWithPythonAcrossTheSummerTimeChange)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const CTTime start = Local(2026, 3, 29, 6, 0);
    GenFileParams* gen = mNetz->GenData();
    gen->StartTime = start;
    gen->ZEITVON = 6.0f;
    struct Dated {
        int d, h, mi;
        const char* value;
    } dated[] = {{27, 12, 0, "d1"}, {26, 9, 0, "d0"}, {28, 5, 0, "d2"}, {28, 5, 0, "d3"},
                 {28, 23, 15, "d4"}, {29, 6, 0, "d5"}, {29, 7, 0, "d6"}};
    struct Daily {
        int h, mi;
        const char* value;
    } daily[] = {{2, 30, "t0230"}, {5, 30, "t0530"}, {6, 0, "t0600"}, {22, 0, "t2200"}};
    std::vector<EventSpec> specs;
    for (const Dated& e : dated)
        specs.push_back({"K1", "TEXT", Stamp(Local(2026, 3, e.d, e.h, e.mi)), e.value});
    for (const Daily& e : daily) {
        char t[16];
        std::snprintf(t, sizeof t, "%02d.%02d", e.h, e.mi);
        specs.push_back({"K2", "TEXT", t, e.value});
    }
    Events(specs);
    PrepareEvents();
    ASSERT_NE(gEventLog, nullptr);
    ApplyEventsBeforeStart();
    const std::vector<std::string> written = WrittenValues();

    std::ostringstream script;
    script << "from datetime import datetime, timedelta, timezone, date, time\n"
              "from zoneinfo import ZoneInfo\n"
              "b = ZoneInfo('Europe/Berlin')\n"
              "start = datetime(2026, 3, 29, 6, 0, tzinfo=b).astimezone(timezone.utc)\n"
              "t = start - timedelta(days=1)\n"
              "dated = [";
    for (const Dated& e : dated)
        script << "(datetime(2026, 3, " << e.d << ", " << e.h << ", " << e.mi << ", tzinfo=b).astimezone(timezone.utc), '"
               << e.value << "'),";
    script << "]\ndaily = [";
    for (const Daily& e : daily)
        script << "((" << e.h << ", " << e.mi << "), '" << e.value << "'),";
    script << "]\n"
              "out = [v for (w, v) in sorted(dated, key=lambda x: x[0]) if w < t]\n"
              "events = [(w, i, v) for i, (w, v) in enumerate(dated) if t <= w <= start]\n"
              "for i, ((h, m), v) in enumerate(daily):\n"
              "    for d in (date(2026, 3, 28), date(2026, 3, 29)):\n"
              "        w = datetime.combine(d, time(h, m), tzinfo=b).astimezone(timezone.utc)\n"
              "        if t <= w <= start: events.append((w, 100 + i, v))\n"
              "out += [v for (w, i, v) in sorted(events)]\n"
              "print(' '.join(out))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script.str()}, out), 0);
    std::istringstream words(out);
    std::vector<std::string> expected;
    for (std::string w; words >> w;)
        expected.push_back(w);
    EXPECT_EQ(written, expected) << EventLogText();
    EXPECT_EQ(Text(2, "TEXT"), "t0600");
    const std::string log = EventLogText();
    const size_t first = log.find("Ereignisse vor dem Start:");
    const size_t last = log.find("Ende der Ereignisse vor dem Start");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, log.find(":= "));
    EXPECT_GT(last, log.rfind(":= "));
    EXPECT_TRUE(gEventIndex.empty());
}

// Seconds to a daily event and the steps that apply it, in both nights of
// a daylight-saving change: python's first occurrence of each local time
// (fold 0) is the instant the event happens.
TEST_F(EventsTest, DailyClockAgreesWithPythonAcrossDaylightSavingChanges)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Events({{"K1", "A", "02.30", "1"}});
    struct Case {
        int mo, d, h, mi; // universal time
    } cases[] = {{3, 29, 0, 30}, {3, 29, 1, 0}, {3, 29, 1, 30}, {3, 29, 1, 45}, {10, 24, 23, 30}, {10, 25, 0, 30},
                 {10, 25, 1, 0},  {10, 25, 1, 30}, {10, 25, 1, 45}, {6, 14, 5, 0}, {1, 10, 2, 0}};
    std::ostringstream script;
    script << "from datetime import datetime, timedelta, timezone, time\n"
              "from zoneinfo import ZoneInfo\n"
              "b = ZoneInfo('Europe/Berlin')\n"
              "def nxt(now):\n"
              "    d = now.astimezone(b).date()\n"
              "    for k in range(3):\n"
              "        w = datetime.combine(d + timedelta(days=k), time(2, 30), tzinfo=b).astimezone(timezone.utc)\n"
              "        if w >= now: return int((w - now).total_seconds())\n";
    for (const Case& c : cases)
        script << "print(nxt(datetime(2026, " << c.mo << ", " << c.d << ", " << c.h << ", " << c.mi
               << ", tzinfo=timezone.utc)))\n";
    // Half-hour steps through both nights: the steps that apply the event.
    script << "from datetime import date\n"
              "occ = [datetime.combine(date(2026, m, d), time(2, 30), tzinfo=b).astimezone(timezone.utc)\n"
              "       for (m, d) in ((3, 28), (3, 29), (3, 30), (10, 24), (10, 25), (10, 26))]\n"
              "for s in (datetime(2026, 3, 28, 22, 0, tzinfo=timezone.utc), datetime(2026, 10, 24, 21, 0, "
              "tzinfo=timezone.utc)):\n"
              "    steps = [(s + timedelta(minutes=30 * (i - 1)), s + timedelta(minutes=30 * i)) for i in range(1, 13)]\n"
              "    print(' '.join(str(i + 1) for i, (p, n) in enumerate(steps) if any(p < w <= n for w in occ)))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script.str()}, out), 0);
    std::istringstream lines(out);
    for (const Case& c : cases) {
        int seconds = -1;
        lines >> seconds;
        EXPECT_EQ(Event(1)->SecondsUntil(Utc(2026, c.mo, c.d, c.h, c.mi)), seconds)
            << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << " UTC";
    }
    std::string rest;
    std::getline(lines, rest);
    for (const CTTime& s : {Utc(2026, 3, 28, 22, 0), Utc(2026, 10, 24, 21, 0)}) {
        std::string expected;
        std::getline(lines, expected);
        std::string hits;
        for (int i = 1; i <= 12; ++i) {
            CTTime prev = s;
            prev.Add(0, 0, 30 * (i - 1), 1);
            CTTime now = s;
            now.Add(0, 0, 30 * i, 1);
            if (ApplyDueEvents(now, &prev, 0) > 0)
                hits += (hits.empty() ? "" : " ") + std::to_string(i);
        }
        EXPECT_EQ(hits, expected);
    }
}

} // namespace
