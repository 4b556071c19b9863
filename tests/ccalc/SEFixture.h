// Test fixture of the state estimation: a station table bound through the
// automatically calculated fields of a work record, a small network with
// its incidence lists, and the estimation's work arrays.
#pragma once

#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/KernelFixture.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace zlxtest {

// Station columns by name; Bind puts them into the work record's slots.
struct StationTable {
    int32_t count = 0;
    std::deque<std::vector<char>> chars;
    std::deque<std::vector<int32_t>> longs;
    std::deque<std::vector<float>> floats;
    std::vector<std::pair<std::string, void*>> cols;
    std::vector<int16_t> mpstate;
    std::vector<int32_t> mpage;

    explicit StationTable(int32_t n) : count(n), mpstate(n, 0), mpage(n, 0)
    {
        for (const char* c : {"IMEXSTATE", "FROMDATA", "VALUETYP", "AKTIV", "FIXACTIVE", "ADAPTION", "METERTYP"}) {
            chars.emplace_back(n, ' ');
            cols.emplace_back(c, chars.back().data());
        }
        for (const char* c : {"CLIENTTYP", "CLIENTNO", "ZLXSTATUS", "REMOTESTAT"}) {
            longs.emplace_back(n, 0);
            cols.emplace_back(c, longs.back().data());
        }
        for (const char* c : {"VALUE", "SUMMAND", "FACTOR", "FIXVAL", "GODVALUE", "USEDVALUE", "KORRVALUE",
                              "ESTIMATE", "RESIDUAL", "MAXVALUE", "UNCERTAIN", "ERRCONSTA", "ERRCONSTB", "MAXERROR",
                              "BEGIN", "END", "SIGMAMESS", "TEMPREF", "PREF", "RHOREF"}) {
            floats.emplace_back(n, 0.0f);
            cols.emplace_back(c, floats.back().data());
        }
    }
    template <class T>
    T* Col(const char* name)
    {
        for (auto& [n, p] : cols)
            if (n == name)
                return static_cast<T*>(p);
        return nullptr;
    }
    char& C(const char* name, int32_t i) { return Col<char>(name)[i - 1]; }
    int32_t& L(const char* name, int32_t i) { return Col<int32_t>(name)[i - 1]; }
    float& F(const char* name, int32_t i) { return Col<float>(name)[i - 1]; }

    // An active valid station of kind k at element (type, no) with value v.
    void Station(int32_t i, char kind, int32_t type, int32_t no, float v)
    {
        C("IMEXSTATE", i) = 'I';
        C("AKTIV", i) = 'J';
        C("VALUETYP", i) = kind;
        L("CLIENTTYP", i) = type;
        L("CLIENTNO", i) = no;
        F("VALUE", i) = v;
    }

    // Binds the columns after `first` slots already in use.
    int Bind(CCalcData& cd, int first = 0)
    {
        int slot = first;
        for (auto& [n, p] : cols) {
            cd.acfld[slot].mName = n.c_str();
            cd.acfld[slot].mArr = p;
            cd.acfld[slot].mCount = count;
            ++slot;
        }
        cd.objcnt[69] = count;
        cd.mpstate = mpstate.data();
        cd.mpage = mpage.data();
        return slot;
    }
};

// A network of N nodes and links given by their end nodes and flags, with
// incidence lists (start end j, end end j + L) and one sub-network of all
// nodes in node order.
struct SENet {
    int32_t N = 0, L = 0;
    std::vector<int32_t> knoa, knob, head, next, nodeNext, estNode;
    std::vector<int16_t> kni, sni;

    SENet(int32_t nodes, const std::vector<std::pair<int32_t, int32_t>>& links, std::vector<int16_t> flags = {})
        : N(nodes), L(static_cast<int32_t>(links.size()))
    {
        knoa.assign(L + 1, 0);
        knob.assign(L + 1, 0);
        sni.assign(L + 1, 0);
        head.assign(N + 1, 0);
        next.assign(2 * L + 1, 0);
        kni.assign(N + 1, 0);
        nodeNext.assign(N + 1, 0);
        estNode.assign(N + 1, 0);
        for (int32_t j = 1; j <= L; ++j) {
            knoa[j] = links[j - 1].first;
            knob[j] = links[j - 1].second;
            if (!flags.empty())
                sni[j] = flags[j - 1];
        }
        // Ends in link order at every node.
        for (int32_t j = L; j >= 1; --j) {
            next[j] = head[knoa[j]];
            head[knoa[j]] = j;
        }
        for (int32_t j = L; j >= 1; --j) {
            next[j + L] = head[knob[j]];
            head[knob[j]] = j + L;
        }
        for (int32_t v = 1; v <= N; ++v) {
            nodeNext[v] = v < N ? v + 1 : 0;
            estNode[v] = v;
        }
    }

    SESubnet Subnet(int32_t pipes)
    {
        SESubnet s;
        s.subnet = 1;
        s.nodeCount = N;
        s.nodes = N;
        s.links = L;
        s.lmax = L;
        s.pipes = pipes;
        s.first = 1;
        s.nodeNext = nodeNext.data();
        s.firstEnd = head.data();
        s.nextEnd = next.data();
        s.kni = kni.data();
        s.sni = sni.data();
        s.knoa = knoa.data();
        s.knob = knob.data();
        return s;
    }
};

class SEFixture : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        gSECells = SECells{};
        cd.structsize = kCalcDataStructSize;
    }
    void TearDown() override
    {
        gCalcArrTable.ForEach([](auto& e) { FreeCalcArr(e); });
        gSECells = SECells{};
        KernelFixture::TearDown();
    }

    // The estimation's work arrays for a network of n nodes and l links.
    void Arrays(int32_t n, int32_t l, int32_t cap = 4000)
    {
        CCalcArrTable& t = gCalcArrTable;
        const int32_t dim = 6 * (n + l) + 20;
        ASSERT_EQ(AllocCalcArr(t.ktomes, n, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.ktomessq, n, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.ltomes, l, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.linelink, l, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.rhok, n, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.rkoff, l, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.roughord, l, 1), 0);
        for (CCalcArr<double>* a : {&t.y, &t.b, &t.t})
            ASSERT_EQ(AllocCalcArr(*a, dim, 1), 0);
        ASSERT_EQ(AllocCalcArr(t.val, cap, 1), 0);
        for (CCalcArr<int32_t>* a : {&t.ic, &t.jc, &t.ufpt, &t.lfpt, &t.roword, &t.colord, &t.num, &t.colfpt, &t.link,
                                     &t.ta, &t.tc})
            ASSERT_EQ(AllocCalcArr(*a, dim, 1), 0);
        for (CCalcArr<int32_t>* a : {&t.ihash, &t.jhash, &t.ipt, &t.jpt})
            ASSERT_EQ(AllocCalcArr(*a, cap, 1), 0);
        gBerCom.nfill = cap;
    }

    CCalcData cd;
    GenFileParams g;
};

} // namespace zlxtest
