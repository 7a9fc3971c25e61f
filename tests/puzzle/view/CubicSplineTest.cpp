// CubicSplineTest.cpp: the spline against an independent natural-spline solution, explicit end
// slopes, the parametric resampling, the tridiagonal solver and every error message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "puzzle/view/CubicSpline.h"
#include "puzzle/view/TriDiagonalMatrixF.h"

using namespace Tessary;

namespace {

// Natural cubic spline through the knots by the second-derivative formulation, in double.
double NaturalSplineReference(const std::vector<double>& x, const std::vector<double>& y,
                              double at) {
    // The knots must rise strictly, because their distances are divisors, and there must be at
    // least two. n knots give n - 1 pieces: b and d hold one value per piece, c one per knot.
    size_t n = x.size();
    // The starting values already state the natural ends: c stays 0 at the last knot, and l = 1
    // with mu = z = 0 makes it 0 at the first.
    std::vector<double> h(n - 1), alpha(n, 0), l(n, 1), mu(n, 0), z(n, 0), c(n, 0), b(n - 1),
        d(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) h[i] = x[i + 1] - x[i];
    for (size_t i = 1; i + 1 < n; ++i)
        alpha[i] = 3 / h[i] * (y[i + 1] - y[i]) - 3 / h[i - 1] * (y[i] - y[i - 1]);
    // Forward elimination of the tridiagonal system for c. Each row uses mu and z of the row
    // before it, so the order must be ascending.
    for (size_t i = 1; i + 1 < n; ++i) {
        l[i] = 2 * (x[i + 1] - x[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    // Back substitution runs from the last piece down, since c[j] needs c[j + 1]. Testing before
    // the decrement lets the unsigned index reach 0 and stop: four knots give 2, 1, 0.
    for (size_t j = n - 1; j-- > 0;) {
        c[j] = z[j] - mu[j] * c[j + 1];
        b[j] = (y[j + 1] - y[j]) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
        d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
    }
    // Finds the piece holding the point, staying on the last one beyond the final knot. With knots
    // 0, 1, 2.5 and 4, the point 1.7 gives j = 1 and t = 0.7.
    size_t j = 0;
    while (j + 2 < n && at > x[j + 1]) ++j;
    double t = at - x[j];
    return y[j] + b[j] * t + c[j] * t * t + d[j] * t * t * t;
}

TEST(CubicSplineTest, NaturalSplineThroughFourPointsMatchesReference) {
    std::vector<float> x{0, 1, 2.5f, 4}, y{1, 3, 2, 5};
    // The points cover all four knots and one place inside each of the three pieces.
    std::vector<float> xs{0, 0.5f, 1, 1.7f, 2.5f, 3.2f, 4};
    std::vector<float> got = CubicSpline::Compute(x, y, xs);
    for (size_t i = 0; i < xs.size(); ++i) {
        // These knots are exact in both float and double, so the two solutions start from the same
        // data and differ by rounding alone.
        double want = NaturalSplineReference({0, 1, 2.5, 4}, {1, 3, 2, 5}, xs[i]);
        EXPECT_NEAR(got[i], want, 1e-4) << "at x = " << xs[i];
    }
}

TEST(CubicSplineTest, ExplicitSlopesAreHonouredAtTheEnds) {
    CubicSpline s({0, 1, 3}, {0, 2, 1}, 0.5f, -2.0f);
    std::vector<float> slopes = s.EvalSlope({0, 3});
    EXPECT_NEAR(slopes[0], 0.5f, 1e-5);
    EXPECT_NEAR(slopes[1], -2.0f, 1e-5);
    // Forcing the end slopes must not pull the curve off its knots.
    std::vector<float> values = s.Eval({0, 1, 3});
    EXPECT_NEAR(values[0], 0, 1e-6);
    EXPECT_NEAR(values[1], 2, 1e-6);
    EXPECT_NEAR(values[2], 1, 1e-6);
}

TEST(CubicSplineTest, TwoKnotNaturalFitIsAStraightLine) {
    // The line rises by 4 over a width of 2, so slope 2 from 1 gives 2 at x = 0.5 and 3 at x = 1.
    std::vector<float> v = CubicSpline::Compute({0, 2}, {1, 5}, {0, 0.5f, 1, 2});
    EXPECT_NEAR(v[1], 2, 1e-6);
    EXPECT_NEAR(v[2], 3, 1e-6);
    EXPECT_NEAR(v[3], 5, 1e-6);
}

TEST(CubicSplineTest, ParametricFitStartsAtTheFirstPointAndEndsAtTheLast) {
    std::vector<float> xs, ys;
    // The path turns a right angle and x stays at 10 on its second leg, so y cannot be fitted as a
    // function of x. The results come back through xs and ys.
    CubicSpline::FitParametric({0, 10, 10}, {0, 0, 10}, 12, xs, ys);
    ASSERT_EQ(xs.size(), 12u);
    EXPECT_FLOAT_EQ(xs.front(), 0);
    EXPECT_FLOAT_EQ(ys.front(), 0);
    EXPECT_NEAR(xs.back(), 10, 1e-3);
    EXPECT_NEAR(ys.back(), 10, 1e-3);
}

TEST(CubicSplineTest, ErrorsCarryTheirMessages) {
    // Gives the exception's text, or "no error" when nothing is thrown, so a missing throw shows
    // up as a plain text difference. Another exception type passes through and fails the test.
    auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "no error";
    };
    CubicSpline unfitted;
    EXPECT_EQ(message([&] { unfitted.Eval({0}); }), "Fit must be called before you can evaluate.");
    CubicSpline s({0, 1, 2}, {0, 1, 0});
    // A point before the first knot gets the same message as points in falling order.
    EXPECT_EQ(message([&] { s.Eval({-1}); }), "The X values to evaluate must be sorted.");
    EXPECT_EQ(message([&] { s.Eval({1.5f, 0.5f}); }), "The X values to evaluate must be sorted.");
    EXPECT_EQ(message([&] {
                  // The start slope alone is infinite, though the message names both.
                  s.Fit({0, 1}, {0, 1}, INFINITY);
              }),
              "startSlope and endSlope cannot be infinity.");
    // A zero vector has no direction, and its length cannot serve as a divisor.
    float dx = 0, dy = 0;
    EXPECT_EQ(message([&] { CubicSpline::NormalizeVector(dx, dy); }),
              "The input vector is too small to be normalized.");
    TriDiagonalMatrixF m(3);
    EXPECT_EQ(message([&] {
                  m.Solve({1, 2});
              }),
              "The input d is not the same size as this matrix.");
    // Row 0, column 2 lies two places off the main diagonal, outside the three that can be set.
    EXPECT_EQ(message([&] { m.Set(0, 2, 1); }),
              "Only the main, super, and sub diagonals can be set.");
}

TEST(CubicSplineTest, NanSlopesNormaliseToNan) {
    float dx = CubicSpline::NaN, dy = 3;
    // One NaN makes the length NaN, which spreads to the finite component as well. NaN does not
    // compare as less than a limit, so the error for short vectors is not raised.
    CubicSpline::NormalizeVector(dx, dy);
    EXPECT_TRUE(std::isnan(dx));
    EXPECT_TRUE(std::isnan(dy));
}

TEST(TriDiagonalMatrixFTest, SolvesAndDisplays) {
    TriDiagonalMatrixF m(3);
    m.Set(0, 0, 2);
    m.Set(0, 1, 1);
    m.Set(1, 0, 1);
    m.Set(1, 1, 3);
    m.Set(1, 2, 1);
    m.Set(2, 1, 1);
    m.Set(2, 2, 2);
    std::vector<float> x = m.Solve({3, 5, 3});  // solution (1, 1, 1)
    for (float v : x) EXPECT_NEAR(v, 1, 1e-6);
    // Reading outside the three diagonals gives 0, while setting there is an error.
    EXPECT_EQ(m.Get(0, 2), 0);
    EXPECT_EQ(m.ToDisplayString(":F1", "  "),
              "  2.0, 1.0, 0.0\n  1.0, 3.0, 1.0\n  0.0, 1.0, 2.0\n");
    // With no rows the prefix is followed by the size text, and no line feed is added.
    EXPECT_EQ(TriDiagonalMatrixF(0).ToDisplayString("", "M: "), "M: 0x0 Matrix");
}

// Each entry is formatted as the item "{0" + fmt + "}" formats a float, the same in every
// locale; the default is the shortest text that reads back as the same float.
TEST(TriDiagonalMatrixFTest, DisplaysEntriesWithTheFormatItem) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* fmt;
        const char* shown;
    };
    // Halves round away from zero: 2.5 gives 3 and 0.125 gives 0.13, where rounding to even would
    // give 2 and 0.12. The float nearest 1234567.891 is 1234567.875, hence the .88. In the default
    // format 16777216 needs all eight digits and stays plain, while 1e7 becomes 1E+07. A positive
    // width pads on the left, a negative one on the right.
    const Case cases[] = {
        {1234567.0f, "", "1234567"},
        {1.23456789e6f, "", "1234567.9"},
        {-60, "", "-60"},
        {0.1f, "", "0.1"},
        {0, "", "0"},
        {0.0001f, "", "0.0001"},
        {1e-5f, "", "1E-05"},
        {1e9f, "", "1E+09"},
        {1e7f, "", "1E+07"},
        {16777216.0f, "", "16777216"},
        {123456789.0f, "", "1.2345679E+08"},
        {1.5f, ":R", "1.5"},
        {2.5f, ":F0", "3"},
        {0.125f, ":F2", "0.13"},
        {-1.5f, ":F1", "-1.5"},
        {1234567.891f, ":F", "1234567.88"},
        {1234567.891f, ":N2", "1,234,567.88"},
        {999.999f, ":N2", "1,000.00"},
        {1234.5f, ":E2", "1.23E+003"},
        {1234.5f, ":e", "1.234500e+003"},
        {0.5f, ":P1", "50.0 %"},
        {3.14159f, ":G3", "3.14"},
        {1234567.0f, ":G3", "1.23E+06"},
        {1.5f, ",6:F1", "   1.5"},
        {1.5f, ",-6", "1.5   "},
        {inf, "", "Infinity"},
        {-inf, ":F2", "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
    };
    for (const Case& c : cases) {
        // A 1 × 1 matrix prints as the prefix, one entry and a line feed, so no separator gets in
        // the way of the comparison.
        TriDiagonalMatrixF m(1);
        m.Set(0, 0, c.value);
        EXPECT_EQ(m.ToDisplayString(c.fmt, "> "), std::string("> ") + c.shown + "\n")
            << c.value << " with \"" << c.fmt << "\"";
    }
    TriDiagonalMatrixF m(1);
    // In order: an unknown letter, a missing colon, a width that is no number, a width that is too
    // large and a precision that is too large.
    for (const char* bad : {":X", "F2", ",wide", ",1000000", ":F100"})
        EXPECT_THROW(m.ToDisplayString(bad, ""), std::invalid_argument) << bad;
}

}  // namespace
