/*
 * Keeps a set of named rows under one node, each a copy of a template row. Bind has to run first:
 * until it has found the nodes, Row returns nullptr and count gives 0. A caller asks Row for a
 * name and hands the result to Write once for each label.
 */
#include "game/interface/panels/ServiceRows.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextGraphic.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"

void ServiceRows::Bind(engine::GameObject* root, std::string_view layout, std::function<void()> close) {
  PanelBinder nodes(root, panel_, layout);
  rows_ = nodes.Find(rowsNode_);
  template_ = nodes.Find(templateNode_);
  // Hidden so that the bare pattern does not show among the rows; Row turns each copy on after
  // naming it.
  if (template_) template_->SetActive(false);
  nodes.Click(closeButton_, std::move(close));
}

engine::GameObject* ServiceRows::Row(const std::string& name) {
  if (!rows_ || !template_) return nullptr;
  engine::Transform* cells = rows_->transform();
  // The object's name is the row's only key, so a row renamed elsewhere would be made a second
  // time.
  for (int i = 0; i < cells->childCount(); ++i)
    if (engine::GameObject* cell = cells->GetChild(i)->gameObject(); cell->name() == name) return cell;
  engine::GameObject* row = engine::Object::Instantiate(template_.get(), cells);
  row->SetName(name);
  row->SetActive(true);
  if (auto* layout = rows_->GetComponent<engine::GridLayoutGroup>()) layout->Arrange();
  return row;
}

void ServiceRows::Write(engine::GameObject* row, std::string_view label, std::string_view text) {
  engine::GameObject* node = row ? PanelShow::Find(row, label) : nullptr;
  PanelShow::Write(node ? node->GetComponent<engine::TextGraphic>() : nullptr, text);
}

int ServiceRows::count() const { return rows_ ? rows_->transform()->childCount() : 0; }

std::string ServiceRows::Key(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
  for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}
