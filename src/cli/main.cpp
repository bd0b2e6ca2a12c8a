// tavrin-cli: drives the program's rules, engine and records without a window.
#include <cstdio>
#include <cstring>

namespace {

int printHelp() {
  std::puts(
      "usage: tavrin-cli COMMAND [options]\n"
      "commands:\n"
      "  help");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "help") == 0) return printHelp();
  std::fprintf(stderr, "tavrin-cli: unknown command '%s'\n", argv[1]);
  return 2;
}
