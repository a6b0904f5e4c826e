// Reading one key in place by the set-up side: found once by its path, then its subkeys and
// values taken from the key itself, without a path resolved again or a copy made.
#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/registry_state.h"

namespace sim {

KeyView Registry::key_view(platform::RegKey root, const std::string& path) const {
  const std::shared_ptr<RegKeyNode> node =
      find_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  // The tree keeps the key alive; the view is valid only until the keys change.
  return KeyView(node.get(), state_->code_page);
}

std::size_t KeyView::subkey_count() const {
  return node_ ? node_->subkeys.size() : 0;
}

std::size_t KeyView::value_count() const {
  return node_ ? node_->values.size() : 0;
}

KeyView KeyView::subkey(std::size_t index) const {
  const RegKeyNode* child = node_ ? subkey_at(*node_, index) : nullptr;
  // subkey_at hands out the order it keeps; the view reads the child as the tree holds it.
  return KeyView(const_cast<RegKeyNode*>(child), code_page_);
}

KeyView KeyView::subkey(const char* name) const {
  if (!node_) {
    return KeyView();
  }
  const WideName wide(code_page_, name);
  const auto child = node_->subkeys.find(std::u16string_view(wide.data(), wide.size()));
  return KeyView(child != node_->subkeys.end() ? child->second.get() : nullptr, code_page_);
}

bool KeyView::value(const char* name, std::uint8_t* data, std::size_t capacity,
                    std::size_t* length) const {
  if (!node_) {
    return false;
  }
  const WideName wide(code_page_, name);
  const StoredValue* value = find_value(*node_, wide.data(), wide.size());
  if (!value) {
    return false;
  }
  *length = ansi_data(code_page_, *value, nullptr);
  if (*length <= capacity) {
    (void)ansi_data(code_page_, *value, data);
  }
  return true;
}

}  // namespace sim
