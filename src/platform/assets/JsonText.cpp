#include "platform/assets/JsonText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(Json& out) {
        if (!Skip() || p_ == end_) return false;
        if (!Value(out, 0)) return false;
        return Skip() && p_ == end_;
    }

private:
    // Whitespace and comments, as the library skips them; false on a comment it would refuse.
    bool Skip() {
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++p_;
            } else if (c == '/') {
                if (end_ - p_ < 2) return false;
                if (p_[1] == '/') {
                    p_ += 2;
                    while (p_ != end_ && *p_ != '\n' && *p_ != '\r') ++p_;
                } else if (p_[1] == '*') {
                    const char* close = nullptr;
                    for (const char* q = p_ + 2; q + 1 < end_; ++q)
                        if (q[0] == '*' && q[1] == '/') { close = q; break; }
                    if (!close) return false;
                    p_ = close + 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        return true;
    }

    bool Literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Value(Json& out, int depth) {
        if (depth > static_cast<int>(kMaxJsonDepth)) return false;
        switch (*p_) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': out = true; return Literal("true", 4);
            case 'f': out = false; return Literal("false", 5);
            case 'n': out = nullptr; return Literal("null", 4);
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        ++p_;
        out = Json::object();
        auto& members = *out.get_ptr<Json::object_t*>();
        if (!Skip() || p_ == end_) return false;
        if (*p_ == '}') { ++p_; return true; }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            if (!Skip() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
            // A repeated key keeps its last value, as the library does.
            if (!Value(members[key], depth + 1)) return false;
            if (!Skip() || p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                if (!Skip()) return false;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return true;
        }
    }

    bool Array(Json& out, int depth) {
        ++p_;
        out = Json::array();
        auto& items = *out.get_ptr<Json::array_t*>();
        if (!Skip() || p_ == end_) return false;
        if (*p_ == ']') { ++p_; return true; }
        for (;;) {
            if (p_ == end_) return false;
            items.emplace_back();
            if (!Value(items.back(), depth + 1)) return false;
            if (!Skip() || p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                if (!Skip()) return false;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return true;
        }
    }

    static bool Continuation(const char* q, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        const auto b = static_cast<unsigned char>(*q);
        return b >= lo && b <= hi;
    }

    // Length of the well-formed UTF-8 sequence at q (the library's ranges), 0 if it is not one.
    std::size_t Utf8(const char* q) const {
        const auto b = static_cast<unsigned char>(*q);
        const std::ptrdiff_t left = end_ - q;
        auto has = [&](std::ptrdiff_t n) { return left >= n; };
        if (b >= 0xC2 && b <= 0xDF) return has(2) && Continuation(q + 1) ? 2 : 0;
        if (b == 0xE0) return has(3) && Continuation(q + 1, 0xA0) && Continuation(q + 2) ? 3 : 0;
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return has(3) && Continuation(q + 1) && Continuation(q + 2) ? 3 : 0;
        if (b == 0xED) return has(3) && Continuation(q + 1, 0x80, 0x9F) && Continuation(q + 2) ? 3 : 0;
        if (b == 0xF0) return has(4) && Continuation(q + 1, 0x90) && Continuation(q + 2) && Continuation(q + 3) ? 4 : 0;
        if (b >= 0xF1 && b <= 0xF3) return has(4) && Continuation(q + 1) && Continuation(q + 2) && Continuation(q + 3) ? 4 : 0;
        if (b == 0xF4) return has(4) && Continuation(q + 1, 0x80, 0x8F) && Continuation(q + 2) && Continuation(q + 3) ? 4 : 0;
        return 0;
    }

    bool String(std::string& out) {
        ++p_;
        out.clear();
        const char* run = p_;  // plain characters are copied a run at a time
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, p_);
                if (end_ - p_ < 2) return false;
                switch (p_[1]) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // \u and anything else: the library's
                }
                p_ += 2;
                run = p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            const std::size_t n = Utf8(p_);
            if (n == 0) return false;
            p_ += n;
        }
        return false;
    }

    // JSON's number grammar; integers without a fraction or exponent become unsigned
    // (no sign) or signed (a minus), others double, as the library reads them.
    bool Number(Json& out) {
        const char* start = p_;
        const char* q = p_;
        const bool negative = q != end_ && *q == '-';
        if (negative) ++q;
        if (q == end_) return false;
        if (*q == '0') {
            ++q;
        } else if (*q >= '1' && *q <= '9') {
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        } else {
            return false;
        }
        bool integral = true;
        if (q != end_ && *q == '.') {
            integral = false;
            ++q;
            if (q == end_ || *q < '0' || *q > '9') return false;
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            integral = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || *q < '0' || *q > '9') return false;
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        }
        p_ = q;
        if (integral && negative) {
            std::int64_t v = 0;
            const auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;  // out of range: the library makes it a double
            out = v;
            return true;
        }
        if (integral) {
            std::uint64_t v = 0;
            const auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
            return true;
        }
        double v = 0;
        const auto r = std::from_chars(start, q, v);
        if (r.ec != std::errc() || r.ptr != q || !(v <= std::numeric_limits<double>::max() && v >= -std::numeric_limits<double>::max()))
            return false;  // overflow and underflow: the library's own reading and error
        out = v;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool ReadJsonQuickly(std::string_view text, Json& out) {
    Json value;
    if (!QuickReader(text).Document(value)) return false;
    out = std::move(value);
    return true;
}

}  // namespace Engine
