// The game executable.
#include "shell/main_flow.h"

int main() {
    Form_Load();
}
