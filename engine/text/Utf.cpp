/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing ill-formed input instead
 * of failing. Multi-byte UTF-8 is read only by DecodeUtf8 and written only by AppendUtf8, so the
 * conversion to UTF-16 and the length count agree on what is ill-formed. Callers loop while the
 * position is below the size, and each decode consumes at least one byte, which ends the loop.
 */
#include "engine/text/Utf.h"

namespace Engine {

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    // Well-formed sequences by lead byte: the second byte's range is narrowed for E0, ED, F0 and
    // F4 so that overlong forms, surrogates and values above U+10FFFF are refused.
    int continuation = 0;
    char32_t codePoint = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        codePoint = lead & 0x0Fu;
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        codePoint = lead & 0x07u;
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes without a lead, C0, C1 and F5 to FF end here, with just that one byte
        // consumed.
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 0; i < continuation; ++i) {
        if (position >= text.size()) {
            return REPLACEMENT_CHARACTER;
        }
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < lower || byte > upper) {
            // The offending byte is not consumed: it may start the next character.
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        ++position;
        // The narrowed range holds for the second byte only; later ones may be anything from 80 to
        // BF.
        lower = 0x80;
        upper = 0xBF;
    }
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Must precede the choice of length, because the replacement is itself encoded below, as three
    // bytes.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    // Enough without growing: no sequence gives more units than it has bytes, and four bytes give
    // two.
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t codePoint = DecodeUtf8(text, position);
        if (codePoint < 0x10000) {
            result.push_back(static_cast<char16_t>(codePoint));
        } else {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            const char32_t offset = codePoint - 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    // Only a lower bound: a single unit can take up to three bytes.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = text[i + 1] - 0xDC00u;
            AppendUtf8(result, 0x10000 + (high << 10) + low);
            // Skips the low half, which would otherwise be read again as a lone surrogate and add
            // a U+FFFD.
            ++i;
        } else {
            // A lone surrogate is turned into U+FFFD by AppendUtf8.
            AppendUtf8(result, unit);
        }
    }
    return result;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        // A shortcut for ASCII that gives the same count as decoding would.
        if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++position;
            ++length;
            continue;
        }
        length += DecodeUtf8(text, position) >= 0x10000 ? 2 : 1;
    }
    return length;
}

} // namespace Engine
