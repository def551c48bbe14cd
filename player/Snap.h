// Snapping a window's position to the work area's edges.
#pragma once

struct TRect;
struct TWindowPos;

// The position request after snapping to the work area's edges (threshold 10 pixels;
// right wins over left, bottom over top).
void SnapPosition(const TRect &workArea, TWindowPos &pos);
