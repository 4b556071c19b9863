#!/usr/bin/python3
"""The datum-shift polynomials summed by numpy, as an outside check.

    shift_sums.py LAT LON [LAT LON ...]

Prints per point the four shifts in arcseconds ("dlat dlon" of 1-2, 2-3,
3-4 and 1-4 in that order, one line a point). The complete polynomial of
1-2 is numpy's polyval2d over its coefficient matrix c[i][j] of x^i y^j;
the sparse one of 2-3 sums its (coefficient, i, j) terms as numpy arrays.
"""
import sys

import numpy as np

# c[i][j] multiplies lat^i lon^j.
SHIFT12 = {
    "lat": {(0, 0): -260.16768665, (1, 0): 24.4435514243, (2, 0): -0.855782700081, (3, 0): 0.0131004024179,
            (4, 0): -7.33934207525e-05, (0, 1): -24.7880434943, (1, 1): 1.4187112444, (2, 1): -0.0273881402517,
            (3, 1): 0.000177312636644, (0, 2): 0.0784441127014, (1, 2): -0.00215588303243,
            (2, 2): 2.36088700884e-05, (0, 3): -0.000405512674846, (1, 3): -3.13646003162e-05,
            (0, 4): 4.33614960414e-05},
    "lon": {(0, 0): -627.761057239, (1, 0): 54.328406158, (2, 0): -1.76922761394, (3, 0): 0.0255930720107,
            (4, 0): -0.000139270508653, (0, 1): -20.6982488661, (1, 1): 1.28255214894, (2, 1): -0.0268720838376,
            (3, 1): 0.000195330954432, (0, 2): 0.0258153050703, (1, 2): 0.00368580306736,
            (2, 2): -9.0244866944e-05, (0, 3): -0.00837907825418, (1, 3): 0.000189997235403,
            (0, 4): -2.19831047609e-05},
}

SHIFT23 = {
    "lat": [(-2.65261, 0, 0), (2.06392, 1, 0), (0.77921, 0, 1), (0.26743, 2, 0), (0.10706, 1, 1),
            (0.76407, 3, 0), (-0.9543, 2, 1), (0.17197, 4, 0), (1.04974, 4, 1), (-0.22899, 5, 2),
            (-0.05401, 0, 8), (-0.78909, 9, 0), (-0.10572, 2, 7), (0.05283, 1, 9), (0.02445, 3, 9)],
    "lon": [(-4.13447, 0, 0), (-1.50572, 1, 0), (1.94075, 0, 1), (-1.376, 2, 0), (1.98425, 1, 1),
            (0.30068, 0, 2), (-2.31939, 3, 0), (-1.70401, 4, 0), (-5.48711, 1, 3), (7.41956, 5, 0),
            (-1.61351, 2, 3), (5.92923, 1, 4), (-1.97974, 0, 5), (1.57701, 6, 0), (-6.52522, 3, 3),
            (16.85976, 2, 4), (-1.79701, 1, 5), (-3.08344, 7, 0), (-14.32516, 6, 1), (4.49096, 4, 4),
            (9.9875, 8, 1), (7.80215, 7, 2), (-2.26917, 2, 7), (0.16438, 0, 9), (-17.45428, 4, 6),
            (-8.25844, 9, 2), (5.28734, 8, 3), (8.87141, 5, 7), (-3.48015, 9, 4), (0.71041, 4, 9)],
}


def matrix(terms):
    c = np.zeros((5, 5))
    for (i, j), value in terms.items():
        c[i, j] = value
    return c


def sparse(terms, e, f):
    t = np.array(terms)
    return float(np.sum(t[:, 0] * e ** t[:, 1] * f ** t[:, 2]))


def shifts(lat, lon):
    s12 = [-np.polynomial.polynomial.polyval2d(lat, lon, matrix(SHIFT12[k])) for k in ("lat", "lon")]
    e, f = (lat - 52) * 0.05235988, (lon - 10) * 0.05235988
    s23 = [sparse(SHIFT23[k], e, f) for k in ("lat", "lon")]
    s34 = [-(0.06914 * lon + 0.03808 * lat - 4.30836), -(0.00448 * lon - 0.13721 * lat + 0.41574)]
    s14 = [-(0.03051 * lon + 0.45799 * lat - 20.79045), -(0.57098 * lon - 0.07783 * lat - 3.99976)]
    return s12 + s23 + s34 + s14


def main(argv):
    values = [float(v) for v in argv[1:]]
    if not values or len(values) % 2:
        sys.stderr.write(__doc__)
        return 2
    for lat, lon in zip(values[0::2], values[1::2]):
        print(" ".join("%.12f" % v for v in shifts(lat, lon)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
