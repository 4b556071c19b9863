// A network for the hydraulic kernel's tests: nodes and links in 1-based
// vectors, the kernel's arguments over them and the solver cells of a water
// run; the calculation-log entries and status lines the kernel writes are
// collected.
#pragma once

#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace zlxtest {

struct KernelNet {
    struct Pipe {
        int32_t from, to;
        float len, d, k; // m, mm, mm
        float zeta = 0.0f;
    };

    // Nodes 1 .. n at the given heights; links in order (pipes first, then
    // the regulators and check valves named by SetRegulators).
    KernelNet(const std::vector<float>& heights, const std::vector<Pipe>& pipes)
    {
        n = static_cast<int32_t>(heights.size());
        l = static_cast<int32_t>(pipes.size());
        gh.assign(n + 1, 0.0f);
        for (int32_t v = 1; v <= n; ++v)
            gh[v] = heights[v - 1];
        press.assign(n + 1, 0.0);
        prev.assign(n + 1, 0.0);
        ext.assign(n + 1, 0.0);
        balance.assign(n + 1, 0.0);
        t.assign(n + 1, 283.15f);
        b.assign(n + 1, 0.0f);
        gas.assign(n + 1, 0.0f);
        moist.assign(n + 1, 0.0f);
        cond.assign(n + 1, 0.0f);
        kni.assign(n + 1, 0);
        iknum.assign(n + 1, 0);
        flow.assign(l + 1, 0.0);
        for (auto* v : {&fl, &rol, &dr, &rh, &ze, &qw, &lcond})
            v->assign(l + 1, 0.0f);
        sni.assign(l + 1, 0);
        isnum.assign(l + 1, 0);
        knoa.assign(l + 1, 0);
        knob.assign(l + 1, 0);
        for (int32_t j = 1; j <= l; ++j) {
            const Pipe& p = pipes[j - 1];
            knoa[j] = p.from;
            knob[j] = p.to;
            rol[j] = p.len;
            dr[j] = p.d;
            rh[j] = p.k;
            ze[j] = p.zeta;
            fl[j] = static_cast<float>(M_PI / 4.0 * p.d * p.d * 1e-6);
            flow[j] = 1.0;
        }
        regPs.assign(1, 0.0f);
        regQs.assign(1, 0.0f);
        regB.assign(1, 0.0f);
        Cells(l, 0, 0);
    }

    // The last `regs` links are regulators, of them the last `checkValves`
    // check valves.
    void SetRegulators(int32_t regs, int32_t checkValves)
    {
        regPs.assign(regs + 1, 0.0f);
        regQs.assign(regs + 1, 0.0f);
        regB.assign(regs + 1, 0.0f);
        Cells(l - regs, regs, checkValves);
    }

    void Cells(int32_t pipes, int32_t regs, int32_t checkValves)
    {
        SolverCommon& c = gBerCom;
        c.medium = 'W';
        c.rhon[0] = 1000.0;
        c.eta0 = 1.3e-3;
        c.tempm = 283.15;
        c.lam = 5;
        c.flowfactor = 1.0;
        c.neus = 'N';
        c.imax = 100;
        c.tolp = 1e-7;
        c.qbaltol = 1e-5;
        c.patm = 1.01325;
        c.netm = 200;
        c.nlei = 3;
        c.llei = pipes;
        c.lvenEnd = pipes;
        c.lpumEnd = pipes;
        c.regEnd = l - checkValves;
        c.linkTotal = l;
        c.regCount = regs;
        c.slots = l * c.nlei;
        c.linkEntryOffset = c.slots;
        c.iprint = 0;
        c.pmin = 0.0;
    }

    // The last `pumps` links before the regulators are pumps with the given
    // characteristics (bar, per pump).
    void SetPumps(int32_t pumps)
    {
        SolverCommon& c = gBerCom;
        c.llei -= pumps;
        c.lvenEnd -= pumps;
        pumpHead.assign(pumps + 1, 0.0f);
        pumpLin.assign(pumps + 1, 0.0f);
        pumpQuad.assign(pumps + 1, 0.0f);
        speedNominal.assign(pumps + 1, 0);
        speedSet.assign(pumps + 1, 0);
    }

