#include "game/sdl/app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <malloc.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "game/shell/catalogue.h"
#include "game/shell/frame.h"
#include "game/shell/hud.h"
#include "game/shell/screens.h"
#include "game/shell/startup.h"
#include "game/sdl/dialogs.h"
#include "game/sdl/display.h"
#include "game/sdl/fullscreen.h"
#include "game/sdl/gamepad.h"
#include "game/sdl/inputwait.h"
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

// For full screen, a borderless window at the desktop's own size, so that it covers the screen
// also where no window manager carries out the full-screen request; the caller then asks for
// full screen (EnterFullScreen), once the window shows its first frame.
SDL_Window* CreateGameWindow(bool windowed, Uint32 flags) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (windowed) {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPictureWidth,
                            kPictureHeight, SDL_WINDOW_RESIZABLE | flags);
  }
  const SDL_Rect desktop = DesktopBounds();
  return SDL_CreateWindow(kTitle, desktop.x, desktop.y, desktop.w, desktop.h,
                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | flags);
}

// SDL waits there up to 0.1 s for the window manager to move or resize the window, which a
// window that already covers the desktop never sees: asked for after the first frame, the wait
// no longer holds the window back.
void EnterFullScreen(SDL_Window* window) { SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP); }

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // SDL's own software renderer, presenting straight to the window: the game draws a few
  // pictures into a frame that seldom changes, which costs less work and far less memory than
  // a GL driver's set-up (a software GL alone holds some 60 MB). SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION choose otherwise.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Vsync only keeps the picture from tearing: the frame rate comes from the pacer.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Shows the message in the game's own box in a window of its own; false when there is none.
