#pragma once

#include "race/ManagerReference.h"
#include "race/RacerInfo.h"

#include <string>
#include <vector>

namespace ss {

class Culture;

// The race's position board: one row per position, label k naming the racer in position k + 1.
// Up to eight racers every row in use stays where the scene put it. From nine racers on the board
// shows eight rows: positions 1 to 5, then either 6 to 8 or, once the player is 9th or worse, the
// two positions before the player's and the player's own.
class PositionBoard {
public:
    static constexpr int kLargestFullBoard = 8;  // racers shown without rearranging the rows
    static constexpr int kRowsAlwaysShown = 5;   // positions 1 to 5 in the compact board
    static constexpr float kSeventhRowY = -160.0f;
    static constexpr float kEighthRowY = -230.0f;
    static constexpr float kPlayerWindowY[3] = {-90.0f, -160.0f, -230.0f};  // player - 2, - 1, player

    // Label `racer.position - 1` = the position, three blanks and the racer's name. `scratch`
    // keeps its storage between calls; the label changes only when its text does.
    static void writeLabel(const ManagerReference& board, const RacerInfo& racer, const Culture& culture,
                           std::string& scratch);

    // Shows, hides and places the rows for `racerCount` racers with the player in `playerPosition`.
    static void arrange(const ManagerReference& board, int racerCount, int playerPosition);

private:
    static void arrangeTopEight(const std::vector<Ref<RectTransform>>& rows, int racerCount);
    static void arrangePlayerWindow(const std::vector<Ref<RectTransform>>& rows, int racerCount, int playerPosition);
    static void showRow(const std::vector<Ref<RectTransform>>& rows, int row, bool shown);
    static void placeRow(const std::vector<Ref<RectTransform>>& rows, int row, float y);
};

}  // namespace ss
