// Interim main menu: shows the menu picture until the player quits (F10 or closing the window).
#include "menus/main_menu.h"

#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"

void MainMenu() {
    ScreenScope scope("menu");
    LoadSurface(backgroundSurface, "\\graphics\\menu.bmp", kScreenWidth, kScreenHeight, 0);
    while (programRunning) {
        FlipAndClear(0);
        DoEvents();
        ReadKeyboard();
        if (keyState[kKeyF10]) programRunning = false;
    }
}
