// CubicSpline.cpp: fitting, evaluation and the parametric resampling of a polyline.
#include "puzzle/view/CubicSpline.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "puzzle/view/TriDiagonalMatrixF.h"

namespace Tessary {

CubicSpline::CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope,
                         float endSlope, bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
}

void CubicSpline::CheckAlreadyFitted() const {
    if (!fitted_) throw std::invalid_argument("Fit must be called before you can evaluate.");
}

// Moves a cursor forward through the segments, so a sorted batch is evaluated in one pass. With
// knots 0, 1, 2, x = 1 stays in segment 0 because the comparison is strict, and x = 5 stops at
// segment 1, which is then extrapolated. An x before the current segment's start, or before the
// first knot, throws.
int CubicSpline::GetNextXIndex(float x) {
    if (x < xOrig_[lastIndex_]) throw std::invalid_argument("The X values to evaluate must be sorted.");
    int n = static_cast<int>(xOrig_.size());
    while (lastIndex_ < n - 2 && xOrig_[lastIndex_ + 1] < x) ++lastIndex_;
    return lastIndex_;
}

float CubicSpline::EvalSpline(float x, int j, bool debug) const {
    float dx = xOrig_[j + 1] - xOrig_[j];
    float t = (x - xOrig_[j]) / dx;
    // The straight line between the two knots plus a bend whose factor t * (1 - t) is zero at both
    // ends, so the curve passes through every fitted point.
    float y = (1 - t) * yOrig_[j] + t * yOrig_[j + 1] + t * (1 - t) * (a_[j] * (1 - t) + b_[j] * t);
    if (debug) std::cout << "xs = " << x << ", j = " << j << ", t = " << t << std::endl;
    return y;
}

// Solves for the slope at each point, then turns the slopes into two bend coefficients per
// segment. It needs at least two points, x strictly increasing and y as long as x, because each
// row divides by the gap between neighbours.
void CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope,
                      float endSlope, bool /*debug*/) {
    if (std::isinf(startSlope) || std::isinf(endSlope))
        throw std::invalid_argument("startSlope and endSlope cannot be infinity.");
    xOrig_ = x;
    yOrig_ = y;
    int n = static_cast<int>(x.size());
    TriDiagonalMatrixF m(n);
    std::vector<float> r(n, 0.0f);

    // NaN means no slope was given: this row then makes the second derivative zero at the first
    // point, a natural end. Otherwise the row simply reads k[0] = startSlope.
    if (std::isnan(startSlope)) {
        float dx1 = x[1] - x[0];
        m.C[0] = 1.0f / dx1;
        m.B[0] = 2.0f * m.C[0];
        r[0] = 3 * (y[1] - y[0]) / (dx1 * dx1);
    } else {
        m.B[0] = 1;
        r[0] = startSlope;
    }
    // Each inner row makes the second derivatives of the two neighbouring segments agree at point
    // i. With two points there are no inner rows.
    for (int i = 1; i < n - 1; ++i) {
        float dx1 = x[i] - x[i - 1];
        float dx2 = x[i + 1] - x[i];
        m.A[i] = 1.0f / dx1;
        m.C[i] = 1.0f / dx2;
        m.B[i] = 2.0f * (m.A[i] + m.C[i]);
        float dy1 = y[i] - y[i - 1];
        float dy2 = y[i + 1] - y[i];
        r[i] = 3 * (dy1 / (dx1 * dx1) + dy2 / (dx2 * dx2));
    }
    if (std::isnan(endSlope)) {
        float dx1 = x[n - 1] - x[n - 2];
        float dy1 = y[n - 1] - y[n - 2];
        m.A[n - 1] = 1.0f / dx1;
        m.B[n - 1] = 2.0f * m.A[n - 1];
        r[n - 1] = 3 * (dy1 / (dx1 * dx1));
    } else {
        m.B[n - 1] = 1;
        r[n - 1] = endSlope;
    }

    std::vector<float> k = m.Solve(r);
    a_.assign(n - 1, 0.0f);
    b_.assign(n - 1, 0.0f);
    for (int i = 1; i < n; ++i) {
        float dx = x[i] - x[i - 1];
        float dy = y[i] - y[i - 1];
        // Both coefficients measure how far the end slopes depart from the chord. For (0,0),
        // (1,1), (2,0) with natural ends, k is 1.5, 0, -1.5, so the first segment gets a = 0.5 and
        // b = 1, and x = 0.5 evaluates to 0.6875.
        a_[i - 1] = k[i - 1] * dx - dy;
        b_[i - 1] = -k[i] * dx + dy;
    }
    fitted_ = true;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& x, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> y(x.size());
    // Rewinds the cursor so each call may start again from the first segment. The cursor is a
    // member, so two threads must not evaluate the same spline at once.
    lastIndex_ = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        int j = GetNextXIndex(x[i]);
        y[i] = EvalSpline(x[i], j, debug);
    }
    return y;
}

