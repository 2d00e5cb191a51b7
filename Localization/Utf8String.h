#pragma once
#include <string>

// Character counting and cutting of UTF-8 text, done by the engine's Android utility class so they
// agree with what the platform's text views count. Without that class (no VM, or a platform whose
// Java side lacks the method) they answer 0 and "".
int utf8StringLength(const std::string& text);
// The text the utility class cuts out of `text` with the two integers, unchanged.
std::string utf8StringSubStringFromIndex(const std::string& text, int from, int to);
