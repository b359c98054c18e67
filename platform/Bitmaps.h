#pragma once
// Bitmap resources that the program draws itself, with the same device context as its windows.
#include <QImage>
#include <functional>

#include "base/BitmapRegistry.h"
#include "base/DC.h"
#include "platform/WinTypes.h"

// The picture is drawn once, on a white image of the given size, when the id is first loaded.
void RegisterDrawnBitmap(unsigned id, int width, int height, std::function<void(CDC&)> draw);
// A bitmap resource drawn with QPainter, or loaded from an image file made at build time.
void RegisterImageBitmap(unsigned id, std::function<QImage()> make);

// The handle of a bitmap for a picture button (BM_SETIMAGE); valid while the bitmap lives.
HBITMAP BitmapHandle(const CBitmap& bitmap);

QImage BitmapToImage(const CBitmapPixels& px);
CBitmapPixels ImageToBitmap(const QImage& image);
