// The level fixtures of the board controller tests, built into this suite as well.
#include "../board_controller/fixture_content.cpp"
#include "../board_controller/game_fixture.cpp"
