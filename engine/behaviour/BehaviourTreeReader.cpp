/*
 * Turns a JSON tree file into a flat BehaviourTreeDefinition, checking it against the registered
 * task declarations. Read and ReadFile both end in FromJson, which runs a Parser over the
 * document: variables first, then the nodes by recursion from the root. The parser collects
 * problems and carries on where it can, so one reading reports many mistakes. A definition is
 * handed out only when there are none, so half-filled nodes left by an error never reach a running
 * tree.
 */
#include "engine/behaviour/BehaviourTreeReader.h"

#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/LinedJson.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Definition = BehaviourTreeDefinition;

// Words for what was found, with their article, to end messages such as "not a list".
std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

// A literal of `type` from the file, or nothing when the JSON value does not fit.
std::optional<BehaviourValue> Literal(VariableType type, const Json& value) {
  switch (type) {
    case VariableType::Object:
      // A file cannot write an object, so null is the one literal an object variable or field
      // accepts.
      if (value.is_null()) return BehaviourValue(Ref<Object>());
      return std::nullopt;
    case VariableType::Int:
      // Strict about the written form: 3 fits an int, 3.0 does not.
      if (value.is_number_integer() || value.is_number_unsigned()) return BehaviourValue(value.get<int>());
      return std::nullopt;
    case VariableType::Float:
      // Whole numbers are taken as well, so 3 may be written for 3.0.
      if (value.is_number()) return BehaviourValue(value.get<float>());
      return std::nullopt;
    case VariableType::Bool:
      if (value.is_boolean()) return BehaviourValue(value.get<bool>());
      return std::nullopt;
    case VariableType::Text:
      if (value.is_string()) return BehaviourValue(value.get<std::string>());
      return std::nullopt;
  }
  return std::nullopt;
}

// One pass over one document. It fills the tree and appends to the problem list, both owned by the
// caller.
class Parser {
 public:
  Parser(const LinedJson& json, Definition& tree, std::vector<BehaviourTreeReader::Problem>& problems)
      : json_(json), tree_(tree), problems_(problems) {}

  void Document() {
    const Json& document = json_.document();
    if (!document.is_object()) {
      Problem("", "", "a tree file is an object with \"root\" (and \"variables\"), not " + KindOf(document));
      return;
    }
    for (const auto& [key, value] : document.items())
      if (key != "root" && key != "variables")
        Problem("", JsonPointerChild("", key), "unknown key \"" + key + "\"");
    // Must come before the nodes: a field's variable is looked up among those already read, and
    // its type is compared there.
    if (const auto variables = document.find("variables"); variables != document.end()) Variables(*variables);
    const auto root = document.find("root");
    if (root == document.end()) {
      Problem("", "", "the tree has no \"root\" node");
      return;
    }
    Node(*root, "/root", "", -1);
  }

 private:
  // Records a problem under the node's readable path, with the line found from the JSON pointer.
  // An empty path means the file as a whole.
  void Problem(const std::string& path, const std::string& pointer, std::string message) {
    problems_.push_back(
        {path.empty() ? std::string("(tree)") : path, json_.LineOf(pointer), std::move(message)});
  }

  void Variables(const Json& list) {
    if (!list.is_array()) {
      Problem("variables", "/variables", "\"variables\" is a list, not " + KindOf(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string pointer = JsonPointerChild("/variables", i);
      const Json& entry = list[i];
      const std::string where = "variables[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        Problem(where, pointer, "a variable is an object with a \"name\" and a \"type\"");
        continue;
      }
      Definition::Variable variable;
      variable.name = entry["name"].get<std::string>();
      const std::string named = "variable " + variable.name;
      for (const auto& [key, value] : entry.items())
        if (key != "name" && key != "type" && key != "component" && key != "value")
          Problem(named, JsonPointerChild(pointer, key), "unknown key \"" + key + "\"");
      // The first declaration stays. Names must be unique because FindVariable stops at the first
      // match.
      if (tree_.FindVariable(variable.name) >= 0) {
        Problem(named, pointer, "the variable " + variable.name + " is declared twice");
        continue;
      }
      const auto type = entry.contains("type") && entry["type"].is_string()
                            ? VariableTypeFromName(entry["type"].get<std::string>())
                            : std::nullopt;
      // Without a type neither the default nor the value can be checked, so the variable is left
      // out. Fields that name it are then reported as undeclared too.
      if (!type) {
        Problem(named, JsonPointerChild(pointer, "type"),
                "the type must be one of object, int, float, bool, text");
        continue;
      }
      variable.type = *type;
      // Holds when no value is given, so the initial value has the declared type either way.
      variable.initial = DefaultValue(*type);
      if (const auto component = entry.find("component"); component != entry.end()) {
        if (*type != VariableType::Object || !component->is_string())
          Problem(named, JsonPointerChild(pointer, "component"),
                  "only an object variable names a component, by its type name");
        else
          variable.component = component->get<std::string>();
      }
      if (const auto value = entry.find("value"); value != entry.end()) {
        if (auto literal = Literal(*type, *value))
          variable.initial = std::move(*literal);
        else
          Problem(named, JsonPointerChild(pointer, "value"),
                  "the value of a " + std::string(VariableTypeName(*type)) + " variable cannot be " +
                      KindOf(*value));
      }
      // A bad component or value does not keep the variable out, which spares the fields that use
      // it a misleading second message.
      tree_.variables.push_back(std::move(variable));
    }
  }

