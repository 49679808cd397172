#pragma once

// Material lives in engine/assets now, so widgets can hold one. This forward stays only until
// the last include of the old path (FrameDrawer.cpp, FrameDrawerTest.cpp) moves; then it goes.
#include "engine/assets/Material.h"
