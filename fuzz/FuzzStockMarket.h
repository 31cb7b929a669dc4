// A small market of listed stocks for the fuzz targets that look symbols up: each symbol is its
// own name, identifiers in the loaders' form (market | n << 16, n from 1), two price decimals.
// The caller keeps it for the fuzzer's whole run.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "CVeskCommodityRepository.h"

inline CVeskCommodityRepository* MakeFuzzStockMarket(std::initializer_list<const char*> symbols) {
  auto* repository = new CVeskCommodityRepository();
  uint32_t serial = 0;
  for (const char* symbol : symbols) {
    repository->AddCommodity(eMarketTSE, static_cast<uint32_t>(eMarketTSE) | (++serial << 16), symbol, symbol, symbol,
                             "", 2, nullptr);
  }
  return repository;
}
