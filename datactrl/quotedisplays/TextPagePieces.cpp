#include "TextPagePieces.h"

#include "CVeskRichEdit.h"

void WriteTextPage(CVeskRichEdit& page, const TextPage& pieces) {
  if (!page.GetSafeHwnd()) return;
  page.ClearEditText();
  for (const STextPiece& piece : pieces) page.AddText(piece.text, piece.colour, FALSE, FALSE, RGB(0, 0, 0));
}

CString JoinTextPage(const TextPage& pieces) {
  CString text;
  for (const STextPiece& piece : pieces) text += piece.text;
  return text;
}
