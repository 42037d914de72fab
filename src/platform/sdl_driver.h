// What the three files of the SDL window driver share among themselves. Internal to the driver.
#pragma once

struct SDL_Window;

// The game's window, nullptr before OpenDisplay and after CloseDisplay.
SDL_Window* SdlWindow();
// Alt+Enter: desktop full screen to a window and back.
void ToggleFullscreen();
