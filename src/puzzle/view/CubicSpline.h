// CubicSpline.h: a cubic spline fitted through knots by solving a tridiagonal system, and its
// parametric form that smooths a 2-D polyline against its cumulative chord length.
//
// Errors (unfitted evaluation, unsorted x, infinite slopes, a vector too small to normalise)
// are thrown as std::invalid_argument with their messages; callers that only pass sorted,
// distinct knots and NaN slopes never see them.
#pragma once

#include <limits>
#include <vector>

namespace Tessary {

class CubicSpline {
public:
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

    CubicSpline() = default;
    CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope = NaN,
                float endSlope = NaN, bool debug = false);

    // x must be strictly increasing; a NaN slope gives the natural end condition there.
    void Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope = NaN,
             float endSlope = NaN, bool debug = false);
    // Values and first derivatives at sorted x (beyond the last knot the last cubic goes on).
    std::vector<float> Eval(const std::vector<float>& x, bool debug = false);
    std::vector<float> EvalSlope(const std::vector<float>& x, bool debug = false);
    std::vector<float> FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                  const std::vector<float>& xs, float startSlope = NaN,
                                  float endSlope = NaN, bool debug = false);
    static std::vector<float> Compute(const std::vector<float>& x, const std::vector<float>& y,
                                      const std::vector<float>& xs, float startSlope = NaN,
                                      float endSlope = NaN, bool debug = false);

    // Resamples the polyline (x, y) at nOutputPoints evenly spaced chord-length positions.
    static void FitParametric(const std::vector<float>& x, const std::vector<float>& y,
                              int nOutputPoints, std::vector<float>& xs, std::vector<float>& ys,
                              float firstDx = NaN, float firstDy = NaN, float lastDx = NaN,
                              float lastDy = NaN);
    static void NormalizeVector(float& dx, float& dy);

    const std::vector<float>& a() const { return a_; }
    const std::vector<float>& b() const { return b_; }

private:
    void CheckAlreadyFitted() const;
    int GetNextXIndex(float x);
    float EvalSpline(float x, int j, bool debug = false) const;

    std::vector<float> a_, b_;          // per-interval shape coefficients (n - 1)
    std::vector<float> xOrig_, yOrig_;  // the knots
    int lastIndex_ = 0;                 // evaluation walks forward from here
    bool fitted_ = false;
};

}  // namespace Tessary
