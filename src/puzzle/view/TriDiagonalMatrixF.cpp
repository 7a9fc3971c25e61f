// TriDiagonalMatrixF.cpp: storage, element access, the tridiagonal solve and display.
#include "puzzle/view/TriDiagonalMatrixF.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Tessary {
namespace {

// A float as decimal digits: value = 0.d1d2d3... × 10^scale (no leading or trailing zeros;
// no digits for zero).
struct Decimal {
    std::string digits;
    int scale = 0;
};

// Reads to_chars' scientific form, [-]d[.ddd]e±x; the sign is the caller's.
Decimal FromChars(const char* begin, const char* end) {
    Decimal d;
    const char* p = begin;
    if (p != end && *p == '-') ++p;
    int exponent = 0;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    // to_chars writes no terminating zero: the exponent is read within [p, end) only, never
    // into whatever the buffer held after it.
    if (p != end) {
        const char* e = p + 1;
        if (e != end && *e == '+') ++e;
        std::from_chars(e, end, exponent);
    }
    d.scale = exponent + 1;
    const size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// The shortest digits that read back as the same float.
Decimal Shortest(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return FromChars(buf, r.ptr);
}

// Every digit of the float's exact binary value (at most 112 significant digits).
Decimal Exact(float v) {
    char buf[192];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 150);
    return FromChars(buf, r.ptr);
}

// Keeps the first `count` digits, rounding half away from zero as the format items do.
void RoundTo(Decimal& d, int count) {
    if (count < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<size_t>(count) >= d.digits.size()) return;
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    const size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 0 : last + 1);
    if (d.digits.empty()) d.scale = 0;
}

char DigitAt(const Decimal& d, int i) {
    return i >= 0 && static_cast<size_t>(i) < d.digits.size() ? d.digits[i] : '0';
}

// Integer part, then `decimals` fraction digits; `grouped` puts a comma between thousands.
std::string Fixed(const Decimal& d, int decimals, bool grouped) {
    std::string whole;
    if (d.scale <= 0) whole = "0";
    for (int i = 0; i < d.scale; ++i) whole += DigitAt(d, i);
    if (grouped)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
    std::string out = whole;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.scale + i);
    }
    return out;
}

std::string Exponent(int e, char symbol, int minDigits) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    return std::string(1, symbol) + (e < 0 ? '-' : '+') + digits;
}

// Mantissa with `decimals` fraction digits (all of the digits when negative), then exponent.
std::string Scientific(const Decimal& d, int decimals, char symbol, int minExponentDigits) {
    std::string out(1, DigitAt(d, 0));
    const int shown = decimals >= 0 ? decimals : static_cast<int>(d.digits.size()) - 1;
    if (shown > 0) {
        out += '.';
        for (int i = 1; i <= shown; ++i) out += DigitAt(d, i);
    }
    return out + Exponent(d.digits.empty() ? 0 : d.scale - 1, symbol, minExponentDigits);
}

// The general form: plain digits unless the exponent is past `maxDigits` or below -4.
std::string General(const Decimal& d, int maxDigits, char symbol) {
    if (d.digits.empty()) return "0";
    if (d.scale > maxDigits || d.scale < -3) return Scientific(d, -1, symbol, 2);
    const int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    return Fixed(d, fraction, false);
}

