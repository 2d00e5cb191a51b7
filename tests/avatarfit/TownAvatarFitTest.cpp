// The girl as the real host shows her on the town's screens, read from its scene dump: on the
// street, in a shop, and in the shop's close and far views, at each frame size the game supports,
// the box her pictures cover stays under the status bar, and her feet stay on screen except in the
// close view.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ostream>
#include <string>

#include "tests/support/HostRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    bool found = false;
};

// The first node of `className` in the dump, depth first.
Box findNode(const rapidjson::Value& node, const char* className) {
    if (std::string(node["class"].GetString()) == className && node["visible"].GetBool())
        return {node["x"].GetDouble(), node["y"].GetDouble(), node["width"].GetDouble(), node["height"].GetDouble(),
                true};
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) {
            Box box = findNode(child, className);
            if (box.found) return box;
        }
    return {};
}

struct Frame {
    const char* size;
    int width;
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.size; }

class TownAvatarFitTest : public ::testing::TestWithParam<Frame> {};

}  // namespace

TEST_P(TownAvatarFitTest, HerHeadIsBelowTheStatusBarAndHerFeetOnScreen) {
    const Frame frame = GetParam();
    // Window pixels for the script's touches: the design is 320 points wide.
    auto px = [&](int points) { return std::to_string(points * frame.width / 320); };
    std::string script =
        "wait 2\ndump street.json\n"
        "drag " +
        px(300) + " " + px(300) + " " + px(40) + " " + px(300) +
        " 0.5\nwait 1.5\n"
        "tap-image general/street_mark.png 1\nwait 2\ndump shop.json\n"
        "tap-image closet/btn_zoom00.png\nwait 0.5\ndump shop_close.json\n"
        "tap-image closet/btn_zoom00.png\nwait 0.5\ndump shop_far.json\nquit\n";
    testsupport::TemporaryDirectory dir;
    std::string errors;
    ASSERT_EQ(testsupport::runHost(dir, script, frame.size, &errors), 0) << errors;

    struct View {
        const char* dump;
        bool close;  // a close view may leave her legs below the screen
    };
    for (const View& view : {View{"street.json", false}, View{"shop.json", false}, View{"shop_close.json", true},
                             View{"shop_far.json", false}}) {
        SCOPED_TRACE(std::string(view.dump) + " at " + frame.size);
        rapidjson::Document tree;
        ASSERT_FALSE(tree.Parse(testsupport::readTextFile(dir.path() + view.dump).c_str()).HasParseError());
        Box girl = findNode(tree, "ColorSkeleton"), bar = findNode(tree, "TopStatusBar");
        ASSERT_TRUE(girl.found);
        ASSERT_TRUE(bar.found);
        // A real figure, not an empty box at her position.
        EXPECT_GT(girl.height, 150);
        EXPECT_GT(girl.width, 60);
        EXPECT_LE(girl.y + girl.height, bar.y) << "her head under the status bar";
        if (!view.close) {
            EXPECT_GE(girl.y, 0) << "her feet on screen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, TownAvatarFitTest,
                         ::testing::Values(Frame{"320x480", 320}, Frame{"640x960", 640}, Frame{"640x1136", 640}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return std::string("frame_") + info.param.size;
                         });
