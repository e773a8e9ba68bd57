#include "model/translation.h"

#include <atomic>

namespace velmora {

namespace {
std::atomic<TTranslator> g_translator{nullptr};
}  // namespace

void SetTranslator(TTranslator translator) {
  g_translator.store(translator);
}

std::string Tr(const char* context, const char* german) {
  if (const TTranslator translator = g_translator.load()) {
    std::string translated = translator(context, german);
    if (!translated.empty()) return translated;
  }
  return german;
}

std::string Substituted(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace velmora
