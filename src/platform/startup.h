// Start-up and shutdown of the platform in their fixed order: the sound device, the display with
// its surfaces, then the music layer; shutdown the other way round. Sits above the screen, sound,
// music and input layers, which know nothing of one another's start.
#pragma once

// Start-up failures show their own message, shut down what was started and end the program.
void InitScreen();
void ShutdownScreen();

// Shuts the platform down (ShutdownScreen, then the keyboard) and ends the process with
// exitStatus. Called by the main flow at its end and by the window driver when the window is
// closed, from whatever screen is running.
[[noreturn]] void ExitProgram();
