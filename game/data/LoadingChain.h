#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The loaders of a saved game's loading as the controllers register them when they wake: each under the
// name of its part of the chain ("citizens", "spells", ...), held with the component that registered it.
// The data manager runs them in the chain's order, by name; a loader whose component is gone reads as
// not registered. Plain bookkeeping: it knows no controller and runs nothing by itself.
class LoadingChain {
 public:
  using Loader = std::function<void()>;

  // Registers the loader `name`, replacing one of that name (a controller that wakes twice).
  void Register(std::string_view name, const engine::Component* owner, Loader loader);
  // The loader of that name whose component still lives, or nullptr.
  const Loader* Find(std::string_view name) const;
  // Runs the loader of that name when there is one; says whether it ran.
  bool RunIfThere(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    engine::Ref<const engine::Component> owner;
    Loader loader;
  };
  std::vector<Entry> entries;
};
