/*
 * Keeps one pooled map per value type in a small vector and searches it in order. Sets and their
 * maps are emptied before they return to their pools, so a reused set starts without old values.
 */
#include "ui/framework/UIExtraParam.h"

#include "core/KLog.h"
#include "pool/GenericPool.h"

namespace Nimbra {

UIExtraParam::~UIExtraParam() {
    Reset();
}

std::unique_ptr<UIExtraParam> UIExtraParam::GetInstance() {
    return GenericPool<UIExtraParam>::Get();
}

void UIExtraParam::Release(std::unique_ptr<UIExtraParam> param) {
    if (!param) return;
    param->Reset();
    GenericPool<UIExtraParam>::Release(std::move(param));
}

void UIExtraParam::Reset() {
    // The maps go back first; clear() then removes the emptied owners.
    for (auto& [type, inner] : _extraDict) InnerPool::Release(std::move(inner));
    _extraDict.clear();
}

// Unlike Get, this never adds a map, so reading a missing value leaves the set unchanged.
const std::unordered_map<std::string, std::any>* UIExtraParam::Find(std::type_index type) const {
    for (const auto& [t, inner] : _extraDict)
        if (t == type) return inner.get();
    return nullptr;
}

std::unordered_map<std::string, std::any>& UIExtraParam::Get(std::type_index type) {
    for (auto& [t, inner] : _extraDict)
        if (t == type) return *inner;
    _extraDict.emplace_back(type, InnerPool::Get());
    return *_extraDict.back().second;
}

void UIExtraParam::ReportDuplicate(const std::string& key, const char* typeName) {
    KLog::E("UIExtraParam", std::string("PutExtra key already set; key=") + key +
                                "; type=" + typeName + "; Reset the set before filling it again");
}

}  // namespace Nimbra
