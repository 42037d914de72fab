// What the three files of the SDL window driver share among themselves. Internal to the driver.
#pragma once

struct SDL_Window;

// The game's window, nullptr before OpenDisplay and after CloseDisplay.
SDL_Window* SdlWindow();
// Alt+Enter: desktop full screen to a window and back.
void ToggleFullscreen();
// Maps a point of the window (in SDL's window coordinates, as mouse events give them) to the
// pixel of the 800 x 600 picture under it in the current layout. False when the point lies on
// the black around the picture; px and py are then clamped to the picture's nearest edge.
bool WindowPointToPicture(int x, int y, int& px, int& py);
