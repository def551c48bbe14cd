// The animated image control: shows a GIF file's first image and steps through its
// images on a frame timer.
#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "ExtCtrls.h"

class TGifFile;

class TGifImage : public TImage
{
public:
    explicit TGifImage(QWidget *owner);
    ~TGifImage() override;

    // Loading starts the animation of a file with other than one image.
    bool StartImmediately = false;

    // Reads the file, shows its first image and sets the frame interval from its delay;
    // the frame timer is off afterwards (unless StartImmediately). Every failure raises.
    void LoadFromFile(const QString &fileName);
    void SetAnimate(bool value);
    // One pass through the images, ending at the next return to the first one.
    void PlayOnce();
    // Doubles the frame interval.
    void SlowDown();

    bool Animating() const;
    int Interval() const;          // milliseconds
    int CurrentImage() const { return FCurrentImage; }

private:
    void TimerTick(TObject *sender);
    void NextFrame();

    bool FLoading = false;
    bool FOnceMode = false;
    // Shared with a running load, so that a load started while it reads (messages run
    // during a load) cannot free the file under it.
    std::shared_ptr<TGifFile> FGifFile;
    std::unique_ptr<TTimer> FFrameTimer;
    std::int32_t FCurrentImage = 0;
    // Counts the loads begun; a load that finds a later one begun has been overtaken.
    std::uint64_t FLoadCount = 0;
};
