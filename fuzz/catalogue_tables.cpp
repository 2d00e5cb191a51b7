// The catalogue's content tables as the builder reads them: one table of the shipped content
// replaced by any bytes, then read, typed and checked. Whatever the text, the builder must answer
// with its messages (naming the file and line) or accept it, without a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/catalogue/Catalogue.h"
#include "tools/catalogue/CatalogueSchema.h"

namespace {

namespace fs = std::filesystem;

std::string& scratchRoot() {
    static std::string root;
    return root;
}

void removeScratch() { fs::remove_all(scratchRoot()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/quillora-fuzz-catalogue-XXXXXX";
    scratchRoot() = mkdtemp(pattern);
    std::atexit(removeScratch);
    fs::copy(QUILLORA_SOURCE_DIR "/content/catalogue", scratchRoot() + "/shipped");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<TableSpec>& tables = catalogueTables();
    const TableSpec& table = tables[data[0] % tables.size()];
    const std::string directory = scratchRoot() + "/case";
    fs::remove_all(directory);
    fs::copy(scratchRoot() + "/shipped", directory);
    {
        std::ofstream out(directory + "/" + table.name + ".tsv", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    Catalogue catalogue;
    std::vector<std::string> errors;
    if (catalogue.read(directory, errors)) {
        catalogue.check(errors);
    } else if (errors.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
