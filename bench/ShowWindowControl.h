// The image control as the show window sets it up: at (10, 10), sized to its picture,
// centred and shrunk to fit, then aligned to the window's client area before a load.
#pragma once

#include "Forms.h"
#include "GifImgs.h"

inline void SetUpAsShowWindow(TGifImage &gif)
{
    gif.move(10, 10);
    gif.SetAutoSize(true);
    gif.SetCenter(true);
    gif.SetProportional(true);
    SetAlign(&gif, alClient);
    gif.show();
}
