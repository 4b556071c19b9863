// A network for time charts whose tables GDAL writes: nodes K1.. with
// their SWMMPRINT marks and the node result table (type 63) with the
// results given. Mixed into a network fixture that offers Network() and
// Table().
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/PrepareMngr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace timechartnet {

inline constexpr uint16_t kNodeResults = 63;

struct ResultRec {
    int node;
    std::string time;
    double flow;
    double press;
};

template <class Base>
class TimeChartNet : public Base {
protected:
    void OpenNet(const std::vector<std::string>& marks, const std::vector<ResultRec>& results)
    {
        // The result table of an earlier network of the test is not opened
        // with this one.
        std::filesystem::remove(this->mDir / gElementMngr->Get(kNodeResults)->TableFileName("TEST"));
        this->Network(int(marks.size()));
        std::vector<std::vector<std::string>> nodes;
        for (size_t i = 1; i <= marks.size(); ++i)
            nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), "50", "ZK" + std::to_string(i),
                             marks[i - 1]});
        this->Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "SWMMPRINT:C:4"},
                    nodes);
        std::vector<std::vector<std::string>> rows;
        for (const ResultRec& r : results) {
            char flow[32], press[32];
            std::snprintf(flow, sizeof flow, "%.4f", r.flow);
            std::snprintf(press, sizeof press, "%.4f", r.press);
            rows.push_back({"ZK" + std::to_string(r.node), "1", std::to_string(r.node), r.time, flow, press});
        }
        ASSERT_EQ(0, this->mNetz->OpenNetwork("TEST", this->mDir, 0));
        this->Table(kNodeResults,
                    {"CLIENTID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8", "TIME:C:14", "ZUFLUSS:N:12:4", "PRECH:N:12:4"},
                    rows);
        ASSERT_EQ(PrepareMngrEx(kNodeResults, 1, 0, 0, 0, nullptr), 0);
    }

    // Hourly results of every node: flow 10 n + h, pressure n + h / 10.
    static std::vector<ResultRec> Hourly(int nodes, int hours = 3)
    {
        std::vector<ResultRec> rows;
        for (int h = 0; h < hours; ++h)
            for (int n = 1; n <= nodes; ++n)
                rows.push_back({n, std::to_string(h) + ".00", 10.0 * n + h, n + h / 10.0});
        return rows;
    }
};

} // namespace timechartnet
