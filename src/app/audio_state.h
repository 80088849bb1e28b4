#pragma once
#include "engine/json/json.h"

namespace App {

// The state line's "audio": the music track on the channel, the channels' volumes and mutes,
// and the effects lately heard (a muted one is not), oldest first.
Engine::Json AudioState();

}  // namespace App
