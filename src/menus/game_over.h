// The endings of a game: the game-over sequences, the fireworks and the rocket.
#pragma once

// Called by the Classic and Bonus loop when the game is over; returns when the whole ending
// (high-score entry and final screen included) has run.
void GameOver();
// The same for Wickburn.
void GameOver2();
void RocketBlast();
