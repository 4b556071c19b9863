// The datum shifts between pairs of systems: corrections in arcseconds of
// latitude and longitude as polynomials in the point's position.
#include "PYLOS/Pylos.h"

#include <cmath>

namespace {

// Systems 1 and 2: the complete polynomial of degree 4 in latitude and
// longitude (degrees), terms in the order of PylosPolyTerms.
const double kShift12Lat[kPylosPolyTerms] = {
    -260.16768665,      24.4435514243,      -0.855782700081,    0.0131004024179,   -7.33934207525e-05,
    -24.7880434943,     1.4187112444,       -0.0273881402517,   0.000177312636644, 0.0784441127014,
    -0.00215588303243,  2.36088700884e-05,  -0.000405512674846, -3.13646003162e-05, 4.33614960414e-05,
};
const double kShift12Lon[kPylosPolyTerms] = {
    -627.761057239,     54.328406158,       -1.76922761394,    0.0255930720107,  -0.000139270508653,
    -20.6982488661,     1.28255214894,      -0.0268720838376,  0.000195330954432, 0.0258153050703,
    0.00368580306736,   -9.0244866944e-05,  -0.00837907825418, 0.000189997235403, -2.19831047609e-05,
};

// A term c * E^i * F^j of the sparse polynomials of systems 2 and 3.
struct PylosTerm {
    double c;
    int i, j;
};

const PylosTerm kShift23Lat[] = {
    {-2.65261, 0, 0}, {2.06392, 1, 0}, {0.77921, 0, 1},  {0.26743, 2, 0},  {0.10706, 1, 1},
    {0.76407, 3, 0},  {-0.9543, 2, 1}, {0.17197, 4, 0},  {1.04974, 4, 1},  {-0.22899, 5, 2},
    {-0.05401, 0, 8}, {-0.78909, 9, 0}, {-0.10572, 2, 7}, {0.05283, 1, 9}, {0.02445, 3, 9},
};
const PylosTerm kShift23Lon[] = {
    {-4.13447, 0, 0},  {-1.50572, 1, 0},  {1.94075, 0, 1},  {-1.376, 2, 0},   {1.98425, 1, 1},
    {0.30068, 0, 2},   {-2.31939, 3, 0},  {-1.70401, 4, 0}, {-5.48711, 1, 3}, {7.41956, 5, 0},
    {-1.61351, 2, 3},  {5.92923, 1, 4},   {-1.97974, 0, 5}, {1.57701, 6, 0},  {-6.52522, 3, 3},
    {16.85976, 2, 4},  {-1.79701, 1, 5},  {-3.08344, 7, 0}, {-14.32516, 6, 1}, {4.49096, 4, 4},
    {9.9875, 8, 1},    {7.80215, 7, 2},   {-2.26917, 2, 7}, {0.16438, 0, 9},  {-17.45428, 4, 6},
    {-8.25844, 9, 2},  {5.28734, 8, 3},   {8.87141, 5, 7},  {-3.48015, 9, 4}, {0.71041, 4, 9},
};

template <int N>
double PylosSparseSum(const PylosTerm (&terms)[N], double e, double f)
{
    double sum = 0;
    for (const PylosTerm& t : terms)
        sum += t.c * std::pow(e, t.i) * std::pow(f, t.j);
    return sum;
}

// The negated sum of a shift polynomial; a vanishing sum counts as 0.
double PylosNegatedSum(const double* coefficients, const double* terms)
{
    const double sum = PylosPolyValue(coefficients, terms, kPylosPolyTerms);
    return std::fabs(sum) < 1e-38 ? 0.0 : -sum;
}

} // namespace

void PylosPolyTerms(double x, double y, double* terms)
{
    const double x2 = x * x;
    const double y2 = y * y;
    const double values[kPylosPolyTerms] = {1,      x,          x2,     x2 * x, x2 * x2, y,          x * y, x2 * y,
                                            x2 * x * y, y2, x * y2, x2 * y2, y2 * y, x * y2 * y, y2 * y2};
    for (int i = 0; i < kPylosPolyTerms; ++i)
        terms[i] = values[i];
}

double PylosPolyValue(const double* coefficients, const double* terms, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += coefficients[i] * terms[i];
    return sum;
}

void PylosShift12(double latitude, double longitude, int region, double& dLat, double& dLon)
{
    dLat = dLon = 0;
    if (region < 0)
        return;
    double terms[kPylosPolyTerms];
    PylosPolyTerms(latitude, longitude, terms);
    dLat = PylosNegatedSum(kShift12Lat, terms);
    dLon = PylosNegatedSum(kShift12Lon, terms);
}

void PylosShift23(double latitude, double longitude, int region, double& dLat, double& dLon)
{
    dLat = dLon = 0;
    if (region < 0)
        return;
    // Degrees from 52 N, 10 E, scaled by 0.05235988 (3 degrees in radians).
    const double e = (latitude - 52) * 0.05235988;
    const double f = (longitude - 10) * 0.05235988;
    dLat = PylosSparseSum(kShift23Lat, e, f);
    dLon = PylosSparseSum(kShift23Lon, e, f);
}

void PylosShift34(double latitude, double longitude, int region, double& dLat, double& dLon)
{
    dLat = dLon = 0;
    if (region < 0)
        return;
    dLat = -(0.06914 * longitude + 0.03808 * latitude - 4.30836);
    dLon = -(0.00448 * longitude - 0.13721 * latitude + 0.41574);
}

void PylosShift14(double latitude, double longitude, int region, double& dLat, double& dLon)
{
    dLat = dLon = 0;
    if (region < 0)
        return;
    dLat = -(0.03051 * longitude + 0.45799 * latitude - 20.79045);
    dLon = -(0.57098 * longitude - 0.07783 * latitude - 3.99976);
}