// One entry formatted as the composite-format item "{0" + fmt + "}" formats a float, with the
// invariant number format (so the same text in every locale): an optional ",width" (right
// aligned; negative: left aligned) and an optional ":" standard format: "E"/"e" (exponent,
// default 6 digits), "F" (fixed, default 2), "G"/"g" (general; no digit count: the shortest
// text that reads back as the same float), "N" (fixed with thousands separators), "P"
// (percent) or "R" (round trip). No format is "G".
std::string FormatEntry(float v, const std::string& fmt) {
    std::string code;
    int width = 0;
    size_t pos = 0;
    if (pos < fmt.size() && fmt[pos] == ',') {
        size_t end = fmt.find(':', pos);
        if (end == std::string::npos) end = fmt.size();
        const std::string number = fmt.substr(pos + 1, end - pos - 1);
        const char* first = number.data();
        const char* last = first + number.size();
        while (first != last && *first == ' ') ++first;
        while (last != first && last[-1] == ' ') --last;
        auto r = std::from_chars(first, last, width);
        // The same bound on the width as the format items have.
        if (first == last || r.ec != std::errc() || r.ptr != last || width <= -1000000 ||
            width >= 1000000)
            throw std::invalid_argument("Invalid alignment in the format \"" + fmt + "\".");
        pos = end;
    }
    if (pos < fmt.size()) {
        if (fmt[pos] != ':') throw std::invalid_argument("Invalid format item \"{0" + fmt + "}\".");
        code = fmt.substr(pos + 1);
    }

    const char kind = code.empty() ? 'G' : code[0];
    int precision = -1;
    if (code.size() > 1) {
        const char* first = code.data() + 1;
        const char* last = code.data() + code.size();
        auto r = std::from_chars(first, last, precision);
        if (r.ec != std::errc() || r.ptr != last || precision > 99)
            throw std::invalid_argument("Unsupported number format \"" + code + "\".");
    }

    std::string body;
    bool negative = std::signbit(v);
    if (std::isnan(v)) {
        body = "NaN";
        negative = false;
    } else if (std::isinf(v)) {
        body = "Infinity";
    } else {
        switch (kind) {
            case 'G':
            case 'g':
            case 'R':
            case 'r': {
                Decimal d;
                int maxDigits;
                if (precision > 0 && (kind == 'G' || kind == 'g')) {
                    d = Exact(v);
                    RoundTo(d, precision);
                    maxDigits = precision;
                } else {
                    // Plain digits up to the float's 7 significant digits, or as many as the
                    // value needs ("-60", not "-6E+01"; "1234567.9"; "1E+07").
                    d = Shortest(v);
                    maxDigits = std::max(static_cast<int>(d.digits.size()), 7);
                }
                body = General(d, maxDigits, kind == 'g' ? 'e' : 'E');
                break;
            }
            case 'F':
            case 'f':
            case 'N':
            case 'n':
            case 'P':
            case 'p': {
                const int decimals = precision >= 0 ? precision : 2;
                Decimal d = Exact(v);
                const bool percent = kind == 'P' || kind == 'p';
                if (percent && !d.digits.empty()) d.scale += 2;
                RoundTo(d, d.scale + decimals);
                body = Fixed(d, decimals, kind != 'F' && kind != 'f');
                if (percent) body += " %";
                break;
            }
            case 'E':
            case 'e': {
                const int decimals = precision >= 0 ? precision : 6;
                Decimal d = Exact(v);
                RoundTo(d, decimals + 1);
                body = Scientific(d, decimals, kind, 3);
                break;
            }
            default:
                throw std::invalid_argument("Unsupported number format \"" + code + "\".");
        }
    }
    std::string out = negative ? "-" + body : body;
    const size_t pad = static_cast<size_t>(width < 0 ? -width : width);
    if (out.size() < pad) {
        if (width > 0)
            out.insert(0, pad - out.size(), ' ');
        else
            out.append(pad - out.size(), ' ');
    }
    return out;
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
    if (row == col)
        B[row] = value;
    else if (col == row + 1)
        C[row] = value;
    else if (col == row - 1)
        A[row] = value;
    else
        throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
}

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    int n = N();
    if (static_cast<int>(d.size()) != n)
        throw std::invalid_argument("The input d is not the same size as this matrix.");
    std::vector<float> cPrime(n), dPrime(n), x(n);
    if (n == 0) return x;
    cPrime[0] = C[0] / B[0];
    for (int i = 1; i < n; ++i) cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);
    dPrime[0] = d[0] / B[0];
    for (int i = 1; i < n; ++i)
        dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);
    x[n - 1] = dPrime[n - 1];
    for (int i = n - 2; i >= 0; --i) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

std::string TriDiagonalMatrixF::ToDisplayString(const std::string& fmt,
                                                const std::string& prefix) const {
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
