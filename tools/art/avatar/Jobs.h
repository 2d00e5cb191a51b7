#pragma once
// Independent picture jobs run on all cores: the art of a build is a few thousand small files.
#include <functional>
#include <string>
#include <vector>

namespace avatar {

struct ArtSet {
    std::string name;  // "sd" or "hd"
    double scale;      // pixels per figure unit: 0.5 for "sd", 1 for "hd"
};
const std::vector<ArtSet>& artSets();

class Jobs {
public:
    void add(std::function<bool()> job) { jobs_.push_back(std::move(job)); }
    // Runs every job; answers the number that failed (each failure reports itself on stderr).
    int run();

private:
    std::vector<std::function<bool()>> jobs_;
};

}  // namespace avatar
