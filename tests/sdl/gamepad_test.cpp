// Gamepads through SDL's game controller API, driven by SDL's virtual joystick: plugged in and
// opened, their buttons, d-pad and left stick turned into the game's pad input, unplugged.
#include <gtest/gtest.h>

#include <vector>

#include "game/sdl/gamepad.h"

namespace orb::sdl {
namespace {

using shell::PadButton;

// Attaches a virtual controller, changes its buttons and axes, and compares what Gamepads makes of
// the resulting SDL events. Changes reach the game side only through Pump, which drains the event
// queue into Translate; plugging in and unplugging travel the same way. A test therefore pumps
// after every step it checks, so that one step's events do not count towards the next.
struct GamepadTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declaring the full set of axes and buttons lets the test use SDL's controller enum values
    // directly as joystick axis and button numbers.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "SDL maps the virtual joystick as a gamepad";
  }
  // The pump after detaching lets the pads handle the removal while the subsystem still runs. An
  // index of -1 means that nothing is attached.
  void TearDown() override {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    Pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Every input the events since the last call give.
  std::vector<PadInput> Pump() {
    SDL_PumpEvents();
    std::vector<PadInput> inputs;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // Translate also sees device events, which open or close a pad and add no input here.
      if (auto input = pads.Translate(event)) inputs.push_back(*input);
    }
    return inputs;
  }

  int index = -1;
  Gamepads pads;
  SDL_Joystick* opened = nullptr;
};

TEST_F(GamepadTest, ButtonsDpadAndStickBecomeTheGamesInputAndUnpluggingClosesIt) {
  Pump();
  ASSERT_EQ(pads.OpenCount(), 1) << "opened as it was plugged in";
  // SDL finds a joystick by instance ID only if it is already open, so this depends on the pump
  // above having opened the pad. The device index and the instance ID are different numbers.
  opened = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(opened, nullptr);

  struct Case {
    SDL_GameControllerButton button;
    PadInput input;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {PadButton::A, 0, 0}},
      {SDL_CONTROLLER_BUTTON_B, {PadButton::B, 0, 0}},
      {SDL_CONTROLLER_BUTTON_X, {PadButton::X, 0, 0}},
      {SDL_CONTROLLER_BUTTON_Y, {PadButton::Y, 0, 0}},
      {SDL_CONTROLLER_BUTTON_START, {PadButton::Start, 0, 0}},
      {SDL_CONTROLLER_BUTTON_BACK, {PadButton::Back, 0, 0}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {PadButton::LeftShoulder, 0, 0}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {PadButton::RightShoulder, 0, 0}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {std::nullopt, 0, -1}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {std::nullopt, 0, 1}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {std::nullopt, -1, 0}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {std::nullopt, 1, 0}},
  };
  // A press must give exactly one input and the release none. Directions count x to the right and
  // y downwards, so d-pad up is (0, -1).
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualButton(opened, c.button, 1);
    EXPECT_EQ(Pump(), std::vector<PadInput>{c.input}) << "button " << c.button;
    SDL_JoystickSetVirtualButton(opened, c.button, 0);
    EXPECT_TRUE(Pump().empty()) << "letting go of button " << c.button;
  }
  SDL_JoystickSetVirtualButton(opened, SDL_CONTROLLER_BUTTON_LEFTSTICK, 1);
  EXPECT_TRUE(Pump().empty()) << "a button the game does not use";
  SDL_JoystickSetVirtualButton(opened, SDL_CONTROLLER_BUTTON_LEFTSTICK, 0);
  Pump();

  // The stick: a direction once as it leans out or turns, none while it stays or comes back.
  struct Lean {
    Sint16 x, y;
    std::vector<PadInput> inputs;
  };
  // The rows build on one another, since the stick stays where the previous row left it. From
  // (30000, 1000) to (30000, 30000) only y changes, yet the direction turns from right to
  // down-right and is reported anew.
  const Lean leans[] = {
      {3000, -2000, {}},                       // resting near the middle
      {32767, 0, {{std::nullopt, 1, 0}}},      // right
      {30000, 1000, {}},                       // still right
      {30000, 30000, {{std::nullopt, 1, 1}}},  // down and right
      {0, 0, {}},                              // back to the middle
      {0, -32768, {{std::nullopt, 0, -1}}},    // up
  };
  for (const Lean& lean : leans) {
    // Both axes are set before pumping: going from (30000, 30000) to (0, 0) moves both and must
    // still give no input on the way.
    SDL_JoystickSetVirtualAxis(opened, SDL_CONTROLLER_AXIS_LEFTX, lean.x);
    SDL_JoystickSetVirtualAxis(opened, SDL_CONTROLLER_AXIS_LEFTY, lean.y);
    EXPECT_EQ(Pump(), lean.inputs) << lean.x << "," << lean.y;
  }
  SDL_JoystickSetVirtualAxis(opened, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  EXPECT_TRUE(Pump().empty()) << "the right stick is not used";

  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_EQ(pads.OpenCount(), 0) << "closed as it was unplugged";
  // Keeps TearDown from detaching the same device a second time.
  index = -1;
}

}  // namespace
}  // namespace orb::sdl
