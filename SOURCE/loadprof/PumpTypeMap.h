// The pump types of the pump-type catalogue as the balancing holds them:
// by upper-cased key, the first record of a key.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct CPumpTypeRec {
    double PSTAT = 0;
    double PQ1 = 0;
    double PQ2 = 0;
    int32_t NENNDREH = 0;
    double QMIN = 0;
    double QMAX = 0;
    int32_t UNIT_TYPE = 0;
};

using CPumpTypeMap = std::map<std::string, CPumpTypeRec>;
