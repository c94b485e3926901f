/*
 * Opens the window, the renderer and the sound device, then repeats one cycle: pump events, tick
 * the engine, swap, measure. The time measured for one frame is the step the next tick advances
 * by, so game time follows the wall clock, except during a fast-forward. Every way out of the loop
 * leads to the same ending, which makes sure a quit has been signalled and lets the sound device
 * go.
 */
#include "app/WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameTimes.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/ui/CanvasRenderer.h"

int WindowedRun::Run(engine::Engine& engine, engine::InputSystem& input, int maxFrames, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  std::string error;
  const auto window = engine::gl::GlWindow::Open("Thornvale", 1280, 720, error);
  if (!window) {
    std::fprintf(stderr, "cannot open a window: %s; --headless runs without one\n", error.c_str());
    return 1;
  }
  // Declared after the window, so it is destroyed first, while the window and its GL context still
  // exist.
  std::unique_ptr<engine::gl::GlRenderer> made;
  try {
    made = std::make_unique<engine::gl::GlRenderer>();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "cannot draw in the window: %s; --headless runs without one\n", failure.what());
    return 1;
  }
  engine::gl::GlRenderer& renderer = *made;
  engine::FrameRenderer frames(engine, renderer);
  engine::CanvasRenderer canvases(frames);
  engine::FrameTimes times;
  // The mixer plays on the sound device; without one the game goes on silently.
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  audio.UseDevice(engine::SdlAudioDevice::Open(audio.mixer()));

  Clock::time_point last = Clock::now();
  // The first tick has no frame before it to measure, so it assumes 1/60 s.
  double step = 1.0 / 60.0;
  int ran = 0;
  while (!engine.quitRequested() && (maxFrames < 0 || ran < maxFrames) &&
         (maxSeconds < 0.0 || engine::Time::timeAsDouble() < maxSeconds - 1e-6)) {
    const engine::gl::GlWindow::Pumped pumped = window->PumpEvents(&input.events());
    // `pause` has three states: negative for no change, 1 to pause, 0 to resume.
    if (pumped.pause >= 0) engine::Application::SetPause(pumped.pause == 1);
    if (pumped.quit) {
      engine::Application::Quit();
      break;
    }
    input.SetScreenSize(window->width(), window->height());
    if (engine::Application::fastForwarding()) {
      // Fast-forward: the fixed frame step, nothing drawn, no wait for the display.
      engine.Tick();
      ++ran;
      // Restarts the measurement, or the first drawn frame would also count the wall time of the
      // fast-forward.
      last = Clock::now();
      continue;
    }
    engine.Tick(step);
    window->Swap();
    ++ran;

    // Where the driver does not wait for the display (Xvfb), the frame rate is capped here.
    const int target = engine::Application::targetFrameRate();
    if (!window->paced()) {
      // The wait runs from the end of the last frame, so work counts towards it: at 60 frames a
      // second, 10 ms of work leaves about 6.7 ms to sleep. A target of zero or less means 60.
      const double budget = 1.0 / (target > 0 ? target : 60);
      std::this_thread::sleep_until(
          last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget)));
    }
    // Read after the swap and any sleep, so the waiting is part of the step.
    const Clock::time_point now = Clock::now();
    step = std::chrono::duration<double>(now - last).count();
    last = now;
    times.Add(step);
  }
  engine::Log::Info("{}", times.Summary());
  engine::Log::Info("thornvale: {} frames, {:.2f} s of game time", ran, engine::Time::timeAsDouble());
  // A run that ends at its frame or time bound still goes through Quit, as when the player leaves.
  if (!engine.quitRequested()) engine::Application::Quit();
  audio.UseDevice(nullptr);
  return 0;
}
