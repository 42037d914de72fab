// The game executable.
#include "app/main_flow.h"

int main() {
    Form_Load();
}