  // Reads the node at `pointer`; returns its index, or -1 when it could not be read at all.
  int Node(const Json& node, const std::string& pointer, const std::string& parentPath, int indexInParent) {
    // Builds paths such as "Sequence/1:Selector/0:" for messages; the kind or task name goes on
    // the end. The root has no prefix.
    const std::string prefix =
        parentPath.empty() ? std::string() : parentPath + "/" + std::to_string(indexInParent) + ":";
    if (!node.is_object() || !node.contains("kind") || !node["kind"].is_string()) {
      Problem(prefix.empty() ? "root" : prefix + "?", pointer, "a node is an object with a \"kind\"");
      return -1;
    }
    const std::string kind = node["kind"].get<std::string>();
    // Node indices are stored in 16 bits. At most 65535 nodes are allowed, so the highest index is
    // 65534. The children list fits as well, since each node but the root appears in it at most
    // once.
    if (tree_.nodes.size() >= 0xFFFF) {
      Problem(prefix + kind, pointer, "the tree has too many nodes");
      return -1;
    }
    // The slot is taken before the children are read, which puts the root at index 0, where
    // BehaviourTree starts its walk.
    const int index = static_cast<int>(tree_.nodes.size());
    tree_.nodes.emplace_back();

    if (kind == "Sequence" || kind == "Selector" || kind == "Inverter") {
      const std::string path = prefix + kind;
      Definition::NodeKind nodeKind = kind == "Sequence"   ? Definition::NodeKind::Sequence
                                      : kind == "Selector" ? Definition::NodeKind::Selector
                                                           : Definition::NodeKind::Inverter;
      for (const auto& [key, value] : node.items())
        if (key != "kind" && key != "children" && key != "name")
          Problem(path, JsonPointerChild(pointer, key), "unknown key \"" + key + "\"");
      const auto children = node.find("children");
      if (children == node.end() || !children->is_array() || children->empty()) {
        // Reported without returning, so mistakes inside the children of an overfull Inverter are
        // found in the same reading.
        Problem(path, pointer, "a " + kind + " needs children");
      } else if (nodeKind == Definition::NodeKind::Inverter && children->size() != 1) {
        Problem(path, JsonPointerChild(pointer, "children"), "an Inverter has exactly one child");
      }
      // Collected here first because the recursion appends the descendants' own ranges to the
      // shared list. Added directly, this node's children would not lie side by side.
      std::vector<std::uint16_t> mine;
      if (children != node.end() && children->is_array()) {
        const std::string childrenPointer = JsonPointerChild(pointer, "children");
        for (std::size_t i = 0; i < children->size(); ++i) {
          const int child =
              Node((*children)[i], JsonPointerChild(childrenPointer, i), path, static_cast<int>(i));
          // A child that could not be read at all has no index; the problem already recorded keeps
          // the tree from being used.
          if (child >= 0) mine.push_back(static_cast<std::uint16_t>(child));
        }
      }
      // Looked up again by index only now: reading the children grows the nodes vector, which can
      // move its elements and would leave an earlier reference dangling.
      auto& placed = tree_.nodes[index];
      placed.kind = nodeKind;
      // Inner ranges come first. For a Sequence of a Selector (A, B) and C, the nodes are 0
      // Sequence, 1 Selector, 2 A, 3 B, 4 C. The Selector adds 2, 3 and then the Sequence adds 1,
      // 4, so the list is 2, 3, 1, 4 and the root's range starts at 2 with a count of 2.
      placed.firstChild = static_cast<std::uint16_t>(tree_.children.size());
      placed.childCount = static_cast<std::uint16_t>(mine.size());
      tree_.children.insert(tree_.children.end(), mine.begin(), mine.end());
      return index;
    }

    if (kind != "Conditional" && kind != "Action") {
      Problem(prefix + kind, JsonPointerChild(pointer, "kind"),
              "unknown node kind \"" + kind + "\" (Sequence, Selector, Inverter, Conditional or Action)");
      // The slot stays a default leaf with index -1. That is harmless because the recorded problem
      // keeps the definition from being returned.
      return index;
    }
    const auto taskName = node.find("task");
    if (taskName == node.end() || !taskName->is_string()) {
      Problem(prefix + kind, pointer, "a " + kind + " names its \"task\"");
      return index;
    }
    const std::string name = taskName->get<std::string>();
    const std::string path = prefix + name;
    for (const auto& [key, value] : node.items())
      if (key != "kind" && key != "task" && key != "fields" && key != "name")
        Problem(path, JsonPointerChild(pointer, key), "unknown key \"" + key + "\"");
    const TaskDeclaration* task = TaskRegistry::Find(name);
    if (!task) {
      Problem(path, JsonPointerChild(pointer, "task"), "unknown task \"" + name + "\"");
      return index;
    }
    // The kind in the file must agree with the declaration. After a mismatch the fields are still
    // checked, since the task itself is known.
    if (std::string(TaskKindName(task->kind)) != kind)
      Problem(path, JsonPointerChild(pointer, "kind"),
              "the task " + name + " is a" + (task->kind == TaskKind::Action ? "n " : " ") +
                  std::string(TaskKindName(task->kind)) + ", not a" + (kind == "Action" ? "n " : " ") + kind);

    Definition::Leaf leaf;
    leaf.task = task;
    leaf.path = path;
    const std::string fieldsPointer = JsonPointerChild(pointer, "fields");
    const auto fields = node.find("fields");
    if (fields != node.end() && !fields->is_object()) {
      Problem(path, fieldsPointer, "\"fields\" is an object of field names, not " + KindOf(*fields));
    } else if (fields != node.end()) {
      for (const auto& [fieldName, value] : fields->items()) {
        const std::string fieldPointer = JsonPointerChild(fieldsPointer, fieldName);
        const TaskFieldDeclaration* declared = task->FindField(fieldName);
        if (!declared) {
          Problem(path, fieldPointer, "the task " + name + " has no field \"" + fieldName + "\"");
          continue;
        }
        Definition::FieldSource source;
        // The declaration points into the task's field list, so the distance from the start is its
        // index. BehaviourTree uses it to get back to the name and type.
        source.field = static_cast<int>(declared - task->fields.data());
        const std::string typeName(VariableTypeName(declared->type));
        // No literal is written as a JSON object, so an object here can only mean a variable
        // binding.
        if (value.is_object()) {
          const auto variableName = value.find("variable");
          // Exactly one key, so a binding with a stray extra key is refused rather than half
          // understood.
          if (value.size() != 1 || variableName == value.end() || !variableName->is_string()) {
            Problem(path, fieldPointer,
                    "a field binds a variable as {\"variable\": name}, or holds a literal");
            continue;
          }
          const std::string variable = variableName->get<std::string>();
          source.variable = tree_.FindVariable(variable);
          if (source.variable < 0) {
            Problem(path, fieldPointer,
                    "the field " + fieldName + " names the undeclared variable " + variable);
            continue;
          }
          const VariableType held = tree_.variables[source.variable].type;
          // Types must be equal, with no conversion: an int variable cannot feed a float field,
          // although a literal 3 can.
          if (held != declared->type) {
            Problem(path, fieldPointer,
                    "the field " + fieldName + " is " + typeName + " but the variable " + variable + " is " +
                        std::string(VariableTypeName(held)));
            continue;
          }
        } else if (auto literal = Literal(declared->type, value)) {
          // The variable index keeps its default of -1, which marks the source as a literal.
          source.literal = std::move(*literal);
        } else {
          Problem(path, fieldPointer,
                  "the field " + fieldName + " is " + typeName + ", not " + KindOf(value));
          continue;
        }
        leaf.fields.push_back(std::move(source));
      }
    }
    for (const auto& field : task->fields) {
      // Tasks have no implied defaults: a declared field that is left out is a problem. One that
      // was given but refused above counts as given, so it is not reported twice.
      const bool given = fields != node.end() && fields->is_object() && fields->contains(field.name);
      if (!given) Problem(path, pointer, "the field " + field.name + " of " + name + " is not given");
    }
    tree_.nodes[index].kind = Definition::NodeKind::Leaf;
    // Leaves are numbered in the order they are read, depth first. BehaviourTree creates its task
    // objects in that same order, so this index serves for both.
    tree_.nodes[index].leaf = static_cast<std::int32_t>(tree_.leaves.size());
    tree_.leaves.push_back(std::move(leaf));
    return index;
  }

