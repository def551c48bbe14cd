#include "Snap.h"

#include <cstdlib>

#include "Forms.h"
#include "Windows.h"

namespace {

constexpr int kSnapThreshold = 10; // pixels; a distance of exactly 10 still snaps

} // namespace

void SnapPosition(const TRect &workArea, TWindowPos &pos)
{
    const int right = workArea.right - pos.cx;
    const int bottom = workArea.bottom - pos.cy;
    if (std::abs(workArea.left - pos.x) <= kSnapThreshold)
        pos.x = workArea.left;
    if (std::abs(right - pos.x) <= kSnapThreshold)
        pos.x = right;
    if (std::abs(workArea.top - pos.y) <= kSnapThreshold)
        pos.y = workArea.top;
    if (std::abs(bottom - pos.y) <= kSnapThreshold)
        pos.y = bottom;
}
