#pragma once

namespace Engine {

/// Which button or finger started a pointer gesture.
enum class PointerButton { Left, Right, Middle };

} // namespace Engine