bool ShowInGameBox(const std::string& text) {
  SDL_Window* window = CreateGameWindow(false, 0);
  if (window == nullptr) return false;
  EnterFullScreen(window);
  SDL_Renderer* renderer = CreateRenderer(window);
  bool shown = false;
  if (renderer != nullptr) {
    shell::Assets none;
    SdlDisplay display(renderer, window, none);
    if (display.Ready()) {
      display.Fill(0);
      display.Flip();
      display.Present();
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

// A key as the game's key handler names it (virtual-key codes, letters as capitals); 0 for a
// key the game does not use.
int GameKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  switch (key) {
    case SDLK_BACKSPACE: return shell::kKeyBackspace;
    case SDLK_TAB: return shell::kKeyTab;
    case SDLK_SPACE: return shell::kKeySpace;
    case SDLK_PAGEUP: return shell::kKeyPageUp;
    case SDLK_PAGEDOWN: return shell::kKeyPageDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return shell::kKeyEnter;
    case SDLK_ESCAPE: return shell::kKeyEscape;
    case SDLK_LEFT: return shell::kKeyLeft;
    case SDLK_UP: return shell::kKeyUp;
    case SDLK_RIGHT: return shell::kKeyRight;
    case SDLK_DOWN: return shell::kKeyDown;
    default: return 0;
  }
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

// When each step of the start-up ended, in milliseconds on SDL's clock (which starts with
// the video's set-up).
struct StartUpTimes {
  std::uint64_t video = 0, assets = 0, sound = 0, window = 0, renderer = 0, textures = 0, font = 0, levels = 0,
                shown = 0;
};

// The start-up's breakdown, on the terminal when ORBPLAY_STARTUP_TIMES is set (benchmarks).
void LogStartUp(const StartUpTimes& times, std::uint64_t firstFrame) {
  if (SDL_getenv("ORBPLAY_STARTUP_TIMES") == nullptr) return;
  auto ms = [](std::uint64_t from, std::uint64_t to) { return static_cast<unsigned long long>(to - from); };
  SDL_Log("start-up: video %llu ms, assets %llu ms, sound %llu ms, window %llu ms, renderer %llu ms, "
          "textures %llu ms, font %llu ms, levels %llu ms, showing %llu ms; window shown %llu ms after the start, "
          "first frame %llu ms after that",
          ms(0, times.video), ms(times.video, times.assets), ms(times.assets, times.sound),
          ms(times.sound, times.window), ms(times.window, times.renderer), ms(times.renderer, times.textures),
          ms(times.textures, times.font), ms(times.font, times.levels), ms(times.levels, times.shown),
          ms(0, times.shown), ms(times.shown, firstFrame));
}

// The display holds the pictures and the sound chunks the waves from now on: the decoded
// waves go, and the heap hands their pages back to the system.
void KeepOneCopy(shell::Assets& assets) {
  for (assets::WaveItem& wave : assets.waves.items) {
    std::vector<std::uint8_t>().swap(wave.stored);
    std::vector<std::uint8_t>().swap(wave.samples);
  }
  malloc_trim(0);
}

class GameLoop {
 public:
  GameLoop(shell::Game& game, shell::Shell& shell, SdlDisplay& display, shell::LoopTimers& timers,
           ProgramWindow& window, const StartUpTimes& startUp, bool fullScreenAfterFirstFrame)
      : game_(game), shell_(shell), display_(display), timers_(timers), window_(window),
        startUp_(startUp), fullScreenAfterFirstFrame_(fullScreenAfterFirstFrame) {}

  void Run() {
    focused_ = (SDL_GetWindowFlags(display_.Window()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    while (!window_.closed) {
      WaitForEvents();
      if (window_.closed) break;
      for (int ticks = timers_.ClockTicksDue(); ticks > 0; --ticks) shell::OnClockTick(game_);
      if (FramesRun()) {
        game_.windowed = (SDL_GetWindowFlags(display_.Window()) & SDL_WINDOW_FULLSCREEN) == 0;
        for (int frames = pacer_.FramesDue(MicrosNow()); frames > 0; --frames) {
          shell::OnFrame(game_, shell_);
        }
        if (display_.Present() && !framePresented_) {
          framePresented_ = true;
          LogStartUp(startUp_, SDL_GetTicks64());
          if (fullScreenAfterFirstFrame_) {
            fullScreenAfterFirstFrame_ = false;
            EnterFullScreen(display_.Window());
          }
        }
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
    // A gamepad's events come from no X connection: SDL's own wait sees them at once.
    if (input_.OnConnection() && gamepads_.OpenCount() == 0) {
      if (!input_.Wait(static_cast<int>(wait))) return;
      while (!window_.closed && SDL_PollEvent(&event)) Handle(event);
      return;
    }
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
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          display_.PresentCanvas();  // an unchanging frame is not presented again by itself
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
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERAXISMOTION:
        if (const auto input = gamepads_.Translate(event); input && focused_) Deliver(game_, shell_, *input);
        break;
      case SDL_KEYDOWN:
        if (IsFullScreenToggle(event.key.keysym)) {
          if (fullScreenAfterFirstFrame_) {  // full screen as asked for, then out of it
            fullScreenAfterFirstFrame_ = false;
            EnterFullScreen(display_.Window());
          }
          ToggleFullScreen(display_.Window());
        } else {
          shell::OnKey(game_, shell_, GameKey(event.key.keysym.sym),
                       (event.key.keysym.mod & KMOD_CTRL) != 0, (event.key.keysym.mod & KMOD_SHIFT) != 0);
        }
        break;
      default: break;
    }
  }

  shell::Game& game_;
  shell::Shell& shell_;
  SdlDisplay& display_;
  shell::LoopTimers& timers_;
  ProgramWindow& window_;
  StartUpTimes startUp_;
  bool fullScreenAfterFirstFrame_;
  shell::FramePacer pacer_;
  InputWait input_{display_.Window()};
  Gamepads gamepads_;
  bool focused_ = false;
  bool framePresented_ = false;
};

// Without a reachable display SDL falls back to drivers that draw nowhere; a game nobody can
// see would run on until killed. Those drivers serve only where they are asked for by name.
bool ShowsWindows() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return (driver != "offscreen" && driver != "dummy") || (asked != nullptr && *asked != '\0');
}

struct SdlSession {
  SdlSession() {
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0 && TTF_Init() == 0;
    // Gamepads are welcome, not needed: the game plays on without them.
    if (ok) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ~SdlSession() {
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

}  // namespace

int RunGame(const files::Places& places, const GameLaunch& launch) {
  SDL_SetMainReady();
  SdlSession session;
  if (!session.ok) return FailStartUp(std::string("no display: ") + SDL_GetError(), false);
  if (!ShowsWindows()) {
    return FailStartUp("no display: set DISPLAY or WAYLAND_DISPLAY to a running display", false);
  }

  // One heap for every thread: the pictures decode on threads of their own, and memory they
  // leave in heaps of their own could not be handed back with the decoded copies.
  mallopt(M_ARENA_MAX, 1);
  StartUpTimes times;
  times.video = SDL_GetTicks64();
  ReadResult<shell::Assets> loaded = shell::LoadAssets(places.data);
  if (!loaded) return FailStartUp(loaded.error, true);
  const auto assets = std::make_unique<shell::Assets>(std::move(*loaded));
  times.assets = SDL_GetTicks64();
  SdlSound sound(assets->waves, assets->waveFile);
  times.sound = SDL_GetTicks64();

  // Hidden until everything is ready, so that the first frame follows the window at once.
  SDL_Window* window = CreateGameWindow(launch.windowed, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return FailStartUp(std::string("no window: ") + SDL_GetError(), false);
  times.window = SDL_GetTicks64();
  SDL_Renderer* renderer = CreateRenderer(window);
  if (renderer == nullptr) {
    SDL_DestroyWindow(window);
    return FailStartUp(std::string("no renderer: ") + SDL_GetError(), false);
  }
  times.renderer = SDL_GetTicks64();
  int status = 0;
  {
    SdlDisplay display(renderer, window, *assets);
    if (!display.Ready()) {
      status = FailStartUp(std::string("no drawing surface: ") + SDL_GetError(), false);
    } else {
      KeepOneCopy(*assets);
      times.textures = SDL_GetTicks64();
      SDL_ShowCursor(SDL_DISABLE);
      SdlDialogs dialogs(display);
      times.font = SDL_GetTicks64();
      shell::LoopTimers timers(SDL_GetTicks64);
      ProgramWindow programWindow;
      auto game = std::make_unique<shell::Game>();
      shell::Shell shell{display, sound, dialogs, timers, programWindow, *assets,
                         places, LocalTime};
      shell::OnStart(*game, shell);
      if (!launch.levelFile.empty()) shell::PlayGivenLevel(*game, shell, launch.levelFile);
      times.levels = SDL_GetTicks64();
      SDL_ShowWindow(window);
      times.shown = SDL_GetTicks64();
      GameLoop(*game, shell, display, timers, programWindow, times, !launch.windowed).Run();
      shell::OnDisplayClosing(*game, shell);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace orb::sdl
