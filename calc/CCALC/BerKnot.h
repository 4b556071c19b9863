// Node fluid state of the hydraulic iteration: the real-gas factor and the
// density of every node of one sub-network. Arrays indexed from 1.
#pragma once

#include <cstdint>

struct NodeStateArrays {
    const float* hs = nullptr;      // node calorific value (quality runs), 0: none
    float* nodeCond = nullptr;      // condensate value per node
    const double* press = nullptr;  // bar, absolute
    const int16_t* kni = nullptr;
    const float* temp = nullptr;    // K
    const int32_t* first = nullptr; // first node of each sub-network
    const int32_t* next = nullptr;  // next node of the same sub-network, 0 at the end
    double* kfak = nullptr;         // real-gas factor
    float* kfakOut = nullptr;       // the node's result column of the factor (or null)
    float* rho = nullptr;           // density
    float* phiP = nullptr;          // state estimation: pressure sensitivity (or null)
    float* phiTP = nullptr;         // state estimation: phi_T phi_p / rho (or null)
};

// Fills the factor and the density of every node of sub-network `subnet`;
// `iteration` is the kernel's counter. err is always 0.
void berknot(NodeStateArrays& a, int32_t subnet, int32_t iteration, int32_t& err);
