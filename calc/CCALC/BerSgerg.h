// Real-gas factor of natural gas after SGERG-88 (the standard-density and
// calorific-value form): the mixture's molar fractions, its virial
// coefficients and the compression factor. An iteration that does not
// converge shows its notes, reports the internal error and ends the
// calculation with FcrtFatalError.
#pragma once

// The shared cells of the method: calorific value (MJ/m3), molar density of
// the standard state (mol/l) and the molar fractions.
struct SgergCells {
    double hs = 0.0;
    double n = 0.0;
    double xch = 0.0;
    double xn2 = 0.0;
    double xco2 = 0.0;
    double xh2 = 0.0;
    double xco = 0.0;
};

extern SgergCells gSgerg;

// K = Z / Z_n at p (bar) and t (degC) for the calorific value hs (kWh/m3),
// the standard density rhon (kg/m3) and the CO2 and H2 contents (mol-%).
double bersgerg(double p, double t, double hs, double rhon, double co2, double h2);
// Z at p (bar) and t (degC) for the calorific value hs (MJ/m3), the relative
// density dr and the CO2 and H2 fractions; leaves the fractions in gSgerg.
double bersgerg_z(double p, double t, double hs, double dr, double xco2, double xh2);
// Z of the virial equation at p (bar), T (K) with B and C.
double bervirial_z(double p, double T, double B, double C);
// Second and third virial coefficient of the mixture at T (K).
double bersgerg_b(double xch, double xn2, double xco2, double xh2, double xco, double T, double hch);
double bersgerg_c(double xch, double xn2, double xco2, double xh2, double xco, double T, double hch);
// Standard density of the mixture for the hydrocarbon's calorific value hch
// (kJ/mol); sets the hydrocarbon and N2 fractions.
double bersgerg_mch(double hch);
