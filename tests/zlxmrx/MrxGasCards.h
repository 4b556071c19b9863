// Card files of small gas networks for the tests of the initial state, the
// steady state, the control schedule and the time loop, built from blocks
// that a test replaces where it needs other values.
#pragma once

#include "MrxFixture.h"

#include "zlxmrx/MrxRun.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zlxtest {

inline std::string Cards(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// An hourly profile card pair of one node: the same off-take (1000 m3/h)
// in all 24 hours.
inline std::vector<std::string> ProfileCards(const char* node, double flow)
{
    std::vector<std::string> out;
    for (const char* hour : {"0000", "1200"}) {
        std::string card(node);
        card.resize(4, ' ');
        card += "  ";
        card += hour;
        for (int i = 0; i < 12; ++i) {
            char value[16];
            std::snprintf(value, sizeof value, "%8.3f", flow);
            card += value;
        }
        out.push_back(card);
    }
    return out;
}

// A gas network with Z = 1 and the flow-dependent friction factor: the
// blocks from /GAD to the profiles; `network` holds /KNO to /VEN.
struct GasCards {
    std::vector<std::string> network;
    std::vector<std::string> calculation = {"TEND      0200.0000", "DELT      0010.0000",
                                            "ZEPS         0.0010", "DELX      2500.0000",
                                            "MYBE         0.5000", "MYKO         0.5000"};
    std::vector<std::string> profiles;
    std::vector<std::string> lists;

    std::string Head() const
    {
        std::vector<std::string> lines = {"/GAD", "AKOM         1.0000", "BKOM         0.0000",
                                          "KLAM         1.0000", ""};
        lines.insert(lines.end(), network.begin(), network.end());
        lines.push_back("/RED");
        lines.insert(lines.end(), calculation.begin(), calculation.end());
        lines.push_back("");
        if (!profiles.empty()) {
            lines.push_back("/QPR");
            lines.insert(lines.end(), profiles.begin(), profiles.end());
            lines.push_back("");
        }
        lines.insert(lines.end(), lists.begin(), lists.end());
        return Cards(lines);
    }
};

// Four nodes meshed by four pipes, fed at K1 with 40 bar, off-takes at K3
// (20) and K4 (15 thousand m3/h).
inline GasCards MeshedNetwork()
{
    GasCards g;
    g.network = {"/KNO", "K2", "K3", "K4", "", "/ROR",
                 PipeCard("K1", "K2", "300", "10000.0", "0.100"),
                 PipeCard("K2", "K3", "200", "5000.0", "0.100"),
                 PipeCard("K2", "K4", "200", "8000.0", "0.100"),
                 PipeCard("K3", "K4", "150", "4000.0", "0.100"), "", "/REG",
                 "K1        P  40.000", ""};
    g.profiles = ProfileCards("K3", 20.0);
    const auto k4 = ProfileCards("K4", 15.0);
    g.profiles.insert(g.profiles.end(), k4.begin(), k4.end());
    return g;
}

inline const char* const kMeshedStart = "/ANF\r\nK1   40.00\r\nK2   39.00\r\nK3   38.00\r\nK4   38.00\r\n\r\n";

// A feed K1 at 40 bar, a pipe to the regulator K2 -> K3 set to 30 bar, a
// pipe to the valve K4 -> K5 and a pipe to the off-take K6 (20).
inline GasCards ElementNetwork()
{
    GasCards g;
    g.network = {"/KNO", "K6", "", "/ROR",
                 PipeCard("K1", "K2", "300", "10000.0", "0.100"),
                 PipeCard("K3", "K4", "200", "5000.0", "0.100"),
                 PipeCard("K5", "K6", "200", "5000.0", "0.100"), "", "/REG",
                 "K1        P  40.000", "K3   K2   P  30.000", "", "/VEN", "K5   K4   O", ""};
    g.profiles = ProfileCards("K6", 20.0);
    return g;
}

inline const char* const kElementStart =
    "/ANF\r\nK1   40.00\r\nK2   39.00\r\nK3   30.00\r\nK4   29.00\r\nK5   29.00\r\nK6   28.00\r\n\r\n";

// Runs the card loop of a card file and keeps the run data.
class MrxGasFixture : public MrxNetFixture {
protected:
    MrxRun& State() { return *d->RUN; }
    // The node position of a name.
    int32_t Node(const char* name) const
    {
        for (int32_t k = 1; k <= d->NKNOT; ++k) {
            if (d->KNAME[k] == Word(name))
                return k;
        }
        return 0;
    }
    std::string listing;
    void Keep() { listing = Read("MEROXA.PRN"); }
    // Opens a schedule of control cards as the card file a simulation
    // block reads on from (the write throws when the file cannot be made).
    void OpenSchedule(MrxCardFile& cards, const std::string& schedule) const
    {
        EXPECT_EQ(cards.Open(mScratch.write("net/SCHED.NET", schedule)), 0);
    }
};

} // namespace zlxtest
