#pragma once
// How a persisted record becomes JSON and back. Each owner declares, next to
// its record and in the record's namespace:
//
//     struct FishStoData { double Fish = 0; int TodayCount = 0; };
//     NIMBRA_STORAGE_RECORD(FishStoData, Fish, TodayCount)
//
// The macro writes the members in the order given (the declaration order, by
// property name) and reads them back by name: an absent member keeps the
// record's default, a member that names no property is skipped, and a member
// of the wrong type makes the whole text unreadable (save storage then treats
// the file as damaged). The macro also writes WriteJson(std::string&, const
// Type&), which appends the same text as nlohmann's dump of to_json without
// building a tree (JsonText.h); save storage uses it when it is there.
// Records that need another shape (for instance maps
// keyed by integers) write their own
//     void to_json(nlohmann::ordered_json&, const T&);
//     void from_json(const nlohmann::ordered_json&, T&);
// (and may add a WriteJson of the same bytes) found by argument-dependent lookup, following the
// same rules through StorageJson::Member (present members only, integers range-checked) and
// throwing (any std::exception) on a value that cannot be read; save storage
// turns that into "damaged" and the owner's default.

#include <nlohmann/json.hpp>

#include "storage/JsonText.h"
#include "storage/StorageJson.h"

#define NIMBRA_STORAGE_READ_MEMBER(v1) \
    ::Nimbra::StorageJson::Member(nlohmann_json_j, #v1, nlohmann_json_t.v1);

#define NIMBRA_STORAGE_WRITE_MEMBER(v1) nimbra_object.Member(#v1, nimbra_record.v1);

#define NIMBRA_STORAGE_RECORD(Type, ...)                                                          \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        ::Nimbra::StorageJson::RequireObject(nlohmann_json_j);                                    \
        nlohmann_json_t = Type{};                                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NIMBRA_STORAGE_READ_MEMBER, __VA_ARGS__))        \
    }                                                                                             \
    inline void WriteJson(std::string& nimbra_out, const Type& nimbra_record) {                   \
        ::Nimbra::JsonText::Object nimbra_object(nimbra_out);                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NIMBRA_STORAGE_WRITE_MEMBER, __VA_ARGS__))       \
        nimbra_object.End();                                                                      \
    }
