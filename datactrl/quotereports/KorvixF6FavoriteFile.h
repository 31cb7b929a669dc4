// The futures favourites file "MSimpleSelfSel\F6Favorite.ini" of the user's private configuration:
// section "Self", key "Symbol", the symbols of the list joined by ",". Written by the F6 favourites
// dialog at OK, read by the F6 panel when it makes its list. UI thread.
#pragma once

#include <vector>

#include "platform/WinTypes.h"

namespace KorvixF6FavoriteFile {

// Writes the symbols of the known commodities of the list, in list order, keeping every other
// section and key of the file; makes the folder and the file when missing. FALSE when the file
// cannot be read or written.
BOOL Save(const std::vector<UINT>& ids);
// The commodities of the file's symbols in file order, unknown symbols skipped. FALSE (and the
// list untouched) when the file is missing, unreadable or has no such key.
BOOL Load(std::vector<UINT>& ids);

}  // namespace KorvixF6FavoriteFile
