// The text of one account-report cell, underlined or not, in the DC's current font.
#pragma once

#include "platform/CString.h"
#include "platform/Gdi.h"

void DrawOTRCellText(CDC* dc, const CString& text, CRect rect, UINT format, bool underline);
