#include "KorvixFavouritesWorkingList.h"

#include <algorithm>

#include "VeskDataInterface.h"

CKorvixFavouritesWorkingList::CKorvixFavouritesWorkingList(std::function<bool(uint32_t)> known)
    : m_known(known ? std::move(known) : [](uint32_t id) { return VeskDataLib::QueryCommodity(id) != nullptr; }) {}

std::vector<int> CKorvixFavouritesWorkingList::LinePositions() const {
  std::vector<int> positions;
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_known(m_ids[i])) positions.push_back(static_cast<int>(i));
  return positions;
}

CKorvixFavouritesWorkingList::EAddResult CKorvixFavouritesWorkingList::Add(const std::vector<uint32_t>& picked,
                                                                           int caretLine) {
  if (Size() + static_cast<int>(picked.size()) > kLimit) return eOverLimit;
  std::vector<uint32_t> fresh;
  for (uint32_t id : picked)
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end() &&
        std::find(fresh.begin(), fresh.end(), id) == fresh.end())
      fresh.push_back(id);
  if (fresh.empty()) return eNothingNew;
  const std::vector<int> lines = LinePositions();
  if (caretLine > 0 && !m_ids.empty() && caretLine < static_cast<int>(lines.size())) {
    const auto at = m_ids.begin() + lines[static_cast<size_t>(caretLine)] + 1;
    m_ids.insert(at, fresh.begin(), fresh.end());
  } else {
    m_ids.insert(m_ids.end(), fresh.begin(), fresh.end());
  }
  return eAdded;
}

void CKorvixFavouritesWorkingList::Delete(const std::vector<int>& lines) {
  const std::vector<int> positions = LinePositions();
  std::vector<int> doomed;
  for (int line : lines)
    if (line >= 0 && line < static_cast<int>(positions.size())) doomed.push_back(positions[static_cast<size_t>(line)]);
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) m_ids.erase(m_ids.begin() + *it);
}

std::vector<int> CKorvixFavouritesWorkingList::MoveUp(std::vector<int> lines) {
  const std::vector<int> positions = LinePositions();
  std::sort(lines.begin(), lines.end());
  if (lines.empty() || lines.front() <= 0 || lines.back() >= static_cast<int>(positions.size())) return {};
  for (int& line : lines) {
    std::swap(m_ids[static_cast<size_t>(positions[static_cast<size_t>(line - 1)])],
              m_ids[static_cast<size_t>(positions[static_cast<size_t>(line)])]);
    --line;
  }
  return lines;
}

std::vector<int> CKorvixFavouritesWorkingList::MoveDown(std::vector<int> lines) {
  const std::vector<int> positions = LinePositions();
  std::sort(lines.begin(), lines.end());
  if (lines.empty() || lines.front() < 0 || lines.back() + 1 >= static_cast<int>(positions.size())) return {};
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::swap(m_ids[static_cast<size_t>(positions[static_cast<size_t>(*it)])],
              m_ids[static_cast<size_t>(positions[static_cast<size_t>(*it + 1)])]);
    ++*it;
  }
  return lines;
}

CString CKorvixFavouritesWorkingList::OverLimitText() const {
  CString text;
  text.Format(" 超過限制 %d/%d", Size(), kLimit);
  return text;
}
