#pragma once
// Bitmap resources by id. The program draws its own pictures: each issue that needs one registers
// a maker for its id, and the pixels are made once, on the first load.
#include <functional>
#include <memory>

#include "base/GdiObjects.h"

using BitmapMaker = std::function<CBitmapPixels()>;

// A later registration for the same id replaces the earlier one.
void RegisterBitmap(unsigned id, BitmapMaker maker);
// Null when no maker is registered for the id or the maker gave an empty picture.
std::shared_ptr<const CBitmapPixels> FindBitmap(unsigned id);
