/*
 * Checks which rows of the position board are shown and where, for a given number of racers and
 * the player's position. The test switches on one row per racer, as the starting state, and
 * arrange then hides and moves rows of that same board. Small fields leave it alone; larger ones
 * are cut to eight rows that include the player's.
 */
#include "race/PositionBoard.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace ss::testing {
namespace {

using ::testing::ElementsAreArray;

// None of the heights expected of a moved row equals this one, so a row that was wrongly left in
// place is noticed.
constexpr float kSceneRowY = -20.0f;  // where the scene placed every row, so moves show
constexpr float kSceneRowX = 15.0f;

// Rows count from 0 and positions from 1: position 9 is row 8.
struct BoardCase {
    int racers;
    int playerPosition;
    std::vector<int> shownRows;
    std::vector<std::pair<int, float>> placedRows;  // row, vertical place; the others stay put
};

class PositionBoardTest : public ::testing::TestWithParam<BoardCase> {
protected:
    // The engine is given the log, so log has to be declared before it. Twelve rows are enough for
    // the largest field tested.
    PositionBoardTest() : engine(log, 1, {}) {
        log.setLevel(Log::Level::Silent);
        for (int row = 0; row < 12; ++row) {
            GameObject& line = engine.scene().createObject(fmt::format("Row {}", row));
            RectTransform& rect = RectTransform::of(line);
            rect.setLocalPosition({kSceneRowX, kSceneRowY});
            board.positionObject.emplace_back(rect);
        }
    }
    std::vector<int> shownRows() const {
        std::vector<int> shown;
        for (std::size_t row = 0; row < board.positionObject.size(); ++row) {
            if (board.positionObject[row]->gameObject().activeSelf()) shown.push_back(static_cast<int>(row));
        }
        return shown;
    }

    Log log;
    Engine engine;
    ManagerReference board;
};

TEST_P(PositionBoardTest, RowsShownAndPlacedForTheRacerCountAndThePlayersPosition) {
    const BoardCase& c = GetParam();
    // Rows without a racer start switched off, and arrange must not bring them back: with 3
    // racers, rows 3 to 11 stay hidden.
    for (int row = 0; row < 12; ++row)
        board.positionObject[static_cast<std::size_t>(row)]->gameObject().setActive(row < c.racers);
    PositionBoard::arrange(board, c.racers, c.playerPosition);
    EXPECT_THAT(shownRows(), ElementsAreArray(c.shownRows));
    for (std::size_t row = 0; row < 12; ++row) {
        float expectedY = kSceneRowY;
        for (const auto& [placedRow, y] : c.placedRows) {
            if (static_cast<std::size_t>(placedRow) == row) expectedY = y;
        }
        const glm::vec2 place = board.positionObject[row]->localPosition();
        EXPECT_FLOAT_EQ(place.y, expectedY) << "row " << row;
        // Rows move up or down only; their sideways place remains the scene's.
        EXPECT_FLOAT_EQ(place.x, kSceneRowX) << "row " << row;
    }
}

// The window is the player and the two places ahead. For position 10 that is rows 7, 8 and 9,
// placed at -90, -160 and -230, which are 70 apart and follow on from the five rows above.
INSTANTIATE_TEST_SUITE_P(Layouts, PositionBoardTest,
                         ::testing::Values(
                             // Eight or fewer racers: the board is the scene's.
                             BoardCase{8, 8, {0, 1, 2, 3, 4, 5, 6, 7}, {}}, BoardCase{3, 2, {0, 1, 2}, {}},
                             // Nine or more with the player in the top eight: positions 1 to 8.
                             BoardCase{9, 1, {0, 1, 2, 3, 4, 5, 6, 7}, {{6, -160.0f}, {7, -230.0f}}},
                             BoardCase{12, 8, {0, 1, 2, 3, 4, 5, 6, 7}, {{6, -160.0f}, {7, -230.0f}}},
                             // The player 9th or worse: positions 1 to 5, then the player's window.
                             BoardCase{9, 9, {0, 1, 2, 3, 4, 6, 7, 8}, {{6, -90.0f}, {7, -160.0f}, {8, -230.0f}}},
                             BoardCase{12, 12, {0, 1, 2, 3, 4, 9, 10, 11}, {{9, -90.0f}, {10, -160.0f}, {11, -230.0f}}},
                             BoardCase{12, 10, {0, 1, 2, 3, 4, 7, 8, 9}, {{7, -90.0f}, {8, -160.0f}, {9, -230.0f}}}));

// Nothing is compared: the test passes if both calls return. The three rows are empty references,
// and both layouts also ask for rows past the end, up to row 11 in the first call and rows 6 and 7
// in the second.
TEST(PositionBoardRows, MissingRowsAreSkipped) {
    Log log;
    log.setLevel(Log::Level::Silent);
    Engine engine(log, 1, {});
    ManagerReference board;
    board.positionObject.resize(3);  // a scene with fewer rows than racers
    PositionBoard::arrange(board, 12, 12);
    PositionBoard::arrange(board, 12, 1);
}

}  // namespace
}  // namespace ss::testing
