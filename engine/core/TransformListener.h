#pragma once

namespace engine {

// Told when a transform's world placement may have changed (it or an ancestor moved, turned,
// scaled or changed parent). A transform tells its listeners once, then stays quiet until its world
// matrix has been read again: a listener that reads the matrix when it acts sees every later change.
class TransformListener {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformListener() = default;
};

}  // namespace engine
