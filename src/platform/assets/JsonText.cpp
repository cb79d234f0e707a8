#include "platform/assets/JsonText.h"

#include <simdjson.h>

#include <cstdint>
#include <string>

namespace Engine {
namespace {

// Whether the text may hold a "-0" integer, which the library keeps signed while simdjson
// reads a plain 0 (a string holding it only sends a file with zeros to the library).
bool MayHoldNegativeZero(std::string_view text) {
    for (std::size_t i = text.find("-0"); i != std::string_view::npos; i = text.find("-0", i + 2)) {
        const char next = i + 2 < text.size() ? text[i + 2] : ' ';
        if (next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

// simdjson's reading moved into the library's value: unsigned integers without a sign, as
// the library reads them; anything deeper than the library takes goes back to it.
bool Convert(simdjson::dom::element e, Json& out, std::size_t depth, bool negativeZero) {
    if (depth > kMaxJsonDepth) return false;
    switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: {
            out = Json::object();
            auto& members = *out.get_ptr<Json::object_t*>();
            // A repeated key keeps its last value, as the library does.
            for (auto field : simdjson::dom::object(e))
                if (!Convert(field.value, members[std::string(field.key)], depth + 1, negativeZero)) return false;
            return true;
        }
        case simdjson::dom::element_type::ARRAY: {
            out = Json::array();
            auto& items = *out.get_ptr<Json::array_t*>();
            for (auto item : simdjson::dom::array(e)) {
                items.emplace_back();
                if (!Convert(item, items.back(), depth + 1, negativeZero)) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::INT64: {
            const std::int64_t v = std::int64_t(e);
            if (v == 0 && negativeZero) return false;
            if (v >= 0) out = static_cast<std::uint64_t>(v);
            else out = v;
            return true;
        }
        case simdjson::dom::element_type::UINT64: out = std::uint64_t(e); return true;
        case simdjson::dom::element_type::DOUBLE: out = double(e); return true;
        case simdjson::dom::element_type::STRING: out = std::string(std::string_view(e)); return true;
        case simdjson::dom::element_type::BOOL: out = bool(e); return true;
        case simdjson::dom::element_type::NULL_VALUE: out = nullptr; return true;
    }
    return false;
}

}  // namespace

bool ReadJsonQuickly(std::string_view text, Json& out) {
    // One parser per thread: it keeps its buffers between documents.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return false;
    Json value;
    if (!Convert(root, value, 0, MayHoldNegativeZero(text))) return false;
    out = std::move(value);
    return true;
}

}  // namespace Engine
