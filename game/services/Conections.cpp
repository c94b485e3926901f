/*
 * Resolves the privacy address from the setting or the shipped page and hands it to the URL
 * opener, with a scheme check that applies to the setting alone.
 */
#include "game/services/Conections.h"

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

THORNVALE_COMPONENT(Conections, PrivacyPolicyURL);
THORNVALE_CALLS(Conections, OpenPrivacyPolicyURL);

std::string Conections::PrivacyPolicyAddress() const {
  if (!PrivacyPolicyURL.empty()) return PrivacyPolicyURL;
  std::error_code ignored;
  // A file URL needs a full path. The error_code overload returns an empty path on failure instead
  // of throwing.
  const std::filesystem::path page =
      std::filesystem::absolute(std::filesystem::path(engine::AssetStore::ShareDirectory()) / "pages" / "privacy.html",
                                ignored);
  return "file://" + page.lexically_normal().string();
}

void Conections::OpenPrivacyPolicyURL() {
  const std::string address = PrivacyPolicyAddress();
  // A setting is a web page; only the page that ships opens from the disk.
  if (!PrivacyPolicyURL.empty() && address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
    engine::Log::Warning("privacy policy: '{}' is not opened: it is not an http(s) address", address);
    return;
  }
  engine::UrlOpener::Open(address);
}
