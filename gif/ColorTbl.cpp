#include "ColorTbl.h"

TColorItem MakeColorItem(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColorItem{red, green, blue};
}

void InitColorTable(TColorTable &table, std::uint16_t count)
{
    table.EntryCount = count;
    switch (count) {
    case 2: SetBlackWhite(table); break;
    case 16: SetVgaColors(table); break;
    case 256: SetGreyScale(table); break;
    default: break;
    }
}

void SetBlackWhite(TColorTable &table)
{
    table.EntryCount = 2;
    table.Entries[0] = MakeColorItem(0, 0, 0);
    table.Entries[1] = MakeColorItem(255, 255, 255);
}

void SetVgaColors(TColorTable &table)
{
    static constexpr TColorItem vga[16] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
        {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    table.EntryCount = 16;
    for (int i = 0; i < 16; ++i)
        table.Entries[i] = vga[i];
}

void SetGreyScale(TColorTable &table)
{
    table.EntryCount = 256;
    for (int i = 0; i < 256; ++i)
        table.Entries[i] = MakeColorItem(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
}
