#pragma once
#include <string>
#include <vector>

namespace qe {

// UTF-8 helpers for labels and text fields. Malformed bytes decode as U+FFFD, one per byte, so
// text from outside never stops a label from drawing the rest.
namespace utf8 {

std::u32string decode(const std::string& text);
// Code points, counted the same way decode() splits them.
size_t length(const std::string& text);
// `text` without its last code point (the soft keyboard's delete key).
std::string dropLast(const std::string& text);

}  // namespace utf8
}  // namespace qe
