#pragma once
// Menu texts from the language file: a popup by its position, an item by its command.
#include "platform/WinTypes.h"

void SetMenuTextByPosition(HMENU menu, UINT position, int textId);
void SetMenuTextByCommand(HMENU menu, UINT command, int textId);
