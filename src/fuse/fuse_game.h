// The Wickburn falling-piece loop.
#pragma once

void FuseGame();
