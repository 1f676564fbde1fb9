#include "game/sdl/app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "game/shell/frame.h"
#include "game/shell/hud.h"
#include "game/shell/screens.h"
#include "game/shell/startup.h"
#include "game/sdl/dialogs.h"
#include "game/sdl/display.h"
#include "game/shell/pacing.h"
#include "game/sdl/sound.h"
#include "game/sdl/viewport.h"

namespace orb::sdl {

namespace {

constexpr const char* kTitle = "Marbloom 2";
constexpr std::uint32_t kIdleWaitMillis = 100;

class ProgramWindow : public shell::Window {
 public:
  bool closed = false;
  void Close() override { closed = true; }
};

SDL_Window* CreateGameWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Made at the desktop's own size, so the window covers the screen also where no window
  // manager carries out the full-screen request (SDL then still believes it has the desktop).
  SDL_DisplayMode desktop{};
  int width = kPictureWidth;
  int height = kPictureHeight;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }
  return SDL_CreateWindow(kTitle, 0, 0, width, height, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // Vsync only keeps the picture from tearing: the frame rate comes from the pacer.
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Shows the message in the game's own box in a window of its own; false when there is none.
bool ShowInGameBox(const std::string& text) {
  SDL_Window* window = CreateGameWindow();
  if (window == nullptr) return false;
  SDL_Renderer* renderer = CreateRenderer(window);
  bool shown = false;
  if (renderer != nullptr) {
    const shell::Assets none;
    SdlDisplay display(renderer, window, none);
    if (display.Ready()) {
      display.Fill(0);
      SdlDialogs(display).Message(shell::MessageKind::Error, text);
      shown = true;
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(window);
  return shown;
}

// One message, on the terminal and in a box where a display is there to show it.
int FailStartUp(const std::string& message, bool videoReady) {
  const std::string text = std::string(kTitle) + " cannot start:\n" + message;
  std::cerr << text << "\n";
  if (videoReady && !ShowInGameBox(text)) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
  }
  return 1;
}

std::uint64_t MicrosNow() {
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

std::tm LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

class GameLoop {
 public:
  GameLoop(shell::Game& game, shell::Shell& shell, SdlDisplay& display, shell::LoopTimers& timers,
           ProgramWindow& window)
      : game_(game), shell_(shell), display_(display), timers_(timers), window_(window) {}

  void Run() {
    focused_ = (SDL_GetWindowFlags(display_.Window()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    while (!window_.closed) {
      WaitForEvents();
      if (window_.closed) break;
      for (int ticks = timers_.ClockTicksDue(); ticks > 0; --ticks) shell::OnClockTick(game_);
      if (FramesRun()) {
        for (int frames = pacer_.FramesDue(MicrosNow()); frames > 0; --frames) {
          shell::OnFrame(game_, shell_);
        }
        display_.Present();
      }
    }
  }

 private:
  // A window position of an event on the 800 x 600 picture.
  shell::ScreenPoint OnPicture(int windowX, int windowY) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(display_.Window(), &width, &height);
    return MapToPicture(FitPicture(width, height), windowX, windowY);
  }

  bool FramesRun() const { return focused_ && timers_.FrameTimerEnabled(); }

  void WaitForEvents() {
    std::int64_t wait = kIdleWaitMillis;
    if (FramesRun()) wait = static_cast<std::int64_t>((pacer_.MicrosUntilNextFrame(MicrosNow()) + 999) / 1000);
    const std::int64_t tick = timers_.MillisUntilNextTick();
    if (tick >= 0 && tick < wait) wait = tick;
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(wait))) return;
    do {
      Handle(event);
    } while (!window_.closed && SDL_PollEvent(&event));
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: window_.closed = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = true;
          pacer_.Restart(MicrosNow());
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focused_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        shell::OnPointerMove(game_, shell_, OnPicture(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          shell::OnClick(game_, shell_, OnPicture(event.button.x, event.button.y));
        }
        break;
      case SDL_KEYDOWN: shell::OnKey(game_, shell_, static_cast<int>(event.key.keysym.sym)); break;
      default: break;
    }
  }

  shell::Game& game_;
  shell::Shell& shell_;
  SdlDisplay& display_;
  shell::LoopTimers& timers_;
  ProgramWindow& window_;
  shell::FramePacer pacer_;
  bool focused_ = false;
};

struct SdlSession {
  SdlSession() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0 && TTF_Init() == 0; }
  ~SdlSession() {
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

}  // namespace

int RunGame(const std::filesystem::path& programDirectory) {
  SDL_SetMainReady();
  SdlSession session;
  if (!session.ok) return FailStartUp(std::string("no display: ") + SDL_GetError(), false);

  auto assets = std::make_unique<shell::Assets>();
  const std::string missing = shell::LoadAssets(programDirectory, *assets);
  if (!missing.empty()) return FailStartUp(missing, true);

  SDL_Window* window = CreateGameWindow();
  if (window == nullptr) return FailStartUp(std::string("no window: ") + SDL_GetError(), false);
  SDL_Renderer* renderer = CreateRenderer(window);
  if (renderer == nullptr) {
    SDL_DestroyWindow(window);
    return FailStartUp(std::string("no renderer: ") + SDL_GetError(), false);
  }
  int status = 0;
  {
    SdlDisplay display(renderer, window, *assets);
    if (!display.Ready()) {
      status = FailStartUp(std::string("no drawing surface: ") + SDL_GetError(), false);
    } else {
      SDL_ShowCursor(SDL_DISABLE);
      SdlSound sound(assets->waves);
      SdlDialogs dialogs(display);
      shell::LoopTimers timers(SDL_GetTicks64);
      ProgramWindow programWindow;
      auto game = std::make_unique<shell::Game>();
      shell::Shell shell{display, sound, dialogs, timers, programWindow, *assets,
                         programDirectory, LocalTime};
      shell::OnStart(*game, shell);
      GameLoop(*game, shell, display, timers, programWindow).Run();
      shell::OnDisplayClosing(shell);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace orb::sdl
