// Where the keyboard and gamepad focus goes on layouts of the game's kinds: a stack of menu
// buttons, a row of choices, a grid, a stepper row (button, label, button) under a toggle, and
// windows whose buttons are not lined up. Each case walks a list of moves from a start.
#include "platform/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ss {
namespace {

using Move = FocusNavigator::Move;

// A widget by its top-left corner in a screen whose y points down, as layouts are drawn; turned
// into the navigator's y-up rectangles on a 720-pixel screen.
struct Box {
    float left;
    float top;
    float width;
    float height;
};

std::vector<Rect> layout(const std::vector<Box>& boxes) {
    std::vector<Rect> rects;
    for (const Box& box : boxes) rects.push_back({box.left, 720.0f - box.top - box.height, box.width, box.height});
    return rects;
}

struct Walk {
    std::string name;
    std::vector<Box> widgets;
    std::size_t start;
    std::vector<Move> moves;
    std::vector<std::size_t> focused;  // after each move

    friend void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }
};

// Menu: five buttons stacked (0 top). Row: three buttons side by side.
const std::vector<Box> kMenu = {
    {32, 200, 320, 64}, {32, 276, 320, 64}, {32, 352, 320, 64}, {32, 428, 320, 64}, {32, 504, 320, 64}};
const std::vector<Box> kRow = {{100, 600, 200, 64}, {316, 600, 200, 64}, {532, 600, 200, 64}};
// A grid of two rows of three.
const std::vector<Box> kGrid = {{100, 100, 100, 50}, {220, 100, 100, 50}, {340, 100, 100, 50},
                                {100, 170, 100, 50}, {220, 170, 100, 50}, {340, 170, 100, 50}};
// A settings window: a toggle across the top (0), a stepper below ("<" 1 and ">" 2 at the row's
// ends), a wide button (3) and the Back button (4).
const std::vector<Box> kSettings = {
    {52, 268, 320, 56}, {52, 336, 64, 64}, {308, 336, 64, 64}, {52, 412, 320, 64}, {52, 488, 320, 64}};
// The showroom: the paging arrows at the middle of either side (0 left, 1 right) and the panel at
// the bottom centre with a row of six options (2..7) over a row of three (8..10).
const std::vector<Box> kShowroom = {{16, 260, 80, 120},  {1184, 260, 80, 120}, {220, 448, 134, 64}, {362, 448, 134, 64},
                                    {504, 448, 134, 64}, {646, 448, 134, 64},  {788, 448, 134, 64}, {930, 448, 134, 64},
                                    {220, 528, 274, 64}, {502, 528, 274, 64},  {784, 528, 274, 64}};

const Walk kWalks[] = {
    {"MenuDownToTheEndAndStays",
     kMenu,
     0,
     {Move::Down, Move::Down, Move::Down, Move::Down, Move::Down},
     {1, 2, 3, 4, 4}},
    {"MenuUpFromTheMiddle", kMenu, 2, {Move::Up, Move::Up, Move::Up}, {1, 0, 0}},
    {"MenuSidewaysGoesNowhere", kMenu, 2, {Move::Left, Move::Right}, {2, 2}},
    {"RowAcrossAndBack", kRow, 0, {Move::Right, Move::Right, Move::Right, Move::Left}, {1, 2, 2, 1}},
    {"RowUpAndDownGoNowhere", kRow, 1, {Move::Up, Move::Down}, {1, 1}},
    {"GridKeepsToItsColumn", kGrid, 1, {Move::Down, Move::Up, Move::Right, Move::Down, Move::Left}, {4, 1, 2, 5, 4}},
    {"StepperRowBetweenItsEnds", kSettings, 0, {Move::Down, Move::Right, Move::Left, Move::Down}, {1, 2, 1, 3}},
    {"StepperRowReachedFromBelowAtEitherEnd", kSettings, 3, {Move::Up, Move::Up}, {1, 0}},
    {"BackAtTheBottom", kSettings, 0, {Move::Down, Move::Down, Move::Down, Move::Down}, {1, 3, 4, 4}},
    {"ShowroomArrowsToThePanel",
     kShowroom,
     0,
     {Move::Right, Move::Right, Move::Down, Move::Up, Move::Up},
     {2, 3, 8, 2, 0}},
    {"ShowroomAlongTheOptionsToTheRightArrow", kShowroom, 5, {Move::Right, Move::Right, Move::Right}, {6, 7, 1}},
    {"ShowroomBottomRowUpTakesTheOptionAbove", kShowroom, 10, {Move::Up, Move::Down, Move::Left}, {6, 10, 9}},
};

class FocusNavigatorTest : public ::testing::TestWithParam<Walk> {};

TEST_P(FocusNavigatorTest, WalksTheLayout) {
    const Walk& walk = GetParam();
    const std::vector<Rect> rects = layout(walk.widgets);
    std::size_t at = walk.start;
    std::vector<std::size_t> visited;
    for (Move move : walk.moves) {
        at = FocusNavigator::next(rects, at, move).value_or(at);
        visited.push_back(at);
    }
    EXPECT_EQ(visited, walk.focused);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FocusNavigatorTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return info.param.name; });

struct FirstCase {
    std::string name;
    std::vector<Box> widgets;
    std::optional<std::size_t> first;

    friend void PrintTo(const FirstCase& c, std::ostream* out) { *out << c.name; }
};

class FocusNavigatorFirstTest : public ::testing::TestWithParam<FirstCase> {};

TEST_P(FocusNavigatorFirstTest, StartsAtTheTopLeft) {
    EXPECT_EQ(FocusNavigator::first(layout(GetParam().widgets)), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FocusNavigatorFirstTest,
                         ::testing::Values(FirstCase{"Nothing", {}, std::nullopt}, FirstCase{"Menu", kMenu, 0},
                                           FirstCase{"RowFromTheRight", {kRow[2], kRow[1], kRow[0]}, 2},
                                           FirstCase{"Showroom", kShowroom, 0},
                                           FirstCase{"DialogChoices", {{400, 420, 220, 64}, {660, 420, 220, 64}}, 0}),
                         [](const ::testing::TestParamInfo<FirstCase>& info) { return info.param.name; });

TEST(FocusNavigatorTest, AStartOutsideTheListStartsAtTheFirst) {
    EXPECT_EQ(FocusNavigator::next(layout(kMenu), 9, Move::Down), 0u);
}

}  // namespace
}  // namespace ss
