/*
 * Turns JSON text into values, moves those values in and out of C++ objects through tables of
 * named fields, and words the errors met on the way. Text passes ParseJson first. A table then
 * walks the resulting object key by key, handing each value to that field's own reader. All of
 * them share one FieldReader, which holds the current location and gathers errors instead of
 * stopping at the first, so callers must check failed() after a read.
 */
#include "platform/assets/FieldReaders.h"
#include "platform/assets/JsonText.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

// ---- JSON ----------------------------------------------------------------------------------

namespace {
// Only here to learn where a parse failed: the exception object is handed to us, never thrown.
struct ParseErrorProbe : nlohmann::json_sax<Json> {
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The other callbacks return true so that parsing runs on until it reaches the error;
    // returning false here ends it with the message kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};
// The deepest nesting of objects and lists in the text (strings and comments skipped).
// Whatever later walks a value recursively (copies, dumps, the template loader) stays
// within a bounded stack once this is checked.
std::size_t NestingDepth(std::string_view text) {
    // For {"a":[1,[2]]} depth climbs to 3 and falls back to 0, so the result is 3. Brackets are
    // counted without matching their kinds; malformed text is left for the parsers to reject.
    std::size_t depth = 0, deepest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. An unterminated string runs i to the end of the text, which also ends the
            // outer loop.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            // This leaves i on the closing slash, and the loop's own increment steps past it. An
            // unclosed comment swallows the rest of the text.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The check on depth above keeps a stray closing bracket from wrapping the unsigned
            // counter round to a huge value.
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Result<Json> ParseJson(std::string_view text, const std::string& file) {
    // Exactly kMaxJsonDepth levels still pass; one more is refused.
    if (NestingDepth(text) > kMaxJsonDepth)
        return Result<Json>::Fail(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of objects and lists");
    // The game's files are read by the quick reader; whatever it leaves (errors above all)
    // the library reads, and words.
    Json j;
    if (ReadJsonQuickly(text, j)) return j;
    j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!j.is_discarded()) return j;
    ParseErrorProbe probe;
    // The second parse runs only on failure, because the first gives a discarded value without a
    // reason. Comments must be ignored here as well, or the probe would stop at a comment rather
    // than at the real error.
    Json::sax_parse(text.begin(), text.end(), &probe, nlohmann::detail::input_format_t::json, true, true);
    std::string detail = probe.message;
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> keep the useful part.
    if (auto p = detail.find("] "); p != std::string::npos) detail = detail.substr(p + 2);
    return Result<Json>::Fail(file + ": not valid JSON" + (detail.empty() ? "" : " (" + detail + ")"));
}

// ---- reader --------------------------------------------------------------------------------

std::string FieldReader::Location() const {
    if (deferred_.empty()) return path_;
    std::string out;
    std::size_t from = 0;
    // Scopes only append while alive and cut back when they end, so the offsets never decrease and
    // one forward pass is enough. With a segment at offset 0 that renders "object 'A/B' " and
    // path_ holding "color", the result is "object 'A/B' color".
    for (const DeferredAt& d : deferred_) {
        out.append(path_, from, d.at - from);
        d.segment.render(d.segment.context, d.segment.arg, out);
        from = d.at;
    }
    out.append(path_, from, std::string::npos);
    return out;
}

void FieldReader::Error(std::string_view message) {
    std::string line = file_ + ": ";
    if (const std::string where = Location(); !where.empty()) line += where + ": ";
    line += message;
    errors_.push_back(std::move(line));
}

std::string FieldReader::ErrorText() const {
    std::string out;
    for (const auto& e : errors_) out += (out.empty() ? "" : "\n") + e;
    return out;
}

// The dot depends on the location at the time of the call, so the segment fits only if it is
// appended at that same point.
std::string FieldReader::FieldSegment(std::string_view name) const {
    if (AtPhraseStart()) return std::string(name);
    return "." + std::string(name);
}

void FieldReader::ObjectRef(const Json& ref, std::function<bool(GameObject*)> assign) {
    if (resolver_) return resolver_->Resolve(ref, std::move(assign), *this);
    // Without a resolver, null and the empty string count as no reference: assign is not called
    // and the field keeps what it had.
    if (ref.is_null() || (ref.is_string() && ref.get_ref<const std::string&>().empty())) return;
    Error("object references are only allowed inside templates");
}

// ---- tables --------------------------------------------------------------------------------

const FieldInfo* FieldTableBase::Find(std::string_view name) const {
    // The first match wins. A table built on a base holds the base's fields first, so those are
    // found before a derived entry of the same name.
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// obj must point to the very type the table was built for, since the entries cast it back from
// void. Keys missing from j leave their members untouched, and fields read before an error stay
// changed.
void FieldTableBase::Read(void* obj, const Json& j, FieldReader& reader, std::initializer_list<std::string_view> skip) const {
    if (!j.is_object()) return detail::ExpectedError(reader, "an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        // The scope has to outlive both the lookup and the read, so that either error names this
        // key.
        FieldReader::Scope s(reader, FieldReader::Field{key});
        const FieldInfo* f = Find(key);
        if (!f) {
            reader.Error("unknown field");
            continue;
        }
        f->read(obj, it.value(), reader);
    }
}

Json FieldTableBase::Write(const void* obj) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.name] = f.write(obj);
    return out;
}

void FieldTableBase::Copy(void* dst, const void* src, const CloneMap& map) const {
    for (const auto& f : fields_) f.copy(dst, src, map);
}

// ---- converters ----------------------------------------------------------------------------

namespace detail {

const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

void ExpectedError(FieldReader& r, const char* expected, const Json& got) {
    std::string shown = got.dump();
    // Long values are cut to 37 characters plus three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    r.Error(std::string("expected ") + expected + ", got " + JsonKind(got) + " " + shown);
}

Json ObjectRefJson(const Object* target) {
    if (!target) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(target)) return g->Path();
    // A component is written as the path of its object, so which component it was is not recorded.
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject() ? Json(c->gameObject()->Path()) : Json(nullptr);
    return nullptr;
}

bool ReadFloats(float* out, int count, const Json& j, FieldReader& r, int minCount) {
    // A negative minCount asks for exactly count numbers.
    if (minCount < 0) minCount = count;
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > count) {
        const std::string expected = minCount == count ? "a list of " + std::to_string(count) + " numbers"
                                                       : "a list of " + std::to_string(minCount) + " to " +
                                                             std::to_string(count) + " numbers";
        ExpectedError(r, expected.c_str(), j);
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            FieldReader::Scope s(r, "[" + std::to_string(i) + "]");
            ExpectedError(r, "a number", j[i]);
            return false;
        }
        // Elements are stored as they are checked, so a bad one leaves the earlier ones written;
        // those past the end of a short list keep the caller's values.
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace detail

void FieldCodec<Color>::Read(Color& out, const Json& j, FieldReader& r) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The length is tested first, which makes the indexing valid, and the digit test means
        // stoi below cannot throw.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!shapeOk) return r.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // In "#ff8000", byte(1) takes "80", which is 128, and gives about 0.502.
        auto byte = [&](int i) { return static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f; };
        out = Color(byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.f);
        return;
    }
    // The local array supplies alpha 1 for a three-number list and keeps out unchanged when the
    // read fails.
    float f[4] = {1, 1, 1, 1};
    if (detail::ReadFloats(f, 4, j, r, 3)) out = Color(f[0], f[1], f[2], f[3]);
}

// Always four numbers, even for a colour that was read from a string; Read accepts this form back.
Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace Engine
