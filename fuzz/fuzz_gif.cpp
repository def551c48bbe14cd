// Any file: TGifFile.LoadFromFile, then the bitmap of every image read.
#include <cstdint>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "GifUnit.h"
#include "Graphics.h"
#include "Heap.h"

namespace {
QString path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // No application object: the reader's message processing, cursor and boxes are the
    // services that do nothing. Blocks of at most 64 MB, and all of them together at most
    // 512 MB however many images a file claims, stay well under the fuzzer's 2 GB.
    SetHeapBlockLimit(64 << 20);
    SetHeapBudget(512 << 20);
    path = QStringLiteral("/tmp/fuzz-gif-%1.gif").arg(::getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    TGifFile file;
    try {
        file.LoadFromFile(path);
    } catch (const Exception &) {
    }
    for (int i = 1; i <= file.ImageCount(); ++i) {
        try {
            file.SubImage(i)->GetBitmap();
        } catch (const Exception &) {
        }
    }
    return 0;
}
