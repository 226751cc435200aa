// The web build's from_chars for float and double (src/engine/compat/web)
// against the standard library's own, on the desktop where both exist: the
// same end, error and value for every text.

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/compat/web/charconv"

namespace {

// The text is measured with strlen, so a case cannot hold an embedded null character.
struct Case {
    const char* text;
    std::chars_format format;
};

// Runs both parsers over the same characters and compares all they report. Each text goes through
// it as double and as float, because the two types round the same digits differently.
template <class T>
void ExpectSameAsLibrary(const Case& c) {
    const char* first = c.text;
    const char* last = c.text + std::strlen(c.text);
    // Both start from the same 7, so the value check also covers failures: a parser that stored 0
    // for "-" would show 0 against 7.
    T ours = T(7), theirs = T(7);  // left alone on failure
    const auto a = std::nimbra_compat::FromChars(first, last, ours, c.format);
    const auto b = std::from_chars(first, last, theirs, c.format);
    // The checks below fail on the same lines for every case, so the trace is what tells which
    // text and format went wrong.
    SCOPED_TRACE(std::string("text='") + c.text +
                 "' format=" + std::to_string(static_cast<int>(c.format)));
    EXPECT_EQ(a.ec, b.ec);
    // Offsets print as readable counts: "1.5abc" has to end at 3, and "1e" at 1, before the
    // unfinished exponent.
    EXPECT_EQ(a.ptr - first, b.ptr - first);
    // NaN is unequal to itself, so EXPECT_EQ would fail even when both sides agree.
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(ours));
    else
        EXPECT_EQ(ours, theirs);
}

TEST(CompatCharconvTest, ReadsLikeTheStandardLibrary) {
    using F = std::chars_format;
    const Case cases[] = {
        {"1.5", F::general},
        {"-0.25", F::general},
        {"42", F::general},
        {"1e3", F::general},
        {"2.5E-3", F::general},
        {"1e", F::general},
        {"1e+", F::general},
        {".5", F::general},
        {"5.", F::general},
        {".", F::general},
        {"-", F::general},
        {"", F::general},
        {"+1", F::general},
        {" 1", F::general},
        {"inf", F::general},
        {"-Infinity", F::general},
        {"infinit", F::general},
        {"nan", F::general},
        {"NaN(x)", F::general},
        {"0x1p3", F::general},
        {"1.5abc", F::general},
        {"1e400", F::general},
        {"-1e400", F::general},
        {"1e-400", F::general},
        {"123456789012345678901234567890", F::general},
        {"0.1000000000000000055511151231257827", F::general},
        {"1e5", F::fixed},
        {"15", F::scientific},
        {"1.5e2", F::scientific},
        {"1.8p1", F::hex},
        {"-ff", F::hex},
        {"g", F::hex},
    };
    for (const Case& c : cases) {
        ExpectSameAsLibrary<double>(c);
        ExpectSameAsLibrary<float>(c);
    }
}

}  // namespace
