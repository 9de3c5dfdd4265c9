// The command dispatcher: turns one command id (a button, a menu item, a context-menu entry, a
// rail panel slot or a re-sent command) into one call of its handler. The ids and their handlers
// are one table in commandDispatcher.cpp, in sections by command family; handlers live in their
// own subsystems and the dispatcher only calls them. GUI thread only; a handler may run a nested
// message loop, inside which a further command is dispatched re-entrantly.
#pragma once

#include <cstdint>

#include "scene/commandIds.h"

namespace bh {

struct CommandResult {
    std::int32_t commandId = 0;  // the id that ran (for a panel slot, the command it became)
    bool handled = false;        // false for an id no handler is known for: nothing happened
};

// Runs the command of the id (commandIds.h). Order: a rail panel slot runs the command of the
// active panel's slot; ids below the catalog rows come from the table; the preset and capsule
// catalog rows select their row; a parent target parents the selection to the i-th target of the
// last Parent-to popup.
CommandResult dispatchCommand(std::int32_t id);

// True when the table holds a handler for the id (panel slots and the index ranges not counted).
bool hasCommandHandler(std::int32_t id);

}  // namespace bh
