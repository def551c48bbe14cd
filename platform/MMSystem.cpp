// Wave output volume kept by the program and handed to its players.
#include "MMSystem.h"

#include <cstdint>
#include <cstring>
#include <map>

namespace {

// Untouched until the program first sets it: full on both channels.
unsigned volumeValue = 0xFFFFFFFFu;

std::map<const void *, std::function<void(double, double)>> &listeners()
{
    static std::map<const void *, std::function<void(double, double)>> all;
    return all;
}

bool isOutput(void *device)
{
    // The mapper's id may come in as 0xFFFFFFFF or sign-extended as -1.
    const auto value = reinterpret_cast<std::uintptr_t>(device);
    return value == 0 || value == WAVE_MAPPER || value == static_cast<std::uintptr_t>(-1);
}

}

unsigned waveOutGetNumDevs()
{
    return 1;
}

unsigned waveOutGetDevCapsA(unsigned deviceId, WAVEOUTCAPSA *caps, unsigned size)
{
    if (deviceId != 0 && deviceId != WAVE_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (caps == nullptr || size < sizeof(WAVEOUTCAPSA))
        return MMSYSERR_INVALPARAM;
    *caps = WAVEOUTCAPSA {};
    static const char name[] = "Kestrova output";
    std::memcpy(caps->szPname, name, sizeof name);
    caps->wChannels = 2;
    caps->dwSupport = WAVECAPS_VOLUME | WAVECAPS_LRVOLUME;
    return MMSYSERR_NOERROR;
}

unsigned waveOutSetVolume(void *device, unsigned volume)
{
    if (!isOutput(device))
        return MMSYSERR_INVALHANDLE;
    volumeValue = volume;
    double left = 0, right = 0;
    MMSystem::Gains(left, right);
    // A copy: a listener may unregister while it is told.
    const auto all = listeners();
    for (const auto &entry : all)
        entry.second(left, right);
    return MMSYSERR_NOERROR;
}

unsigned waveOutGetVolume(void *device, unsigned *volume)
{
    if (!isOutput(device))
        return MMSYSERR_INVALHANDLE;
    if (volume == nullptr)
        return MMSYSERR_INVALPARAM;
    *volume = volumeValue;
    return MMSYSERR_NOERROR;
}

namespace MMSystem {

void Register(const void *key, std::function<void(double, double)> changed)
{
    listeners()[key] = std::move(changed);
}

void Unregister(const void *key)
{
    listeners().erase(key);
}

void Gains(double &left, double &right)
{
    left = (volumeValue & 0xFFFFu) / 65535.0;
    right = (volumeValue >> 16) / 65535.0;
}

}
