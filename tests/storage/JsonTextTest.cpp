// The JSON text a save writes without a tree must be byte for byte what the
// nlohmann dump of the same value wrote: old saves load and new ones are what
// the old code wrote, and the host reads the same upload document.
#include "storage/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/StorageRecord.h"

namespace Nimbra {

// Every member shape a record may have, through the record macro.
struct ShapesStoData {
    bool On = true;
    std::int32_t Small = -7;
    std::int64_t Big = std::numeric_limits<std::int64_t>::min();
    std::uint32_t Unsigned = 4000000000u;
    float Ratio = 0.1f;
    double Fish = 1000.0;
    std::string Name = "猫 \"tom\"\n";
    std::vector<int> Levels{1, -2, 3};
    std::map<std::string, double> Named{{"a", 0.5}, {"b\\", -0.0}};
};
NIMBRA_STORAGE_RECORD(ShapesStoData, On, Small, Big, Unsigned, Ratio, Fish, Name, Levels, Named)

}  // namespace Nimbra

namespace {

using Nimbra::JsonText::AppendDouble;
using Nimbra::JsonText::AppendInt;
using Nimbra::JsonText::AppendString;
using Nimbra::JsonText::AppendUInt;

std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonTextTest, NumbersAreWrittenAsNlohmannWritesThem) {
    const double doubles[] = {
        0.0,          -0.0,     0.1,           1000.0, 1e300,
        -1.5e-7,      5e-324,   123456789.125, 1e16,   std::numeric_limits<double>::max(),
        std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double d : doubles) {
        std::string out;
        AppendDouble(out, d);
        EXPECT_EQ(out, Dump(d)) << d;
    }
    const std::int64_t ints[] = {0,
                                 1,
                                 -1,
                                 2147483647,
                                 std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t i : ints) {
        std::string out;
        AppendInt(out, i);
        EXPECT_EQ(out, Dump(i));
    }
    std::string out;
    AppendUInt(out, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(out, Dump(std::numeric_limits<std::uint64_t>::max()));
}

TEST(JsonTextTest, StringsAreEscapedAsNlohmannEscapesThem) {
    const std::string texts[] = {
        "",
        "plain",
        R"({"Gold":"{\"Num\":1.0}"})",  // a record inside a document inside a request
        "a\\b/c",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
        std::string("nul\0inside", 10),
        "猫咪 ✓",            // valid UTF-8 is kept as it is
        "bad \xff\xfe end",  // invalid UTF-8 is replaced
        "cut \xe7\x8c",
    };
    for (const std::string& text : texts) {
        std::string out = "prefix:";
        AppendString(out, text);
        EXPECT_EQ(out, "prefix:" + Dump(text)) << text;
    }
}

TEST(JsonTextTest, RecordMacroWritesWhatItsToJsonDumps) {
    const Nimbra::ShapesStoData records[] = {
        {},
        {false, 0, 0, 0, -2.5f, std::nan(""), "", {}, {}},
    };
    for (const auto& record : records) {
        std::string out;
        WriteJson(out, record);
        nlohmann::ordered_json json = record;
        EXPECT_EQ(out, Dump(json));
    }
}

TEST(JsonTextTest, IntKeyedMapsBecomeObjectsKeyedByDecimalText) {
    std::string out;
    Nimbra::JsonText::Object object(out);
    object.IntKeyedMember("Pool", std::map<std::int32_t, std::int32_t>{{-3, 1}, {0, 2}, {12, 3}});
    object.IntKeyedMember("Empty", std::map<std::int32_t, std::int32_t>{});
    object.End();
    EXPECT_EQ(out, R"({"Pool":{"-3":1,"0":2,"12":3},"Empty":{}})");
}

}  // namespace
