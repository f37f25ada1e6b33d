#pragma once

namespace creak {
class Engine;
}

namespace creak::test {

// Registers "Lobby": a small scene with a walker, two doors of one name, a pressable
// on-screen pad and a timed routine, for scenario tests of the runner itself.
void registerFixtureScenes(Engine& engine);

} // namespace creak::test
