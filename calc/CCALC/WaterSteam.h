// Water and steam properties after the industrial formulation IAPWS-IF97
// (region 5 in its first, 1997 form), in the units of the networks.
//
// Pressure in bar (absolute), temperature in °C, density in kg/m³, specific
// volume in m³/kg, enthalpy in kJ/kg, entropy and heat capacity in kJ/(kg K),
// speed of sound in m/s. Every operation returns 0 for a state outside the
// range of the library (0 °C to 2000 °C, 0.005 bar to 1000 bar, and no more
// than 100 bar above 800 °C); there is no other error report.
//
// The operations keep one-entry caches of the last region and the last
// region 3 volume; those are per thread, so the operations may run on any
// thread, but a sequence of calls whose arguments each differ from the
// previous one by less than 1e-6 MPa and 1e-6 K (or kJ/kg, kJ/(kg K)) keeps
// the region (and region 3 volume) of the first call of the sequence.
#pragma once

// Properties from pressure [bar] and temperature [°C].
double WsDensityPT(const double& p, const double& t);
double WsVolumePT(const double& p, const double& t);
double WsEnthalpyPT(const double& p, const double& t);
double WsEntropyPT(const double& p, const double& t);
double WsHeatCapacityPT(const double& p, const double& t);
double WsSoundSpeedPT(const double& p, const double& t);

// Properties from pressure [bar] and entropy [kJ/(kg K)]; wet steam is a
// mixture on the saturation line (heat capacity and speed of sound 0 there).
double WsTemperaturePS(const double& p, const double& s);
double WsEnthalpyPS(const double& p, const double& s);
double WsDensityPS(const double& p, const double& s);
double WsVolumePS(const double& p, const double& s);
double WsHeatCapacityPS(const double& p, const double& s);
double WsSoundSpeedPS(const double& p, const double& s);

// Properties from pressure [bar] and enthalpy [kJ/kg], wet steam as above.
double WsTemperaturePH(const double& p, const double& h);
double WsEntropyPH(const double& p, const double& h);
double WsDensityPH(const double& p, const double& h);
double WsVolumePH(const double& p, const double& h);
double WsHeatCapacityPH(const double& p, const double& h);
double WsSoundSpeedPH(const double& p, const double& h);

// The saturation line: temperature [°C] from pressure [bar] and back.
double WsSatTemperature(const double& p);
double WsSatPressure(const double& t);

// Saturated liquid (Liq) and vapour (Vap) at the temperature t [°C].
double WsSatDensityLiq(const double& t);
double WsSatDensityVap(const double& t);
double WsSatVolumeLiq(const double& t);
double WsSatVolumeVap(const double& t);
double WsSatEnthalpyLiq(const double& t);
double WsSatEnthalpyVap(const double& t);
double WsSatEntropyLiq(const double& t);
double WsSatEntropyVap(const double& t);
double WsSatHeatCapacityLiq(const double& t);
double WsSatHeatCapacityVap(const double& t);
double WsSatSoundSpeedLiq(const double& t);
double WsSatSoundSpeedVap(const double& t);
