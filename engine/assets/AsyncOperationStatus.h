#pragma once

namespace engine {

// Where a load or an instantiation through the asset store stands.
enum class AsyncOperationStatus { None, Succeeded, Failed };

}  // namespace engine
