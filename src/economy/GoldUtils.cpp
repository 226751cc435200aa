#include "economy/GoldUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

namespace Nimbra {

const std::array<int, GoldUtils::kUnitCount> GoldUtils::s_digitNum = {0,  4,  8,  12, 16, 20,
                                                                      24, 28, 32, 36, 40, 44};
const std::array<const char*, GoldUtils::kUnitCount> GoldUtils::s_digitCN = {
    "", "万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧", "正", "载"};

namespace {

// 10^s_digitNum[i] as literals, so each is the double nearest the power.
constexpr std::array<double, GoldUtils::kUnitCount> kPowers = {1e0,  1e4,  1e8,  1e12, 1e16, 1e20,
                                                               1e24, 1e28, 1e32, 1e36, 1e40, 1e44};

struct General4 {
    std::string text;
    int exponent = 0;  // decimal exponent after rounding to four digits
};

// `value` (positive, finite) with at most four significant digits in the
// general form: fixed notation without trailing zeros while the exponent is
// -5 to 3, else "d.dddE+XX".
General4 FormatGeneral4(double value) {
    // "d.ddde±X": correctly rounded to four significant digits.
    const std::string sci = fmt::format("{:.3e}", value);
    const std::size_t e = sci.find('e');
    General4 out;
    out.exponent = std::atoi(sci.c_str() + e + 1);
    // The significant digits without the point, trailing zeros dropped.
    char digits[4] = {sci[0], sci[2], sci[3], sci[4]};
    std::size_t count = 4;
    while (count > 1 && digits[count - 1] == '0') --count;
    const std::string_view sig(digits, count);

    std::string& text = out.text;
    if (out.exponent >= 4 || out.exponent < -5) {
        text.push_back(sig[0]);
        if (count > 1) {
            text.push_back('.');
            text.append(sig.substr(1));
        }
        fmt::format_to(std::back_inserter(text), "E{}{:02}", out.exponent < 0 ? '-' : '+',
                       std::abs(out.exponent));
    } else if (out.exponent < 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-out.exponent - 1), '0');
        text.append(sig);
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(out.exponent) + 1;
        text.append(sig.substr(0, std::min(intDigits, count)));
        if (count <= intDigits) {
            text.append(intDigits - count, '0');
        } else {
            text.push_back('.');
            text.append(sig.substr(intDigits));
        }
    }
    return out;
}

// A whole number, halves away from zero; never "-0".
std::string FormatWhole(double num) {
    if (std::isnan(num)) return "0";
    if (std::isinf(num)) return num > 0 ? "∞" : "-∞";
    double whole = std::round(num);
    if (whole == 0) whole = 0;  // drops the sign of -0
    return fmt::format("{:.0f}", whole);
}

}  // namespace

std::string GoldUtils::ConvertNumAbbreviation(double num) {
    // The highest unit whose power the amount exceeds strictly; 10000 itself
    // stays "10000". Compared on the amount rather than on its logarithm, so
    // amounts next to a power are not moved by the logarithm's rounding.
    // Zero, negative amounts and NaN exceed none.
    int k = 0;
    for (int i = kUnitCount - 1; i > 0; --i) {
        if (num > kPowers[static_cast<std::size_t>(i)]) {
            k = i;
            break;
        }
    }
    if (k == 0) return FormatWhole(num);
    if (std::isinf(num)) return std::string("∞") + s_digitCN[kUnitCount - 1];

    General4 m = FormatGeneral4(num / kPowers[static_cast<std::size_t>(k)]);
    // Just below a unit boundary (99,995,000 up to 100,000,000 for 亿) the
    // four digits round up to 10000 of the lower unit: that is 1 of the next
    // unit, and shows as such ("1亿"). Beyond the highest unit the general
    // form's exponent stays ("1.235E+04载").
    if (m.exponent >= 4 && k + 1 < kUnitCount) return std::string("1") + s_digitCN[k + 1];
    return m.text + s_digitCN[static_cast<std::size_t>(k)];
}

}  // namespace Nimbra
