// avatar_art: draws the avatars' pictures, skeletons and atlases and the currency icons into the
// build's resource folder, from the content catalogue.
//
//   avatar_art --catalogue content/catalogue --out build/Resources
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/art/avatar/Catalogue.h"
#include "tools/art/avatar/CurrencyArt.h"
#include "tools/art/avatar/FemaleArt.h"
#include "tools/art/avatar/Jobs.h"
#include "tools/art/avatar/MaleArt.h"

// Reads the catalogue, queues the drawing jobs, then runs them. The exit code is 2 for missing
// arguments, 1 when the catalogue cannot be read or a picture fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::string catalogueDir, out;
    // Arguments are taken in pairs of flag and value. An unknown flag is skipped with its value, a
    // repeated flag overrides the earlier one, and a last flag without a value is ignored, so a
    // lone "--out" ends in the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--catalogue") == 0)
            catalogueDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    }
    if (catalogueDir.empty() || out.empty()) {
        std::fprintf(stderr, "usage: avatar_art --catalogue DIR --out RESOURCES_DIR\n");
        return 2;
    }
    // A steady clock is unaffected by changes to the system time; the measured span includes
    // reading the catalogue.
    auto start = std::chrono::steady_clock::now();
    avatar::Catalogue catalogue;
    std::string error;
    if (!avatar::readCatalogue(catalogueDir, catalogue, error)) {
        std::fprintf(stderr, "avatar_art: %s\n", error.c_str());
        return 1;
    }
    avatar::Jobs jobs;
    avatar::addFemaleJobs(catalogue, out, jobs);
    avatar::addMaleJobs(catalogue, out, jobs);
    avatar::addCurrencyJobs(out, jobs);
    int failed = jobs.run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (failed) {
        std::fprintf(stderr, "avatar_art: %d pictures failed\n", failed);
        return 1;
    }
    std::printf("avatar_art: %zu items, %zu boyfriends drawn in %.2f s\n", catalogue.items.size(),
                catalogue.boyfriends.size(), seconds);
    return 0;
}
