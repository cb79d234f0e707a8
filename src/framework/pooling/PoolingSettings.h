#pragma once
#include "platform/assets/Fields.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Pooling {

struct PoolSettings {
    std::string Original;  // template resource path; its root carries the pooled component
    int Amount = 0;        // clones to create at launch
    static const Engine::FieldTable<PoolSettings>& Fields();
};

// Settings asset "Pooling System/Settings".
struct PoolingSettings {
    std::vector<PoolSettings> poolsSettings;
    static const Engine::FieldTable<PoolingSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Pooling
