#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// A figure's animator, headless: a store of named parameters (bool, int, float, trigger) and the clip
// timelines of its controller file. Setting a trigger, or a bool to true, starts the clip it starts
// (when the clip's conditions hold); the clip's events call the unit's hooks by name as its time
// passes them. Clip time runs with game time times `speed`: at speed 2 an event 0.4 s into a clip
// comes 0.2 s after the start; at speed 0 the figure is frozen and no event comes. A disabled
// animator does not play either. Drawing the figure is the renderer's business.
//
// Without a controller file, the store accepts any parameter name (and no clip plays).
class Animator : public Component {
 public:
  // The controller file, by name in the shipped animation folder ("Unit.json").
  std::string controller;
  // Playback speed: 1 normal, 0 frozen.
  float speed = 1.0f;

  Animator();
  ~Animator() override;

  // A parameter's id, the same for every animator; resolve names once and pass ids in hot code.
  static int StringToHash(std::string_view name);

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  // A trigger stays set until a clip takes it (at once, when one can start) or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool GetTrigger(std::string_view name) const { return GetBool(StringToHash(name)); }

  // The hook an event of this name calls (the unit sets its hooks when it wakes); the argument is the
  // event's number (0 when it has none).
  void SetEventHandler(std::string_view hook, std::function<void(float)> handler);

  // The clip playing on `layer`, or the empty text.
  std::string_view PlayingClip(int layer = 0) const;
  bool IsPlaying(std::string_view clip) const;
  // Seconds into the clip playing on `layer` (clip time, at speed 1).
  float ClipTime(int layer = 0) const;

  const AnimatorController* controllerDefinition() const { return controller_.get(); }

  void Awake() override;
  void Update() override;

 private:
  struct Value {
    int id = 0;
    AnimatorController::ParameterType type = AnimatorController::ParameterType::Bool;
    bool flag = false;
    int whole = 0;
    float number = 0;
  };
  struct Layer {
    int clip = -1;
    float time = 0;
    std::size_t nextEvent = 0;
    std::uint32_t generation = 0;  // grows at every start and stop, so a hook's changes are seen
  };
  struct Handler {
    std::string hook;
    std::function<void(float)> call;
  };

  bool Load();
  Value* Find(int id, AnimatorController::ParameterType type, bool forWriting);
  const Value* Find(int id) const;
  // Starts the first clip that `parameter` (an index into the controller) starts and whose conditions hold.
  bool StartClipsOf(int parameter);
  void StopClipsOf(int parameter);
  void Start(int clip);
  void Stop(int layer);
  void Advance(int layer, float seconds);
  void Call(int hook, float argument);
  void ResolveHandlers();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  std::vector<Handler> handlers_;
  std::vector<int> handlerOfHook_;  // controller hook -> index into handlers_, or -1
  std::string loadedFor_;
  bool loadTried_ = false;
};

}  // namespace engine
