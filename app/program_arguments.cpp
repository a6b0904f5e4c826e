// Reading the program's arguments: the blanks and quotes of a Windows command line, the switches
// the program knows, and the usage box's text.
#include "app/program_arguments.h"

#include "calibration/user_texts.h"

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

void append(char (&text)[kUsageBoxTextCapacity], std::size_t* length, const char* part) {
  for (; *part != '\0' && *length + 1 < kUsageBoxTextCapacity; ++part) {
    text[(*length)++] = *part;
  }
  text[*length] = '\0';
}

}  // namespace

ProgramArguments parse_program_arguments(const char* line) {
  ProgramArguments arguments{ARGUMENTS_NONE, {}};
  if (line == nullptr) {
    return arguments;
  }
  bool reset = false;
  bool help = false;
  char word[kArgumentNameCapacity];
  while (next_argument(&line, word)) {
    if (word[0] != '/' && word[0] != '-') {
      continue;  // not meant for the program, as the command line was never meant for it before
    }
    if (is_one_of(word, kResetSwitches, sizeof kResetSwitches / sizeof *kResetSwitches)) {
      reset = true;
    } else if (is_one_of(word, kHelpSwitches, sizeof kHelpSwitches / sizeof *kHelpSwitches)) {
      help = true;
    } else {
      arguments.kind = ARGUMENTS_UNKNOWN_SWITCH;
      for (std::size_t i = 0; i < kArgumentNameCapacity; ++i) {
        arguments.unknown[i] = word[i];
      }
      return arguments;
    }
  }
  if (help) {
    arguments.kind = ARGUMENTS_USAGE;
  } else if (reset) {
    arguments.kind = ARGUMENTS_RESET;
  }
  return arguments;
}

void usage_box_text(const ProgramArguments& arguments, char (&text)[kUsageBoxTextCapacity]) {
  std::size_t length = 0;
  text[0] = '\0';
  if (arguments.kind == ARGUMENTS_UNKNOWN_SWITCH) {
    append(text, &length, texts::kUnknownSwitchHead);
    append(text, &length, arguments.unknown);
    append(text, &length, texts::kUnknownSwitchTail);
  }
  append(text, &length, texts::kUsageText);
}
