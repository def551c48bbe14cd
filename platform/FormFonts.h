// Font heights in pixels from a form's design: a .ui font holds point sizes only, so a
// control whose font is given in pixels carries the height as the dynamic property
// "fontPixelSize" beside its font.
#pragma once

class QWidget;

// Gives the form and each control with a "fontPixelSize" its font at that height; the
// rest of each font stays as the .ui set it. Called once, after setupUi.
void ApplyFontPixelSizes(QWidget *form);
