#pragma once

// The windows' design sizes and places are in twips; 15 twips make a pixel at 96 dpi.
constexpr double TwipsPerPixel = 15.0;

// Twips to whole pixels, rounded to the nearest.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}
