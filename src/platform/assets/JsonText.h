#pragma once
// A quicker reader for the JSON the game's own files hold: simdjson reads the text and its
// value is moved into the JSON library's, exactly as that library's parser would give it
// (number kinds included). What simdjson refuses (an error, a comment, a number out of
// its range) is left to the library's parser, which also words the error.
#include "platform/assets/FieldReaders.h"

#include <string_view>

namespace Engine {

// True with the value in out; false when the library's parser must decide.
bool ReadJsonQuickly(std::string_view text, Json& out);

}  // namespace Engine
