// Names in the registry's tree: how two names compare (by the platform's upper-case table) and
// how a path splits into them.
#include "platform/sim/registry/name_case_table.h"
#include "platform/sim/registry/tree.h"

namespace sim {

char16_t upcase_unit(char16_t unit) {
  if (unit < 0x80) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
  }
  // The first run that does not end before the unit; a unit in no run has no case.
  std::size_t low = 0;
  std::size_t high = kCaseRunCount;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (kCaseRuns[middle].last < unit) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == kCaseRunCount) {
    return unit;
  }
  const CaseRun& run = kCaseRuns[low];
  if (unit < run.first || (unit - run.first) % run.step != 0) {
    return unit;
  }
  return static_cast<char16_t>(unit + run.delta);
}

std::u16string fold_name(const std::u16string& name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) {
    unit = upcase_unit(unit);
  }
  return folded;
}

bool same_name(const char16_t* a, std::size_t a_length, const std::u16string& b) {
  if (a_length != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a_length; ++i) {
    if (a[i] != b[i] && upcase_unit(a[i]) != upcase_unit(b[i])) {
      return false;
    }
  }
  return true;
}

bool NameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      const char16_t upper_a = upcase_unit(a[i]);
      const char16_t upper_b = upcase_unit(b[i]);
      if (upper_a != upper_b) {
        return upper_a < upper_b;
      }
    }
  }
  return a.size() < b.size();
}

bool split_path(const std::u16string& path, std::vector<std::u16string>* components) {
  components->clear();
  if (path.empty()) {
    return true;
  }
  std::u16string::size_type start = 0;
  for (;;) {
    const std::u16string::size_type end = path.find(u'\\', start);
    std::u16string part =
        path.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (part.empty()) {
      return false;
    }
    components->push_back(std::move(part));
    if (end == std::u16string::npos) {
      return true;
    }
    start = end + 1;
  }
}

std::u16string join_folded(const std::vector<std::u16string>& components) {
  std::u16string joined;
  for (const std::u16string& part : components) {
    if (!joined.empty()) {
      joined += u'\\';
    }
    joined += fold_name(part);
  }
  return joined;
}

}  // namespace sim
