// The diagram's set-up as a line of text, as the page's address carries it
// after '#': the light's position, the view's turns from the keys and from
// the drags, the pan and the zoom ("light=-8.6,9.4,0.2&zoom=1.0824"). Reads
// and writes the module variables of app/model.h and the manipulator; draws
// nothing.
#pragma once

#include <cstddef>

// The longest set-up read, in bytes; what setupWrite writes is shorter.
constexpr size_t kLongestSetup = 256;

// The set-up now: the parts that differ from the set-up noted at the first
// setupRead, "" when none does (and before the first setupRead). Owned by
// this module, valid until the next setupWrite.
const char* setupWrite();

// Take the set-up `text` (UTF-8, "" for the set-up noted at the first call)
// as a whole and return null; or change nothing and return the part of
// `text` refused, the whole of it when it is longer than kLongestSetup or
// when a part is empty (owned by this module, valid until the next
// setupRead). The first call notes the set-up the program started with.
const char* setupRead(const char* text);
