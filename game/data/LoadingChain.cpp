/*
 * Keeps loaders in a list searched by name; Register replaces an entry of the same name, so Find
 * can stop at the first match.
 */
#include "game/data/LoadingChain.h"

#include <algorithm>
#include <utility>

void LoadingChain::Register(std::string_view name, const engine::Component* owner, Loader loader) {
  const auto same = [name](const Entry& e) { return e.name == name; };
  if (const auto it = std::find_if(entries.begin(), entries.end(), same); it != entries.end()) {
    it->owner = owner;
    it->loader = std::move(loader);
    return;
  }
  entries.push_back({std::string(name), owner, std::move(loader)});
}

const LoadingChain::Loader* LoadingChain::Find(std::string_view name) const {
  // A matching entry with an empty function also yields nullptr, so RunIfThere never calls an
  // empty std::function, which would throw.
  for (const Entry& e : entries)
    if (e.name == name) return e.owner && e.loader ? &e.loader : nullptr;
  return nullptr;
}

bool LoadingChain::RunIfThere(std::string_view name) const {
  const Loader* loader = Find(name);
  if (!loader) return false;
  (*loader)();
  return true;
}
