// InitScreen, ShutdownScreen and ExitProgram, with the four start-up failure messages of the
// sound, display and music layers.
#include "platform/startup.h"

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/replay_readings.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

#include <string>

namespace {

// Can run at any stage of InitScreen, so ShutdownScreen also passes over layers that were never
// opened: when the sound device fails, the font pointer is still null and CloseTextFont skips it.
// The message comes first, while whatever did open is still up.
void StartupFailure(const std::string& layer, const std::string& object, const std::string& address,
                    const std::string& cause) {
    // The message, and below it the real cause (it goes to standard error with the message).
    backend::ShowMessage("DirectX Error: Error Initializing " + layer,
                         "Error Creating a DirectX " + layer + " " + object +
                             ", The problem may be that you have an outdated version of DirectX, "
                             "Brixella requires DirectX 8 or later to run. If you have an earlier "
                             "version of DirectX, download the latest version from " +
                             address + "... This program will now terminate!\n\n" + cause);
    ShutdownScreen();
    backend::Terminate(1);
}

} // namespace

void InitScreen() {
    const Rect backBufferClip = {0, 0, kScreenWidth, kScreenHeight}; // the first clip rectangle
    std::string error;
    if (!InitSoundDevice(error))
        StartupFailure("DirectSound", "Object", "https://www.libsdl.org", error);
    // The || stops at the first failure, so the font is not tried without a display and error
    // keeps the cause of the step that failed.
    if (!backend::OpenDisplay(error) || !OpenTextFont(error))
        StartupFailure("DirectDraw", "Surface", "https://www.libsdl.org", error);
    CreateBlankSurface(primarySurface, kScreenWidth, kScreenHeight, kNoColourKey);
    CreateBlankSurface(backBuffer, kScreenWidth, kScreenHeight, kNoColourKey);
    AttachClip(backBuffer, backBufferClip);
    SetForeColor(backBuffer, RGB(255, 255, 255));
    programRunning = true;
    if (!InitMusic(error))
        StartupFailure("DirectMusic", "Object", "https://www.fluidsynth.org", error);
}

// CloseTextFont also empties the mask cache, so no reference from RenderTextMask may be used after
// this.
void ShutdownScreen() {
    ShutdownMusic();
    ReleaseMouse();
    backend::CloseDisplay();
    CloseTextFont();
    CloseSoundDevice();
}

// The keyboard is released here and not in ShutdownScreen, so a start-up failure does not pass
// through that step. TerminateProcess takes no status, so a caller sets exitStatus beforehand.
void ExitProgram() {
    EndRecordingAtExit();
    ShutdownScreen();
    ReleaseKeyboard();
    TerminateProcess();
}
