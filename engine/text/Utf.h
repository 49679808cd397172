#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// The replacement character put in place of every ill-formed piece of input.
inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

/// Decodes the code point that starts at `position` in UTF-8 `text` and moves `position` past it.
/// An ill-formed sequence gives U+FFFD and consumes only its maximal well-formed prefix (at least
/// one byte), so decoding always advances and never reads past the end. `position` must be less
/// than `text.size()`.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

/// Appends `codePoint` encoded as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

/// UTF-8 to UTF-16; every ill-formed sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; every unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

/// The number of UTF-16 units `Utf8ToUtf16(text)` would give, without building it: the length
/// of a text wherever one is counted (alignment widths, text lengths).
std::size_t Utf16Length(std::string_view text);

} // namespace Engine