  const LinedJson& json_;
  Definition& tree_;
  std::vector<BehaviourTreeReader::Problem>& problems_;
};

}  // namespace

BehaviourTreeReader::Result BehaviourTreeReader::Read(std::string_view text, const std::string& file) {
  return FromJson(LinedJson::Parse(text), file);
}

BehaviourTreeReader::Result BehaviourTreeReader::ReadFile(const std::string& path) {
  return FromJson(LinedJson::ParseFile(path), path);
}

// The shared end of both ways in. The file name is only stored in the definition; nothing is read
// from it here.
BehaviourTreeReader::Result BehaviourTreeReader::FromJson(const LinedJson& json, const std::string& file) {
  Result result;
  if (!json.ok()) {
    // With a line number the text itself failed to parse; without one the error stands on its own
    // words.
    result.problems.push_back({"(file)", json.errorLine(),
                               json.errorLine() > 0 ? "not valid JSON: " + json.error() : json.error()});
    return result;
  }
  auto tree = std::make_shared<BehaviourTreeDefinition>();
  tree->file = file;
  Parser parser(json, *tree, result.problems);
  parser.Document();
  // Any problem at all withholds the tree, and the caller gets a null pointer together with the
  // list.
  if (result.problems.empty()) result.tree = std::move(tree);
  return result;
}

}  // namespace engine
