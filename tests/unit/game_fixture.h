// A game prepared in memory for the tests of the game procedures: every surface they draw with,
// made of plain colours, fill tiles of five known colours, piece pictures painted from patterns,
// and a program folder holding the few pictures the procedures load during play.
#pragma once

#include "field/game_state.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace testgame {

// The raw colour of fill tile i (0..4) and of the piece pictures painted by PaintPiece.
std::uint16_t TileColour(int i);
inline constexpr std::uint16_t kPieceColour = 0x7BEF;

// Thrown by a frame action to leave a game loop from the inside.
struct StopLoop {};

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Paints field row `row` (0 top .. 20 bottom) from 13 characters: '.' empty, '0'..'4' that
    // fill tile, '#' tile 0.
    void Row(int row, const std::string& pattern);
    // The row as the same characters ('?' for a colour that is no fill tile).
    std::string RowAt(int row) const;
    // Paints the picture of a piece (all rotations alike) from four rows of four characters,
    // '#' a cell; or one rotation.
    void PaintPiece(int kind, const char* const rows[4]);
    void PaintRotation(int kind, int rotation, const char* const rows[4]);

    // Runs after every frame; frames counts them.
    void OnFrame(std::function<void()> action) { frameAction = std::move(action); }
    long long frames = 0;

    std::filesystem::path folder;

  private:
    std::function<void()> frameAction;
};

} // namespace testgame
