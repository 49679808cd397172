#pragma once

namespace Engine {

/// The moment of a contact that the physics worlds report: it began, goes on, or ended.
enum class ContactPhase { Enter, Stay, Exit };

} // namespace Engine
