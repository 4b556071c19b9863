// Fixture for time events: nodes K1 .. K3 with numeric and text fields,
// the event type (manager 47) over its own EVENT table, the network
// parameters with the simulation start, and the local time of
// Europe/Berlin.
#pragma once

#include "SOURCE/calcctl/Events.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "tests/objects/ClientIDFixture.h"
#include "tests/support/ScopedTimeZone.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zlxtest {

struct EventSpec {
    std::string target; // node ID name ("K1"), or "NETWORK_PARAMS"
    std::string field;
    std::string time;   // as stored in TIME
    std::string value;
    bool interpol = false;
    std::string typ = ""; // the target's manager index; empty: nodes
};

inline const std::vector<FieldSpec> kEventFields = {
    {"CLIENTID", 'C', 60, 0}, {"CLIENTTYP", 'N', 4, 0}, {"CLIENTNO", 'N', 8, 0}, {"FIELD", 'C', 30, 0},
    {"VALUE", 'C', 40, 0},    {"TIME", 'C', 20, 0},     {"INTERPOL", 'L', 1, 0},
};

inline const std::vector<FieldSpec> kEventNodeFields = {
    {"ZOLVEXID", 'C', 20, 0}, {"NAME", 'C', 20, 0}, {"A", 'N', 10, 2}, {"B", 'N', 10, 2}, {"TEXT", 'C', 30, 0},
};

class EventsFixture : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        InitLogTypes();
        mZone.emplace("Europe/Berlin");
        ClearRuleTargets();
        ClearEventIndex();
        Make(EVENTMNGR, "EVENT", 1047);
        mNetz->mObjects[EVENTMNGR] = &Arr(EVENTMNGR);
        Table(KNOMNGR, kEventNodeFields, {{"K1", "K1", "0", "0", ""}, {"K2", "K2", "0", "0", ""}, {"K3", "K3", "0", "0", ""}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
        *mNetz->GenData() = GenFileParams{};
        gCalcRunState.Qela = 0;
        // The highest message class counts from here, not from earlier tests.
        StatusResetMaxClass();
    }
    void TearDown() override
    {
        ReleaseEvents();
        ClearEventIndex();
        ClearRuleTargets();
        ClientIDFixture::TearDown();
    }

    // The event table with one record per entry.
    void Events(const std::vector<EventSpec>& specs)
    {
        std::vector<std::vector<std::string>> records;
        for (const EventSpec& e : specs) {
            const bool params = e.target == "NETWORK_PARAMS";
            const std::string no = params ? "1" : e.target.empty() ? "0" : e.target.substr(1);
            const std::string typ = !e.typ.empty() ? e.typ : params ? "12" : "1";
            records.push_back({e.target, typ, no, e.field, e.value, e.time, e.interpol ? "T" : "F"});
        }
        Table(EVENTMNGR, kEventFields, records,
              {{CFldMap::kClientID, "CLIENTID"},
               {CFldMap::kClientTyp, "CLIENTTYP"},
               {CFldMap::kClientNo, "CLIENTNO"},
               {CFldMap::kField, "FIELD"},
               {CFldMap::kDateTime, "TIME"}});
        for (size_t i = 1; i <= specs.size(); ++i)
            EXPECT_EQ(Event(int32_t(i))->ReadOwnRec(), 0);
    }

    CEventDummyObj* Event(int32_t n) { return dynamic_cast<CEventDummyObj*>(Arr(EVENTMNGR).GetObj(n)); }

    std::string Text(int32_t node, const char* field)
    {
        CKyxDbObj* db = mTables[KNOMNGR].get();
        EXPECT_EQ(db->ReadRec(node - 1), 0);
        char text[256] = {};
        db->GetText(db->FldNo(field), text);
        std::string s = text;
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    void SetText(int32_t node, const char* field, const char* text)
    {
        CClientIDEx ref(Node(node));
        ASSERT_EQ(ref.SetFldRef(CFldRef(field)), 0);
        ref.SetFldStr(text, 0, 0);
    }

    // A local time of Europe/Berlin as the universal time CTTime holds.
    static CTTime Local(int y, int mo, int d, int h, int mi)
    {
        CTTime t;
        t.SetDate(y, mo - 1, d);
        t.mHour = h;
        t.mMinute = mi;
        t.LocalToUtc();
        return t;
    }
    // A universal time.
    static CTTime Utc(int y, int mo, int d, int h, int mi)
    {
        CTTime t;
        t.SetDate(y, mo - 1, d);
        t.mHour = h;
        t.mMinute = mi;
        return t;
    }
    // The stored form of a dated time: the 12-digit stamp in universal time.
    static std::string Stamp(const CTTime& utc)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", utc.mYear + 1900, utc.mMonth + 1, utc.mDay, utc.mHour,
                      utc.mMinute);
        return text;
    }
    static CTTime Clock(int h, int mi)
    {
        CTTime t;
        t.mHour = h;
        t.mMinute = mi;
        return t;
    }

    std::string EventLogText()
    {
        FlushEventLog();
        return ScratchDir::read(Temp("Event.log"));
    }
    // The values written, in order, as the log lines of text 3924 name them.
    std::vector<std::string> WrittenValues()
    {
        std::vector<std::string> values;
        const std::string log = EventLogText();
        for (size_t p = log.find(":= "); p != std::string::npos; p = log.find(":= ", p + 1))
            values.push_back(log.substr(p + 3, log.find('\n', p) - p - 3));
        return values;
    }

    std::optional<ScopedTimeZone> mZone;
};

} // namespace zlxtest
