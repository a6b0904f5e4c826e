// A key's values: kept in the order they were first written, found through an index by name.
#include "platform/sim/registry/tree.h"

namespace sim {

StoredValue* find_value(RegKeyNode& node, const char16_t* name, std::size_t length) {
  const auto found = node.value_index.find(std::u16string_view(name, length));
  return found == node.value_index.end() ? nullptr : &node.values[found->second];
}

StoredValue* find_value(RegKeyNode& node, const std::u16string& name) {
  return find_value(node, name.data(), name.size());
}

StoredValue& add_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type) {
  node.value_index.emplace(name, node.values.size());
  node.values.push_back(StoredValue{name, type, {}});
  return node.values.back();
}

void erase_value(RegKeyNode& node, const StoredValue* value) {
  const std::size_t place = static_cast<std::size_t>(value - node.values.data());
  node.value_index.erase(value->name);
  node.values.erase(node.values.begin() + static_cast<std::ptrdiff_t>(place));
  // The values after it moved up one place; deleting is rare beside reading and writing.
  for (auto& entry : node.value_index) {
    if (entry.second > place) {
      --entry.second;
    }
  }
}

void store_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type,
                 const std::uint8_t* data, std::size_t length) {
  StoredValue* value = find_value(node, name);
  if (!value) {
    value = &add_value(node, name, type);
  }
  value->type = type;
  value->data.assign(data, data + length);
}

bool is_string_type(std::uint32_t type) {
  return type == platform::REG_TYPE_SZ || type == platform::REG_TYPE_EXPAND_SZ ||
         type == platform::REG_TYPE_MULTI_SZ;
}

}  // namespace sim
