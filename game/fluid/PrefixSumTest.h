#pragma once
// A start-up benchmark: the inclusive prefix sum of 2^20 values 0..1023 on the processor
// and with the three-kernel compute prefix sum, both timed and compared, in the log.

#include "engine/core/Component.h"
#include "engine/fluid/Compute.h"

class PrefixSumTest : public rw::Component {
  RW_COMPONENT(PrefixSumTest)
  static constexpr int Count = 1048576;
  static constexpr int Groups = 1024;

  // Its own compute program; "PrefixSum" is loaded when the scene leaves it empty.
  rw::ComputeProgram computeShader;

  void Start() override;
};
