// A form's design beyond what its .ui can say.
#pragma once

#include "Forms.h"

// What the .ui's size stands for: the client area, or the outer frame with title bar and
// border, which a window manager's frame then takes from.
enum class TDesignedSize { Client, Outer };

// The platform form's border and placement, which are no Qt properties. Left and Top
// place a form whose Position is poDesigned.
struct TFormDesign
{
    TBorderStyle BorderStyle = bsSizeable;
    TPosition Position = poDesigned;
    int Left = 0;
    int Top = 0;
    TDesignedSize Size = TDesignedSize::Client;
};

// Completes a form after setupUi: the border and placement from `design`, the .ui's size
// (less a menu bar) as the client size, so that no frame takes from it, or as the outer
// size, and the fonts given in pixels.
// A .ui font holds point sizes only, so a control whose font height is given in pixels
// carries it as the dynamic property "fontPixelSize"; the rest of each font stays as the
// .ui set it or as the control inherits it.
void ApplyDesign(TForm *form, const TFormDesign &design);

// The fonts given in pixels alone, for a form that sets its size and place itself.
void ApplyFontPixelSizes(QWidget *form);
