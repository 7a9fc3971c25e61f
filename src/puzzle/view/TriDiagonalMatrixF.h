// TriDiagonalMatrixF.h: a tridiagonal matrix (three diagonals) and its direct solver, used to
// find the knot slopes of a cubic spline.
#pragma once

#include <string>
#include <vector>

namespace Tessary {

class TriDiagonalMatrixF {
public:
    std::vector<float> A;  // sub-diagonal; A[0] is unused
    std::vector<float> B;  // main diagonal
    std::vector<float> C;  // super-diagonal; C[N-1] is unused

    TriDiagonalMatrixF() = default;
    explicit TriDiagonalMatrixF(int n);

    int N() const { return static_cast<int>(A.size()); }

    // Reading off the three diagonals gives 0.
    float Get(int row, int col) const;
    // Throws std::invalid_argument off the three diagonals.
    void Set(int row, int col, float value);

    // Solves M·x = d without pivoting (the spline's matrices are diagonally dominant).
    // Throws std::invalid_argument when d's length differs from N.
    std::vector<float> Solve(const std::vector<float>& d) const;

    // One line per row, every column, each entry formatted as "{0" + fmt + "}" (fmt like ":F2",
    // ",8:E3" or "" for the shortest text that reads back as the same float; the same text in
    // every locale), joined by ", ". Throws std::invalid_argument for a format it cannot read.
    std::string ToDisplayString(const std::string& fmt, const std::string& prefix) const;
};

}  // namespace Tessary
