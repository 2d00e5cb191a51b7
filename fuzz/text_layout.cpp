// Label texts come from strings files and from what the player types: any bytes must lay out and
// render without reading or writing outside a bitmap, whatever the box, size and alignment.
// The first three bytes choose the style; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextFieldTTF.h"
#include "engine/ui/TextLayout.h"

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        qe::FontLibrary::getInstance().setFallbackFonts({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
        return true;
    }();
    (void)ready;
    if (size < 3) return 0;
    qe::TextStyle style;
    style.fontFile = kFont;
    style.fontSize = 4 + data[0] % 40;
    style.dimensions = qe::Size(static_cast<float>(data[1] % 4 == 0 ? 0 : data[1]),
                                static_cast<float>(data[2] % 3 == 0 ? 0 : data[2] / 2));
    style.hAlignment = static_cast<qe::TextHAlignment>(data[1] % 3);
    style.vAlignment = static_cast<qe::TextVAlignment>(data[2] % 3);
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    qe::TextBitmap bitmap = qe::TextLayout::render(text, style);
    if (bitmap.alpha.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) __builtin_trap();

    // The same bytes typed into a field, then deleted again one character at a time.
    qe::TextFieldTTF* field = qe::TextFieldTTF::textFieldWithPlaceHolder("", kFont, style.fontSize);
    field->retain();
    field->insertText(text);
    while (!field->getString().empty()) field->deleteBackward();
    field->release();
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
