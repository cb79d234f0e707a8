#pragma once
// The loaded form of a template, shared by the loader and the instantiation code.
// Nested templates are already copied in: instantiating walks one flat list.
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct TemplateField {
    const FieldInfo* info = nullptr;
    // Shared with the copies nested templates make of it: a value is never changed once
    // read, and a big screen nests the same small ones many times.
    std::shared_ptr<const Json> value;
    // The node each object reference in value names, in the order the field reads them
    // (-1: none). Resolved at load, so a nested copy keeps pointing into itself.
    std::vector<int> refs;
};

struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<TemplateField> fields;
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<TemplateComponent> components;
    std::string builder;
    Json builderArgs;
};

struct Template::Data {
    std::string source;
    std::vector<TemplateNode> nodes;  // parents before children; nodes[0] is the root
};

}  // namespace Engine
