// The tick-size library started over a test's own table and rule files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VeskTickSizeLib.h"

// The tick-size library started on the table and rule files in `folder` (TickSize<market>.cfg,
// TickSizeRule<market>.cfg). Call it under ASSERT_NO_FATAL_FAILURE; StopTickSizes ends it.
inline void StartTickSizes(const std::string& folder) {
  namespace TS = VeskTickSizeLib;
  ASSERT_EQ(TS::Initialize(), 1);
  ASSERT_EQ(TS::SetTickSizeConfigDir(folder.c_str()), 1);
  ASSERT_EQ(TS::SetTickSizeConfigFormat("TickSize%s.cfg"), 1);
  ASSERT_EQ(TS::SetTickSizeRuleConfigFormat("TickSizeRule%s.cfg"), 1);
  ASSERT_EQ(TS::Start(), 1);
}
inline void StopTickSizes() {
  VeskTickSizeLib::Stop();
  VeskTickSizeLib::Finalize();
}
