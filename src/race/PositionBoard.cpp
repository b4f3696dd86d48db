/*
 * Fills the position board's labels and lays out its rows. writeLabel() handles one racer's text,
 * while arrange() picks one of two layouts from the racer count and the player's position. Both
 * layouts go through placeRow() and showRow(), which skip missing rows and write only what
 * differs.
 */
#include "race/PositionBoard.h"

#include "platform/text/Culture.h"
#include "platform/ui/RectTransform.h"
#include "race/HudText.h"

#include <cstddef>

namespace ss {

namespace {
constexpr std::string_view kLabelSeparator = "   ";
}  // namespace

void PositionBoard::writeLabel(const ManagerReference& board, const RacerInfo& racer, const Culture& culture,
                               std::string& scratch) {
    const int row = racer.position - 1;
    // Position 0 gives row -1, which must be caught before the cast turns it into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= board.positionText.size()) return;
    scratch.clear();
    scratch += culture.formatInteger(racer.position);
    scratch += kLabelSeparator;
    scratch += racer.racerName;
    HudText::show(board.positionText[static_cast<std::size_t>(row)], scratch);
}

// With 12 racers, a player in 8th gets the top eight; in 9th, the player window.
void PositionBoard::arrange(const ManagerReference& board, int racerCount, int playerPosition) {
    if (racerCount <= kLargestFullBoard) return;
    if (playerPosition <= kLargestFullBoard) {
        arrangeTopEight(board.positionObject, racerCount);
    } else {
        arrangePlayerWindow(board.positionObject, racerCount, playerPosition);
    }
}

// Rows 6 and 7 are placed again because the player window may have moved them: a player in 9th
// puts them at slots 0 and 1. Row 5 never enters that window, so it keeps its place.
void PositionBoard::arrangeTopEight(const std::vector<Ref<RectTransform>>& rows, int racerCount) {
    for (int row = 0; row < racerCount; ++row) {
        if (row == 6) placeRow(rows, row, kSeventhRowY);
        if (row == 7) placeRow(rows, row, kEighthRowY);
        showRow(rows, row, row < kLargestFullBoard);
    }
}

void PositionBoard::arrangePlayerWindow(const std::vector<Ref<RectTransform>>& rows, int racerCount,
                                        int playerPosition) {
    // The player's row is playerPosition - 1; the window starts two rows before it.
    const int windowStart = playerPosition - 3;
    // For a player in 10th the window starts at row 7: rows 7, 8 and 9 take slots 0 to 2, and the
    // others from row 5 on are hidden.
    for (int row = kRowsAlwaysShown; row < racerCount; ++row) {
        const int slot = row - windowStart;
        const bool inWindow = slot >= 0 && slot < 3;
        if (inWindow) placeRow(rows, row, kPlayerWindowY[slot]);
        showRow(rows, row, inWindow);
    }
}

void PositionBoard::showRow(const std::vector<Ref<RectTransform>>& rows, int row, bool shown) {
    if (static_cast<std::size_t>(row) >= rows.size() || !rows[static_cast<std::size_t>(row)]) return;
    GameObject& object = rows[static_cast<std::size_t>(row)]->gameObject();
    if (object.activeSelf() != shown) object.setActive(shown);
}

void PositionBoard::placeRow(const std::vector<Ref<RectTransform>>& rows, int row, float y) {
    if (static_cast<std::size_t>(row) >= rows.size() || !rows[static_cast<std::size_t>(row)]) return;
    RectTransform& rect = *rows[static_cast<std::size_t>(row)];
    const glm::vec2 place = rect.localPosition();
    // Only the height changes; the row keeps its own x.
    if (place.y != y) rect.setLocalPosition({place.x, y});
}

}  // namespace ss
