#pragma once
#include <sstream>
#include <string>

#include "engine/base/Types.h"

// Readable text for the engine's colours and points, for naming a case in SCOPED_TRACE or a failure
// message (gtest would print them as raw bytes).
namespace testsupport {

inline std::string describe(const qe::Color3B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

inline std::string describe(const qe::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

inline std::string describe(const qe::Vec2& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

}  // namespace testsupport
