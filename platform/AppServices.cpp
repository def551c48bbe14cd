#include "AppServices.h"

namespace {
TAppServices none;
TAppServices *installed = &none;
} // namespace

TAppServices &AppServices() { return *installed; }

TAppServices *SetAppServices(TAppServices *services)
{
    TAppServices *before = installed;
    installed = services ? services : &none;
    return before;
}
