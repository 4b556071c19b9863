// Secant root finder with a regula-falsi choice of the kept point and an
// Illinois-like step when the pair stops shrinking around the root.
#include "calc/CCALC/WsRootFinder.h"

#include <cmath>

namespace ws {
namespace {

constexpr int kMaxSteps = 40;

bool Converged(double x, double a, double tol)
{
    return std::fabs(x) < 1e-8 ? std::fabs(x - a) < tol : std::fabs((x - a) / x) < tol;
}

// The working pair: the current point a and the other point b.
struct Pair {
    double a, fa, b, fb;

    // Takes x as the new current point; the old current point becomes the
    // partner when fx·fb is at least fx·fa (the pair then brackets better).
    void Take(double x, double fx, bool keepOldAsPartner)
    {
        if (keepOldAsPartner) {
            b = a;
            fb = fa;
        }
        a = x;
        fa = fx;
    }
};

} // namespace

double FindRoot(double x0, double x1, Residual f, double target, double other, double tol,
                int& status)
{
    Pair w{x0, f(x0, other, target), x1, f(x1, other, target)};
    double x = x0;
    for (int step = 0; step < kMaxSteps; ++step) {
        if (w.fa == w.fb) {
            status = kRootEqualResiduals;
            return w.a;
        }
        x = w.a + w.fa * (w.b - w.a) / (w.fa - w.fb);
        if (x < 0)
            x = (w.a + w.b) / 2;
        if (Converged(x, w.a, tol)) {
            status = kRootFound;
            return x;
        }
        double fx = f(x, other, target);
        const double mid = (w.a + w.b) / 2;
        double P = fx * w.fa, Q = fx * w.fb;
        if (P < 0 && Q < 0) {
            P = std::fabs(P);
            Q = std::fabs(Q);
        }
        w.Take(x, fx, Q >= P);

        // The old midpoint lies strictly inside the new pair: the pair is
        // not shrinking fast enough, so take an extra, safer step.
        if ((mid - w.b) * (mid - w.a) < 0) {
            const double r = std::fabs(w.fa / w.fb);
            int mode = 0;
            if (r <= 0.3) {
                x = w.a + (w.b - w.a) * 1.5 * r;
                mode = 1;
            } else if (r >= 3) {
                x = w.a;
                mode = 2;
            } else {
                x = (w.a + w.b) / 2;
            }
            fx = f(x, other, target);
            if ((mode == 1 && fx * w.fa >= 0) || (mode == 2 && fx * w.fb >= 0)) {
                x = (w.a + w.b) / 2;
                fx = f(x, other, target);
            }
            w.Take(x, fx, fx * w.fb >= fx * w.fa);
        }
    }
    status = kRootNotConverged;
    return x;
}

} // namespace ws
