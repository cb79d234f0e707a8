#pragma once
// A quicker reader for the JSON the game's own files hold, giving exactly the value the JSON
// library's parser gives (number kinds included). Anything it does not take on itself
// (an error, a \u escape, a byte-order mark, a number out of range) it leaves to that
// parser, which also words the error.
#include "platform/assets/FieldReaders.h"

#include <string_view>

namespace Engine {

// True with the value in out; false when the library's parser must decide.
bool ReadJsonQuickly(std::string_view text, Json& out);

}  // namespace Engine
