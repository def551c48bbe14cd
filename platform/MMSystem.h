// Wave output: the program's own output volume, applied to every clip open now and later.
#pragma once

#include <functional>

enum : unsigned {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_INVALPARAM = 11,
    WAVECAPS_PITCH = 0x1,
    WAVECAPS_PLAYBACKRATE = 0x2,
    WAVECAPS_VOLUME = 0x4,
    WAVECAPS_LRVOLUME = 0x8,
};
// The wave mapper: as a device id, and in place of a device handle.
constexpr unsigned WAVE_MAPPER = 0xFFFFFFFFu;

// Laid out as the system's record (52 bytes), so callers may pass that size.
struct WAVEOUTCAPSA
{
    unsigned short wMid = 0;
    unsigned short wPid = 0;
    unsigned vDriverVersion = 0;
    char szPname[32] = {};
    unsigned dwFormats = 0;
    unsigned short wChannels = 0;
    unsigned short wReserved1 = 0;
    unsigned dwSupport = 0;
};

unsigned waveOutGetNumDevs();
unsigned waveOutGetDevCapsA(unsigned deviceId, WAVEOUTCAPSA *caps, unsigned size);  // 0 = MMSYSERR_NOERROR
// device: the wave mapper (as a pointer) or null, both meaning the program's output.
unsigned waveOutSetVolume(void *device, unsigned volume);  // low word left, high word right, 0..0xFFFF
unsigned waveOutGetVolume(void *device, unsigned *volume);

namespace MMSystem {
// Players register while they live; each hears every change of the gains (0..1 each).
void Register(const void *key, std::function<void(double left, double right)> changed);
void Unregister(const void *key);
void Gains(double &left, double &right);
}
