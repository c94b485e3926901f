/*
 * Stores parameter values and plays the controller's clips on independent layers. A setter goes
 * through Find, which loads the controller on demand, and a bool or trigger change then starts or
 * stops clips through StartClipsOf and StopClipsOf. Update moves the running layers forward
 * through Advance, which plays event sounds and hands hooks to Call. Parameters, clips and hooks
 * are linked by index, so values_ and handlerOfHook_ must keep the order of the controller's own
 * lists.
 */
#include "engine/animation/Animator.h"

#include <set>
#include <unordered_map>

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

THORNVALE_COMPONENT(Animator, controller, speed);

using Type = AnimatorController::ParameterType;

namespace {

// A two-way table shared by all animators: an id is the name's index in byId. Entries are only
// added, so an id stays valid for the whole run.
struct Names {
  std::vector<std::string> byId;
  std::unordered_map<std::string, int> ids;
};

Names& names() {
  static Names instance;
  return instance;
}

std::string_view TypeName(Type type) {
  switch (type) {
    case Type::Bool:
      return "bool";
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}

// A slip in the game's use of a controller is told once per file and name: every figure would repeat it.
bool FirstTimeFor(const std::string& file, std::string_view name) {
  static std::set<std::string> told;
  // The line break keeps file and name apart in the key; insert reports true only for a new key.
  return told.insert(file + "\n" + std::string(name)).second;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Hands out the next free number rather than a hash: the first name gets 0, the second 1. Ids
// depend on the order of first use, so they must not be saved between runs.
int Animator::StringToHash(std::string_view name) {
  auto& n = names();
  const std::string key(name);
  if (const auto found = n.ids.find(key); found != n.ids.end()) return found->second;
  const int id = static_cast<int>(n.byId.size());
  n.byId.push_back(key);
  n.ids.emplace(key, id);
  return id;
}

bool Animator::Load() {
  // The file is read once; naming another one (before the figure is used) reads that instead.
  if (loadTried_ && loadedFor_ == controller) return controller_ != nullptr;
  // Remembered before the attempt, so a file that failed is not read and reported again by every
  // later setter.
  loadTried_ = true;
  loadedFor_ = controller;
  controller_.reset();
  values_.clear();
  layers_.clear();
  if (controller.empty()) return false;
  controller_ = AnimatorControllerLibrary::Load(controller);
  if (!controller_) {
    Log::Error("Animator on '{}': the controller {} cannot be used; the figure plays no clips", name(),
               controller);
    return false;
  }
  values_.clear();
  // Values are added in the controller's parameter order, so an index into values_ is also the
  // parameter index that clips use for their start and conditions.
  for (const auto& parameter : controller_->parameters) {
    Value value;
    value.id = StringToHash(parameter.name);
    value.type = parameter.type;
    values_.push_back(value);
  }
  layers_.assign(controller_->layerCount, Layer{});
  // Handlers may have been set before the controller was loaded, so they are matched to its hooks
  // here.
  ResolveHandlers();
  return true;
}

void Animator::Awake() { Load(); }

// Reads neither load the controller nor check the type; an unknown id gives null, which the
// getters turn into false or 0.
const Animator::Value* Animator::Find(int id) const {
  for (const auto& value : values_)
    if (value.id == id) return &value;
  return nullptr;
}

// Loads first, because a later load would clear a value written before it. With a controller, an
// undeclared name is refused; without one, the first write creates the value and fixes its type,
// so SetFloat followed by SetInteger on one name leaves the float alone. The pointer holds only
// until values_ grows or is reloaded.
Animator::Value* Animator::Find(int id, Type type, bool forWriting) {
  Load();
  for (auto& value : values_) {
    if (value.id != id) continue;
    if (value.type == type || (type == Type::Bool && value.type == Type::Trigger && !forWriting))
      return &value;
    const auto& parameterName = names().byId[id];
    if (FirstTimeFor(controller, parameterName + " as " + std::string(TypeName(type))))
      Log::Warning("Animator on '{}': the parameter {} is a {}, not a {}", name(), parameterName,
                   TypeName(value.type), TypeName(type));
    return nullptr;
  }
  if (controller_) {
    if (forWriting && FirstTimeFor(controller, names().byId[id]))
      Log::Warning("Animator on '{}': the controller {} has no parameter {}", name(), controller,
                   names().byId[id]);
    return nullptr;
  }
  if (!forWriting) return nullptr;
  Value value;
  value.id = id;
  value.type = type;
  values_.push_back(value);
  return &values_.back();
}

void Animator::SetBool(int id, bool flag) {
  Value* value = Find(id, Type::Bool, true);
  if (!value) return;
  const bool was = value->flag;
  value->flag = flag;
  // Only a change acts on clips: setting true twice does not restart the clip from its beginning.
  if (!controller_ || was == flag) return;
  const int parameter = static_cast<int>(value - values_.data());
  if (flag)
    StartClipsOf(parameter);
  else
    StopClipsOf(parameter);
}

bool Animator::GetBool(int id) const {
  const Value* value = Find(id);
  return value && value->flag;
}

void Animator::SetInteger(int id, int whole) {
  if (Value* value = Find(id, Type::Int, true)) value->whole = whole;
}

int Animator::GetInteger(int id) const {
  const Value* value = Find(id);
  return value ? value->whole : 0;
}

void Animator::SetFloat(int id, float number) {
  if (Value* value = Find(id, Type::Float, true)) value->number = number;
}

float Animator::GetFloat(int id) const {
  const Value* value = Find(id);
  return value ? value->number : 0.0f;
}

void Animator::SetTrigger(int id) {
  Value* value = Find(id, Type::Trigger, true);
  if (!value) return;
  // Set before clips are tried, so a condition that names this trigger sees it as true. When no
  // clip may start, the flag stays set.
  value->flag = true;
  if (controller_ && StartClipsOf(static_cast<int>(value - values_.data()))) {
    // Starting a clip may have run nothing yet, but the values did not move: the pointer still holds.
    value->flag = false;
  }
}

void Animator::ResetTrigger(int id) {
  if (Value* value = Find(id, Type::Trigger, true)) value->flag = false;
}

// Tries clips in controller order. If two clips on layer 0 and one on layer 1 share this parameter
// and all are allowed, the first on layer 0 and the one on layer 1 start.
bool Animator::StartClipsOf(int parameter) {
  bool started = false;
  std::vector<bool> layerTaken;  // a parameter starts at most one clip per layer, the first that may
  layerTaken.assign(layers_.size(), false);
  for (std::size_t c = 0; c < controller_->clips.size(); ++c) {
    const auto& clip = controller_->clips[c];
    if (clip.start != parameter || layerTaken[clip.layer]) continue;
    bool allowed = true;
    for (const auto& condition : clip.when)
      allowed = allowed && values_[condition.parameter].flag == condition.value;
    if (!allowed) continue;
    layerTaken[clip.layer] = true;
    Start(static_cast<int>(c));
    started = true;
  }
  return started;
}

// Leaves alone a layer where a clip of another parameter has since taken over.
void Animator::StopClipsOf(int parameter) {
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const int clip = layers_[l].clip;
    if (clip >= 0 && controller_->clips[clip].start == parameter) Stop(static_cast<int>(l));
  }
}

// Replaces whatever the layer was playing, and the old clip's remaining events are dropped. An
// event at time 0 comes with the next Advance, not here.
void Animator::Start(int clip) {
  Layer& layer = layers_[controller_->clips[clip].layer];
  layer.clip = clip;
  layer.time = 0;
  layer.nextEvent = 0;
  ++layer.generation;
}

void Animator::Stop(int layer) {
  layers_[layer].clip = -1;
  layers_[layer].time = 0;
  layers_[layer].nextEvent = 0;
  ++layers_[layer].generation;
}

void Animator::Update() {
  if (!controller_ || speed <= 0.0f) return;  // frozen: clip time stands still, no event comes
  const float seconds = Time::deltaTime() * speed;
  for (std::size_t l = 0; l < layers_.size(); ++l)
    if (layers_[l].clip >= 0) Advance(static_cast<int>(l), seconds);
}

void Animator::Advance(int l, float seconds) {
  // The clip index alone would not show that a hook restarted the same clip; the generation does.
  const auto generation = layers_[l].generation;
  const auto& clip = controller_->clips[layers_[l].clip];
  float time = layers_[l].time + seconds;
  while (true) {
    const float upTo = std::min(time, clip.length);
    // Stops at the first event still ahead, so a clip's events must be in time order. One placed
    // exactly at the clip's length still comes, before the clip ends or wraps.
    while (layers_[l].nextEvent < clip.events.size() && clip.events[layers_[l].nextEvent].time <= upTo) {
      const auto& event = clip.events[layers_[l].nextEvent++];
      if (!event.sound.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(event.sound);
      if (event.hook < 0) continue;
      Call(event.hook, event.argument);
      // A hook that starts or stops a clip on this layer ends this clip's turn.
      if (layers_[l].generation != generation) return;
    }
    if (time < clip.length) {
      layers_[l].time = time;
      return;
    }
    if (!clip.loop) {
      Stop(l);
      return;
    }
    // Subtracting keeps the overshoot, so a loop does not lose time at its end.
    time -= clip.length;
    layers_[l].nextEvent = 0;
  }
}

void Animator::SetEventHandler(std::string_view hook, std::function<void(float)> handler) {
  for (auto& existing : handlers_)
    if (existing.hook == hook) {
      // Replacing in place keeps the handler's index, so the hook table needs no rebuild; a new
      // handler does.
      existing.call = std::move(handler);
      return;
    }
  handlers_.push_back({std::string(hook), std::move(handler)});
  ResolveHandlers();
}

void Animator::ResolveHandlers() {
  if (!controller_) return;
  handlerOfHook_.assign(controller_->hooks.size(), -1);
  for (std::size_t h = 0; h < controller_->hooks.size(); ++h)
    for (std::size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].hook == controller_->hooks[h]) handlerOfHook_[h] = static_cast<int>(i);
}

// A hook without a handler, or with an empty one, is skipped with a single warning and the clip
// plays on.
void Animator::Call(int hook, float argument) {
  const int handler = handlerOfHook_[hook];
  if (handler < 0 || !handlers_[handler].call) {
    if (FirstTimeFor(controller, "hook " + controller_->hooks[hook]))
      Log::Warning("Animator on '{}': nothing handles the hook {} of {}", name(), controller_->hooks[hook],
                   controller);
    return;
  }
  handlers_[handler].call(argument);
}

std::string_view Animator::PlayingClip(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].clip < 0)
    return {};
  return controller_->clips[layers_[layer].clip].name;
}

bool Animator::IsPlaying(std::string_view clip) const {
  for (std::size_t l = 0; l < layers_.size(); ++l)
    if (PlayingClip(static_cast<int>(l)) == clip) return true;
  return false;
}

// An idle layer gives 0, because Stop resets its time, and so does a layer number out of range.
float Animator::ClipTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[layer].time;
}

}  // namespace engine
