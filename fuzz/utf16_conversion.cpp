// The UTF-8 <-> UTF-16 conversion every text crossing the JNI bridge goes through. Any bytes, read
// as UTF-8 or as UTF-16 code units, must convert without a fault; valid text must come back
// unchanged, and whatever comes out once must be a fixed point of the round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/jni/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = qe::utf8ToUtf16(bytes);
    const std::string back = qe::utf16ToUtf8(units.data(), units.size());
    // Text that changed on the way was malformed, and the malformed parts became U+FFFD.
    if (back != bytes && units.find(u'\uFFFD') == std::u16string::npos) std::abort();
    if (qe::utf8ToUtf16(back) != units) std::abort();

    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string text = qe::utf16ToUtf8(raw.data(), raw.size());
    const std::u16string again = qe::utf8ToUtf16(text);
    if (qe::utf16ToUtf8(again.data(), again.size()) != text) std::abort();
    return 0;
}
