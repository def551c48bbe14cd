// Colour tables of GIF files and images, with the default colours for 2, 16 and 256 entries.
#pragma once

#include <cstdint>

struct TColorItem
{
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};
static_assert(sizeof(TColorItem) == 3, "a colour table is read straight from the file");

// Entry i lies at bytes 3i to 3i + 2 of Entries; EntryCount limits nothing stored there.
struct TColorTable
{
    TColorItem Entries[256];
    std::uint32_t EntryCount = 0;
};

TColorItem MakeColorItem(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Sets the count; 2, 16 and 256 also set their default entries, other entries keep theirs.
void InitColorTable(TColorTable &table, std::uint16_t count);
void SetBlackWhite(TColorTable &table);
void SetVgaColors(TColorTable &table);
void SetGreyScale(TColorTable &table);