std::vector<float> CubicSpline::EvalSlope(const std::vector<float>& x, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> q(x.size());
    lastIndex_ = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        int j = GetNextXIndex(x[i]);
        float dx = xOrig_[j + 1] - xOrig_[j];
        float dy = yOrig_[j + 1] - yOrig_[j];
        float t = (x[i] - xOrig_[j]) / dx;
        // The derivative of the EvalSpline formula, divided by dx because t runs from 0 to 1 over
        // the segment. At t = 0 it reduces to (dy + a) / dx, the fitted slope k[j].
        q[i] = dy / dx + (1 - 2 * t) * (a_[j] * (1 - t) + b_[j] * t) / dx + t * (1 - t) * (b_[j] - a_[j]) / dx;
        if (debug) std::cout << "[" << i << "]: xs = " << x[i] << ", j = " << j << ", t = " << t << std::endl;
    }
    return q;
}

std::vector<float> CubicSpline::FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                           const std::vector<float>& xs, float startSlope, float endSlope,
                                           bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
    return Eval(xs, debug);
}

std::vector<float> CubicSpline::Compute(const std::vector<float>& x, const std::vector<float>& y,
                                        const std::vector<float>& xs, float startSlope, float endSlope,
                                        bool debug) {
    CubicSpline spline;
    return spline.FitAndEval(x, y, xs, startSlope, endSlope, debug);
}

void CubicSpline::NormalizeVector(float& dx, float& dy) {
    // One missing component makes the whole direction missing, so the x and y splines in
    // FitParametric both get a natural end.
    if (std::isnan(dx) || std::isnan(dy)) {
        dx = dy = NaN;
        return;
    }
    float r = std::sqrt(dx * dx + dy * dy);
    if (r <= 1.4e-45f) throw std::invalid_argument("The input vector is too small to be normalized.");
    dx /= r;
    dy /= r;
}

void CubicSpline::FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    int n = static_cast<int>(x.size());
    std::vector<float> dists(n, 0.0f);
    // Distance along the polyline becomes the parameter, so the path may turn back in x. Points
    // (0,0), (3,4), (3,10) give 0, 5, 11. Consecutive points must differ, or Fit would meet a zero
    // gap.
    for (int i = 1; i < n; ++i) {
        float dx = x[i] - x[i - 1];
        float dy = y[i] - y[i - 1];
        dists[i] = dists[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    // Needs at least two output points; a length of 11 with 12 points gives steps of 1.
    float dt = dists[n - 1] / (nOutputPoints - 1);
    std::vector<float> times(nOutputPoints, 0.0f);
    for (int i = 1; i < nOutputPoints; ++i) times[i] = times[i - 1] + dt;

    NormalizeVector(firstDx, firstDy);
    NormalizeVector(lastDx, lastDy);

    CubicSpline xSpline(dists, x, firstDx / dt, lastDx / dt);
    xs = xSpline.Eval(times);
    // Uses the same distances and times as the x spline, so xs[i] and ys[i] belong to the same
    // point of the curve.
    CubicSpline ySpline(dists, y, firstDy / dt, lastDy / dt);
    ys = ySpline.Eval(times);
}

}  // namespace Tessary
