#pragma once

// The sprite is an asset; its class lives with the other assets.
#include "engine/assets/Sprite.h"
