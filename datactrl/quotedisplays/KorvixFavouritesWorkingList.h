// The list of commodities a favourites dialog edits: the adds within the 200 limit (inserted after
// the caret line or appended), deletes and moves by the lines the user selected. The list box shows
// only the commodities the data library knows, so every line is mapped to its place in the list and
// an identifier that is no longer known keeps its place untouched. UI thread; a member of its dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CString.h"

class CKorvixFavouritesWorkingList {
 public:
  static constexpr int kLimit = 200;
  static constexpr uint32_t kOverLimitPalette = 318;
  enum EAddResult { eAdded, eNothingNew, eOverLimit };

  // known: whether the data library knows an identifier; by default a query of the data library.
  explicit CKorvixFavouritesWorkingList(std::function<bool(uint32_t)> known = {});

  void Assign(const std::vector<uint32_t>& ids) { m_ids = ids; }
  const std::vector<uint32_t>& Ids() const { return m_ids; }
  int Size() const { return static_cast<int>(m_ids.size()); }
  // The place in the list of each line shown, line by line.
  std::vector<int> LinePositions() const;

  // The picked commodities not yet listed, after the caret line (when it is not line 0 and the list
  // is not empty) or at the end. Nothing when the list and the picked would pass the limit.
  EAddResult Add(const std::vector<uint32_t>& picked, int caretLine);
  void Delete(const std::vector<int>& lines);
  // Each selected line changes place with the line shown before (after) it; the lines then
  // selected, or nothing when the first (last) line is among them.
  std::vector<int> MoveUp(std::vector<int> lines);
  std::vector<int> MoveDown(std::vector<int> lines);

  // " 超過限制 %d/%d" with the list's size and the limit.
  CString OverLimitText() const;

 private:
  std::function<bool(uint32_t)> m_known;
  std::vector<uint32_t> m_ids;
};
