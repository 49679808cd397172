/*
 * Gives each record built without a stored id a GUID.
 */
#include "runtime/Logic/Storage/Identifier.h"

#include "engine/random/Guid.h"

Identifier::Identifier()
    : _id(Engine::Guid::NewGuid()) {}
