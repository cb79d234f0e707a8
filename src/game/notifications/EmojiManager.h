/*
 * Stores each emoji as UTF-8 bytes in hex escapes, which keeps the strings independent of the
 * source file's encoding. DefaultEmojis is paired by index with the generic reminder texts, and
 * its size sets both how many texts the planner requires and how many it cycles through.
 */
#pragma once
// The emojis that end the reminders' bodies.
#include <array>

namespace Quillo::Scripts::Game::Notifications {

struct EmojiManager {
    static constexpr const char* HearEyesEmoji = "\xF0\x9F\x98\x8D";     // 😍
    static constexpr const char* BlownEmoji = "\xF0\x9F\xA4\xAF";        // 🤯
    static constexpr const char* ChipsEmoji = "\xF0\x9F\x8D\x9F";        // 🍟
    static constexpr const char* RobotEmoji = "\xF0\x9F\xA4\x96";        // 🤖
    static constexpr const char* AfraidEmoji = "\xF0\x9F\x98\xB1";       // 😱
    static constexpr const char* WinkEmoji = "\xF0\x9F\x98\x89";         // 😉
    static constexpr const char* LaughEmoji = "\xF0\x9F\xA4\xA3";        // 🤣
    static constexpr const char* CoolGlassesEmoji = "\xF0\x9F\x98\x8E";  // 😎
    // One per generic text, in order.
    static constexpr std::array<const char*, 4> DefaultEmojis = {AfraidEmoji, WinkEmoji, LaughEmoji, CoolGlassesEmoji};
};

}  // namespace Quillo::Scripts::Game::Notifications
