// Pipe friction laws and the resistance of a pipe-like link: the friction
// factor functions (transition zone and Colebrook-White with one or two
// fixed-point steps) and the coefficients R_l (pressure drop proportional
// to the flow) and R_t (proportional to the flow times its absolute value)
// of one link in one iteration. Diameter and roughness in mm, length in m,
// cross-section in m2, pressures in bar, temperatures in K, flows per hour.
#pragma once

#include <cstdint>

// Friction factor in the transition zone 2320 < Re <= 4000; 0.001 for a
// non-positive k, d or Re.
double berlam_trans(float k, float d, float Re);
// Colebrook-White from an explicit start value and one fixed-point step.
double berlam_col2(float k, float d, float Re);
// Colebrook-White from an explicit start value and two fixed-point steps.
double berlam_col3(float k, float d, float Re);

// What the resistance of one link needs: the link data and the states of
// its two end nodes.
struct LinkResIn {
    int32_t link = 0;         // link number (messages)
    double d = 0.0;           // inner diameter, mm
    double k = 0.0;           // roughness, mm
    double len = 0.0;         // length, m
    double area = 0.0;        // cross-section, m2
    double zeta = 0.0;        // sum of the loss coefficients
    double q = 0.0;           // flow
    double qc = 0.0;          // condensate flow of the link
    double p1 = 0.0, p2 = 0.0;     // from- and to-node pressure, bar
    double t1 = 0.0, t2 = 0.0;     // node temperatures, K
    double k1 = 0.0, k2 = 0.0;     // node real-gas factors
    double rho1 = 0.0, rho2 = 0.0; // node densities
    double eta1 = 0.0, eta2 = 0.0; // node viscosities (1e-6 Pa s), quality runs
    bool supplySide = false;       // both end nodes on the supply side
};

// The coefficients and the fluid data of the link.
struct LinkResOut {
    double rl = 0.0;
    double rt = 0.0;
    double lambda = 0.0;
    double re = 0.0;
    double velocity = 0.0;
    double tm = 0.0;     // mean temperature, K
    double pm = 0.0;     // mean pressure, bar
    double kf = 1.0;     // real-gas factor of the link
    double eta = 0.0;    // dynamic viscosity, Pa s
    double rho = 0.0;    // density
    double f = 0.0;      // L_e lambda / d + zeta / 1000 (turbulent links)
    double roughLog = 0.0; // 0.8686 ln(3.715 d / k)
    double steamShare = 0.0; // steam share of the flow (steam links in steam mode)
};

// Friction factor and coefficients of one link after the friction law of
// the shared cells; updates the run's smallest and largest Reynolds number.
// 0, or -1 after text 15370 when the Reynolds denominator is not positive.
int LinkResistance(const LinkResIn& in, LinkResOut& out);
