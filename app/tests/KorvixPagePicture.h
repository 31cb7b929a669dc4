// The frame's picture as the user sees it: what a window's area of its top-level surface holds
// at the moment, read without asking anything to paint first, and how much of a band of it
// carries ink. The same measure serves the program's headless snapshot and the X screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CKorvixInfoBarEx;

namespace KorvixTest {

// The band's pixels (0xRRGGBB, row by row) as the window's area of its surface holds them;
// `band` in the window's client coordinates.
std::vector<uint32_t> WindowBandPixels(HWND window, const RECT& band);
// The band `top`..`bottom` (rows), `left`..`right` of a picture `width` pixels wide.
std::vector<uint32_t> PictureBand(const std::vector<uint32_t>& picture, int width, const RECT& band);
// A PNG file's pixels (0xRRGGBB); empty when it cannot be read.
std::vector<uint32_t> PngPixels(const std::string& path, int& width, int& height);

// The share (0..1) of the pixels that differ from their most common colour: 0 for a band nobody
// drew (one flat colour, the frame's grey or a black background), more for a bar, a caption, a
// header, rows and curves.
double Ink(const std::vector<uint32_t>& pixels);
// The share of the pixels of that colour (0xRRGGBB).
double ShareOf(const std::vector<uint32_t>& pixels, uint32_t colour);
// The most common colour (0xRRGGBB) of the pixels; 0 for none.
uint32_t MostCommonColour(const std::vector<uint32_t>& pixels);
// The most common colour of a picture the installation's image folder holds (a file name such as
// "AutoPage.png"); 0 when it cannot be read.
uint32_t InstalledPictureFill(const char* name);
// The share of that colour in the area of the info bar's object `id`, as the bar's picture holds it.
double InfoBarObjectShareOf(CKorvixInfoBarEx& bar, int id, uint32_t colour);
// How many pixel rows of `band` (left..right, top..bottom of a picture `width` pixels wide) have
// more than eight pixels unlike the band's most common colour: a list with rows has text in many
// of them, an empty one in none.
int InkedRows(const std::vector<uint32_t>& picture, int width, const RECT& band);

// How far a band's ink as the page opened may lie from its ink after a full repaint of the same
// page with the data held still: a quarter of the repainted ink, and never less than half a
// percentage point (a clock or a blinking mark may change between the two).
bool InkMatches(double opened, double repainted);

// A window in a skinned scroll frame is hidden while the frame lays it out after a resize and
// shown on the frame's timer a moment later: what lies under `parent` has its final picture once
// no such layout is due (a pump until idle does not wait for that timer).
bool ScrolledFramesLaidOut(HWND parent);

}  // namespace KorvixTest
