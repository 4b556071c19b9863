// A small driver of the network solution step for the tests, standing in
// for the simulation's kernel: a network built straight into the run data,
// the node, element and pipe arrays of the calls, the steady iteration and
// the time steps as the kernel calls them.
#pragma once

#include "zlxmrx/MrxCompress.h"
#include "zlxmrx/MrxDefaults.h"
#include "zlxmrx/MrxStep.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace zlxtest {

struct TestPipe {
    int32_t from, to;
    float diameter, length, roughness;   // m, m, m
    float rise = 0.0f;                   // m, second node above the first
};

// Builds the pipe table, the end nodes and the node-pipe rows of a network
// of `nodes` nodes; no elements.
inline void BuildNetwork(MrxData& d, int32_t nodes, const std::vector<TestPipe>& pipes)
{
    d.NKNOT = nodes;
    d.NROHR = static_cast<int32_t>(pipes.size());
    d.NELEM = 0;
    const size_t stride = NZMAX1 + 1;
    d.ROHDAT.assign(5 * pipes.size() + 6, 0.0f);
    d.ROKN.assign(2 * pipes.size() + 2, 0);
    d.RSTEIG.assign(pipes.size() + 2, 0.0f);
    d.KNROHR.assign(stride * (nodes + 1) + 1, 0);
    d.KNELEM.assign(static_cast<size_t>(nodes) + 2, 0);
    d.ELKN.assign(2, 0);
    for (size_t j = 0; j < pipes.size(); ++j) {
        const TestPipe& p = pipes[j];
        const int32_t L = static_cast<int32_t>(j) + 1;
        float* r = &d.ROHDAT[5 * L - 4];
        r[0] = p.diameter;
        r[1] = p.length;
        r[2] = p.roughness;
        r[3] = p.diameter * p.diameter * 0.785398163f;
        const float y = 0.8686f * std::log(3.715f * p.diameter / p.roughness);
        r[4] = 1.0f / (y * y);
        d.ROKN[2 * L - 1] = p.from;
        d.ROKN[2 * L] = p.to;
        d.RSTEIG[L] = p.rise / p.length;
        for (int32_t node : {p.from, p.to}) {
            int32_t& count = d.KNROHR[stride * node];
            ++count;
            d.KNROHR[stride * (node - 1) + count] = node == p.from ? -L : L;
        }
    }
}

// The arrays of the calls, indexed from 1.
struct StepNet {
    explicit StepNet(const MrxData& d)
    {
        const size_t n = static_cast<size_t>(d.NKNOT) + 2, r = static_cast<size_t>(d.NROHR) + 2;
        for (auto* v : {&QKN, &PKN, &QKNZF, &KNSOLL, &QKNALT, &PKNALT})
            v->assign(n, 0.0f);
        for (auto* v : {&QRO1, &QRO2})
            v->assign(r, 0.0f);
        QEL.assign(static_cast<size_t>(d.NELEM) + 2, 0.0f);
        QELALT = QEL;
        KNKODE.assign(n, 1);
    }
    MrxStepArrays Arrays()
    {
        return {QKN, PKN, QRO1, QEL, QRO2, QKNZF, KNSOLL, QKNALT, PKNALT, QELALT, KNKODE};
    }
    // The kernel's copy of the accepted state.
    void Accept()
    {
        QKNALT = QKN;
        PKNALT = PKN;
        QELALT = QEL;
    }
    std::vector<float> QKN, PKN, QRO1, QEL, QRO2, QKNZF, KNSOLL, QKNALT, PKNALT, QELALT;
    std::vector<int32_t> KNKODE;
};

// The steady iteration: a set-up with two segments per pipe, then long
// fully implicit steps until no node pressure changes by 1E-5 relatively
// between two solves.
// Returns the last status; `calls` the calls made.
inline int32_t Steady(MrxData& d, MrxStep& s, StepNet& net, int* calls = nullptr)
{
    const float myko = d.MYKO, mybe = d.MYBE, delx = d.DELX;
    s.DT = 20.0f * d.DELT;
    s.DTALT = s.DT;
    d.MYKO = d.MYBE = 0.0f;
    d.DELX = 1.0e10f;
    s.IWDH = -2;
    s.IVORB = 0;
    int32_t status = 0;
    int count = 0;
    for (; count < 25; ++count) {
        status = INSTAB(d, s, net.Arrays());
        if (status > 0)
            break;
        s.IVORB = 1;
        // The first solve starts from the start flows, where the friction
        // has no derivative yet; the test begins with the second solve.
        bool converged = count > 1;
        for (int32_t k = 1; k <= d.NKNOT; ++k) {
            if (std::fabs((net.PKN[k] - net.PKNALT[k]) / net.PKN[k]) >= 1.0e-5f)
                converged = false;
        }
        net.Accept();
        if (converged)
            break;
    }
    d.MYKO = myko;
    d.MYBE = mybe;
    d.DELX = delx;
    if (calls)
        *calls = count + 1;
    return status;
}

// The set-up call of the time loop with the card's segment length.
inline int32_t StartTimeLoop(MrxData& d, MrxStep& s, StepNet& net)
{
    s.IWDH = -2;
    s.IVORB = 0;
    const int32_t status = INSTAB(d, s, net.Arrays());
    s.IVORB = 1;
    return status;
}

// One time step of length dt after an accepted state.
inline int32_t TimeStep(MrxData& d, MrxStep& s, StepNet& net, float dt, int32_t mode = -1)
{
    net.Accept();
    s.DTALT = s.DT;
    s.DT = dt;
    s.IWDH = mode;
    return INSTAB(d, s, net.Arrays());
}

} // namespace zlxtest
