#pragma once
#include "engine/ui/TableViewCell.h"

// A thumbnail of one magazine cover in the photo shoot's strip.
class CoverCell : public qe::TableViewCell {
public:
    static constexpr int kThumbnailTag = 0;

    static CoverCell* create();
    // Shows the thumbnail of cover n, reusing the cell's picture when it has one.
    void initWithCoverID(int coverID);
    int getCoverID() const { return coverID_; }

    static std::string thumbnailFile(int coverID);
    std::string getDescription() const override { return "CoverCell"; }

private:
    CoverCell() = default;
    int coverID_ = 0;
};
