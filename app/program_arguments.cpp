// Reading the program's arguments: the blanks and quotes of a Windows command line and the
// switches the program knows.
#include "app/program_arguments.h"

namespace core {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One argument from *line into `word` (cut to fit), *line moved past it. False at the end.
bool next_argument(const char** line, char (&word)[kArgumentNameCapacity]) {
  const char* p = *line;
  while (is_blank(*p)) {
    ++p;
  }
  if (*p == '\0') {
    *line = p;
    return false;
  }
  std::size_t length = 0;
  bool quoted = false;
  for (; *p != '\0' && (quoted || !is_blank(*p)); ++p) {
    if (*p == '"') {
      quoted = !quoted;
      continue;
    }
    if (length + 1 < kArgumentNameCapacity) {
      word[length++] = *p;
    }
  }
  word[length] = '\0';
  *line = p;
  return true;
}

bool same_folded(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (folded(*a) != folded(*b)) {
      return false;
    }
  }
  return *a == *b;
}

bool is_one_of(const char* word, const char* const* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (same_folded(word, names[i])) {
      return true;
    }
  }
  return false;
}

constexpr const char* kResetSwitches[] = {"/reset", "-reset"};
constexpr const char* kHelpSwitches[] = {"/?", "-?", "-h", "--help", "/help"};

}  // namespace

ProgramArguments parse_program_arguments(const char* line) {
  ProgramArguments arguments{ARGUMENTS_NONE};
  if (line == nullptr) {
    return arguments;
  }
  bool reset = false;
  bool help = false;
  char word[kArgumentNameCapacity];
  while (next_argument(&line, word)) {
    if (is_one_of(word, kResetSwitches, sizeof kResetSwitches / sizeof *kResetSwitches)) {
      reset = true;
    } else if (is_one_of(word, kHelpSwitches, sizeof kHelpSwitches / sizeof *kHelpSwitches)) {
      help = true;
    }
    // Any other word is not meant for the program, as the command line was never meant for it
    // before: a launcher's own switch, or its unquoted path cut at a blank.
  }
  if (help) {
    arguments.kind = ARGUMENTS_USAGE;
  } else if (reset) {
    arguments.kind = ARGUMENTS_RESET;
  }
  return arguments;
}

}  // namespace core
