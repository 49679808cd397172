#pragma once

// The font is an asset; its class lives with the other assets.
#include "engine/assets/Font.h"
