#pragma once
// Helpers for the table tests: an in-memory text store and a fixture that
// gives each test fresh table singletons reading from it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/resource/Resources.h"
#include "tables/AssetBundleManager.h"
#include "tables/AwardUtils.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"

namespace NimbraTest {

// Texts by resource path ("TableDatas/TableCat"); shared with the source.
struct MemoryTexts {
    std::shared_ptr<std::map<std::string, std::string>> texts =
        std::make_shared<std::map<std::string, std::string>>();

    void Set(const std::string& path, std::string text) { (*texts)[path] = std::move(text); }
    Nimbra::TextSource Source() const {
        return [t = texts](const std::string& path) -> std::optional<std::string> {
            auto it = t->find(path);
            if (it == t->end()) return std::nullopt;
            return it->second;
        };
    }
};

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        Nimbra::TableManager::ResetInstanceForTests();
        Nimbra::GlobalParamManager::ResetInstanceForTests();
        Nimbra::AssetBundleManager::ResetInstanceForTests();
        Nimbra::AwardUtils::ResetForTests();
    }
    // Makes the table manager read from `mem`.
    void UseMemory() { Nimbra::TableManager::SetTextSource(mem.Source()); }
    // Makes the table manager read from the engine's store over the shipped assets.
    void UseShippedAssets() { Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR); }

    MemoryTexts mem;
};

}  // namespace NimbraTest
