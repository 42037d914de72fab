// Review pictures of the generator: a contact sheet of every picture, and mock screens that put
// the pictures together the way the game shows them.
#pragma once

#include "assets.h"

#include <string>

void WriteContactSheet(const PictureSet& set, const std::string& path);
void WritePreviews(const PictureSet& set, const std::string& dir);
