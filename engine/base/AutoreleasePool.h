#pragma once
#include <cstddef>
#include <vector>

namespace qe {

class Ref;

// Objects handed out by create...() wait here until the end of the frame, when the director
// drains the pool; whoever wants to keep one retains it before then.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far, including ones added by destructors during the drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool draining_ = false;
};

}  // namespace qe
