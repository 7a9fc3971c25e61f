// TriDiagonalMatrixF.cpp: storage, element access, the tridiagonal solve and display.
#include "puzzle/view/TriDiagonalMatrixF.h"

#include <cstdio>
#include <stdexcept>

namespace Tessary {
namespace {

// Formats one entry as a composite-format item "{0<fmt>}" would: ":Fn"/":Nn" fixed digits,
// ":En" exponent, anything else the shortest round-trip form.
std::string FormatEntry(float v, const std::string& fmt) {
    char buf[64];
    std::string pattern = fmt;
    if (!pattern.empty() && pattern[0] == ':') pattern.erase(0, 1);
    if (!pattern.empty() && (pattern[0] == 'F' || pattern[0] == 'f' || pattern[0] == 'N' || pattern[0] == 'n')) {
        int digits = pattern.size() > 1 ? std::atoi(pattern.c_str() + 1) : 2;
        std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    } else if (!pattern.empty() && (pattern[0] == 'E' || pattern[0] == 'e')) {
        int digits = pattern.size() > 1 ? std::atoi(pattern.c_str() + 1) : 6;
        std::snprintf(buf, sizeof buf, pattern[0] == 'E' ? "%.*E" : "%.*e", digits, static_cast<double>(v));
    } else {
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    }
    return buf;
}

}  // namespace

TriDiagonalMatrixF::TriDiagonalMatrixF(int n) : A(n, 0.0f), B(n, 0.0f), C(n, 0.0f) {}

float TriDiagonalMatrixF::Get(int row, int col) const {
    if (row == col) return B[row];
    if (col == row + 1) return C[row];
    if (col == row - 1) return A[row];
    return 0.0f;
}

void TriDiagonalMatrixF::Set(int row, int col, float value) {
    if (row == col) B[row] = value;
    else if (col == row + 1) C[row] = value;
    else if (col == row - 1) A[row] = value;
    else throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
}

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    int n = N();
    if (static_cast<int>(d.size()) != n) throw std::invalid_argument("The input d is not the same size as this matrix.");
    std::vector<float> cPrime(n), dPrime(n), x(n);
    if (n == 0) return x;
    cPrime[0] = C[0] / B[0];
    for (int i = 1; i < n; ++i) cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);
    dPrime[0] = d[0] / B[0];
    for (int i = 1; i < n; ++i) dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);
    x[n - 1] = dPrime[n - 1];
    for (int i = n - 2; i >= 0; --i) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

std::string TriDiagonalMatrixF::ToDisplayString(const std::string& fmt, const std::string& prefix) const {
    int n = N();
    if (n == 0) return prefix + "0x0 Matrix";
    std::string out;
    for (int row = 0; row < n; ++row) {
        out += prefix;
        for (int col = 0; col < n; ++col) {
            if (col > 0) out += ", ";
            out += FormatEntry(Get(row, col), fmt);
        }
        out += "\n";
    }
    return out;
}

}  // namespace Tessary
