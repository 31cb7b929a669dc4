// Standard-alphabet Base64 of memory blocks, for secrets kept as protected bytes in text files.
// Stateless; any thread.
#pragma once

#include <string>

namespace VeskBase64 {

// lineLength > 0 breaks the text after every lineLength characters with `lineBreak`.
std::string Encode(const std::string& bytes, size_t lineLength = 0, const char* lineBreak = "\n");
// Strict: only alphabet characters with correct "=" padding (line breaks allowed); false otherwise.
bool DecodeStrict(const std::string& text, std::string& bytes);
// Lenient: every byte outside the alphabet is skipped; a last group of 2 or 3 characters gives 1
// or 2 bytes; false when no byte results.
bool DecodeLenient(const std::string& text, std::string& bytes);

}  // namespace VeskBase64
