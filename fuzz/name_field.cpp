// Feeds what a keyboard could type into the home's name field, as a series of insertions (split
// at zero bytes): whatever arrives, the name never passes ten characters, never loses what it
// held, and only ever grows by a prefix of what was typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Scene/HomeScene.h"
#include "engine/ui/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string name;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        const std::string inserted = input.substr(start, end - start);
        const std::string next = HomeScene::nameAfterInsertion(name, inserted);
        if (next.compare(0, name.size(), name) != 0) std::abort();
        if (inserted.compare(0, next.size() - name.size(), next, name.size(), std::string::npos) != 0) std::abort();
        if (qe::utf8::length(next) > HomeScene::kMaxNameLength) std::abort();
        name = next;
        start = end + 1;
    }
    return 0;
}
