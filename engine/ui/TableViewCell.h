#pragma once
#include "engine/scene/Node.h"

namespace qe {

// One row (or column) of a table view. Cells are recycled: a cell that scrolls out of sight is
// reset and kept for dequeueCell(), and its data source fills it again for another index.
class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);

    static TableViewCell* create();
    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    // Forgets the index when the cell goes back to the table's free cells.
    virtual void reset() { idx_ = kInvalidIndex; }
    std::string getDescription() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;

private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace qe
