// The two adjustments of an hourly profile value that the card writers of
// outside programs apply: for the outdoor temperature and for the yearly
// sum of a profile.
#pragma once

// Adjusts Value for the outdoor temperature T with the network's mean and
// threshold temperatures; Flag selects the base-load mode. No change when
// Coefficient is 0.
void ProfileTempCorrection(double& Value, double T, double Coefficient, int Flag);
// Value x 8760 / YearlySum when the sum is not 0 (logged with text 3705).
void ProfileYearScaling(double& Value, double YearlySum);
