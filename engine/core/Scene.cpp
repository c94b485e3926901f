/*
 * Answers queries from the shared record behind a handle, with a fixed fallback for each when the
 * handle is empty.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneRecord.h"

namespace engine {

namespace {
// name() and path() return references, so an empty handle needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

const std::string& Scene::name() const { return record_ ? record_->name : kEmpty; }
int Scene::buildIndex() const { return record_ ? record_->buildIndex : -1; }
const std::string& Scene::path() const { return record_ ? record_->path : kEmpty; }
bool Scene::isLoaded() const { return record_ && record_->loaded; }
int Scene::rootCount() const { return record_ ? static_cast<int>(record_->roots.size()) : 0; }
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  return record_ ? record_->roots : std::vector<GameObject*>{};
}
int Scene::handle() const { return record_ ? record_->handle : 0; }

}  // namespace engine
