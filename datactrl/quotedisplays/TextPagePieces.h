// A text page as the read-only rich-text displays write it: pieces of text, each in one colour,
// appended in order. The displays build their pages as pieces (so a page can be checked without
// a window) and write them through WriteTextPage. UI thread.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskRichEdit;

struct STextPiece {
  CString text;
  COLORREF colour = 0;
  bool operator==(const STextPiece& other) const { return text == other.text && colour == other.colour; }
};
using TextPage = std::vector<STextPiece>;

// Empties the page and appends every piece in its colour on the page's own background.
void WriteTextPage(CVeskRichEdit& page, const TextPage& pieces);
// The page's text, pieces joined.
CString JoinTextPage(const TextPage& pieces);
