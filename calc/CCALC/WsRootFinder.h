// The root finder of the water and steam library: a secant method that keeps
// a regula-falsi style pair of points, with an Illinois-like safeguard.
// Its working values belong to the call, so it may be nested: the region 3
// temperature iterations run it on residuals that run it again.
#pragma once

namespace ws {

// A residual: the value of an equation at x for the second state variable
// `other`, less `target`.
using Residual = double (*)(double x, double other, double target);

enum FindRootStatus { kRootFound = 0, kRootNotConverged = 1, kRootEqualResiduals = 3 };

// Solves f(x, other, target) = 0 starting from the points x0 and x1, at most
// 40 steps; converged when a step changes x by less than tol relative (or
// absolute where |x| < 1e-8). Writes the status; returns the last point
// computed (x0's partner point a when the residuals became equal).
double FindRoot(double x0, double x1, Residual f, double target, double other, double tol,
                int& status);

} // namespace ws
