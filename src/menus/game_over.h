// The endings of a game: the game-over sequences, the fireworks and the rocket.
#pragma once

// Called by the Classic and Bonus loop when the game is over; returns when the whole ending
// (fireworks or rocket, high-score entry and final screen) has run.
void GameOver();
// The same for Wickburn.
void GameOver2();
// The rocket launch for a high level or height: the old screen flies off in tiles, the rocket
// stands on its pad, burns and rises out of sight.
void RocketBlast();

// Whether the ending shows the rocket, and which one: 0 small, 1 medium, 2 large.
bool RocketFollows();
int RocketSize();