    // A node holding pressure p (absolute, bar).
    void Fix(int32_t v, double p)
    {
        kni[v] |= 0x3;
        press[v] = p;
    }

    BerkerArgs& Args()
    {
        a = BerkerArgs{};
        a.nodes = n;
        a.links = l;
        a.balance = balance.data();
        a.linkFlow = flow.data();
        a.fl = fl.data();
        a.rol = rol.data();
        a.dr = dr.data();
        a.prevPress = prev.data();
        a.nodePress = press.data();
        a.nodeExtFlow = ext.data();
        a.gh = gh.data();
        a.rh = rh.data();
        a.ze = ze.data();
        a.sni = sni.data();
        a.knoa = knoa.data();
        a.knob = knob.data();
        a.kni = kni.data();
        a.isnum = isnum.data();
        a.iknum = iknum.data();
        a.regSetPress = regPs.data();
        a.regSetFlow = regQs.data();
        a.regBand = regB.data();
        a.t = t.data();
        a.qw = qw.data();
        a.b = b.data();
        a.nodeGasFeed = gas.data();
        a.nodeMoist = moist.data();
        a.nodeCond = cond.data();
        a.linkCond = lcond.data();
        if (!pumpHead.empty()) {
            a.pumpHead = pumpHead.data();
            a.pumpLin = pumpLin.data();
            a.pumpQuad = pumpQuad.data();
            a.pumpSpeedNominal = speedNominal.data();
            a.pumpSpeedSet = speedSet.data();
        }
        return a;
    }

    int32_t Run()
    {
        berker(Args());
        return a.code;
    }

    int32_t n = 0, l = 0;
    std::vector<float> gh, t, b, gas, moist, cond, fl, rol, dr, rh, ze, qw, lcond, regPs, regQs, regB;
    std::vector<float> pumpHead, pumpLin, pumpQuad;
    std::vector<int32_t> speedNominal, speedSet;
    std::vector<double> press, prev, ext, balance, flow;
    std::vector<int16_t> kni, iknum, sni, isnum;
    std::vector<int32_t> knoa, knob;
    BerkerArgs a;
};

// The entries of the calculation log since the last Take.
struct LogCapture {
    static std::vector<std::string>& Entries()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    static int Hook(int number, int objType, int32_t obj, const char* text)
    {
        Entries().push_back(std::to_string(number) + "/" + std::to_string(objType) + "/" + std::to_string(obj) + " "
                            + text);
        return 0;
    }
    static std::vector<std::string>& Status()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void StatusHook(int32_t kind, int level, const char* text)
    {
        Status().push_back(std::to_string(kind) + "/" + std::to_string(level) + " " + text);
    }
    static bool Has(const std::string& what)
    {
        for (const std::string& e : Entries())
            if (e.find(what) != std::string::npos)
                return true;
        return false;
    }
};

class KernelFixture : public SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        ResetBerkerState();
        LogCapture::Entries().clear();
        LogCapture::Status().clear();
        SetBerLogHook(&LogCapture::Hook);
        SetKernelStatusLogHook(&LogCapture::StatusHook);
    }

    void TearDown() override
    {
        SetBerLogHook(nullptr);
        SetKernelStatusLogHook(nullptr);
        SetKernelStatusHook(nullptr);
        SolverFixture::TearDown();
    }

    // Closes the units and gives the log (BER.LOG) and the listing (BER.TXT).
    void CloseUnits(std::string& log, std::string& txt)
    {
        f_close(10, "");
        f_close(9, "");
        log = ScratchDir::read(File("BER.LOG"));
        txt = ScratchDir::read(File("BER.TXT"));
    }

    static size_t Occurrences(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }
};

} // namespace zlxtest
