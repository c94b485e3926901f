#include "game/interface/InfoBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/foundation/DelayController.h"

THORNVALE_COMPONENT(InfoBar, bar, maxbar);

void InfoBar::SetCurrentAmount(float amount) { currentAmount = maxbar > 0.0f ? amount / maxbar : 0.0f; }

void InfoBar::Awake() {
  if (bar) return;
  // A bar without children fills its own picture.
  bar = transform()->childCount() == 0 ? GetComponent<engine::Image>()
                                       : transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void InfoBar::OnEnable() {
  StopCoroutine("Refresh");
  if (gameObject()->activeInHierarchy()) StartCoroutine("Refresh", Refresh());
}

engine::Routine InfoBar::Refresh() {
  // Routines end when the object is hidden; showing it again starts a new one.
  for (;;) {
    co_await DelayController::WaitHalSecond;
    if (bar) bar->SetFillAmount(currentAmount);
  }
}
